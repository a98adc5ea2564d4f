#pragma once

#include "BiQuadPair.h"
#include "ProductIdentity.h"
#include "TubeStage.h"
#include "pluginkernel/PluginBase.h"

#include <cstdint>
#include <memory>

// The product's processing core: two identical valve-amplifier chains (left and right), each an
// input network, four valve stages with coupling networks between them, a tone network and an
// output network, all evaluated in double precision one sample at a time. The core routes the
// stereo input into the chains, applies the power switch (off in a fresh instance: audio passes
// bit for bit) and the stereo/mono output choice, and re-designs its networks when the sample rate,
// Tone, ToneR or GuitarType change.
//
// Threads: every processing hook runs on the audio thread; resetCore, the parameter setters and
// onParameterUpdated touch the filters and are serialised with processing by the kernel and the
// shell. onGuiParameterChange and handleMessage touch nothing.
class PluginCore : public PluginBase
{
public:
    PluginCore();
    ~PluginCore() override;

    // ======== identity, asked for without an instance ========

    static constexpr const char* getPluginName() { return ProductIdentity::name; }
    static constexpr const char* getShortPluginName() { return ProductIdentity::shortName; }
    static constexpr const char* getVendorName() { return ProductIdentity::vendor; }
    static constexpr const char* getVendorURL() { return ProductIdentity::vendorUrl; }
    static constexpr const char* getVendorEmail() { return ProductIdentity::vendorEmail; }
    static constexpr const char* getClassIdText() { return "{7c1e5a93-2b4f-4d8e-9a61-3f0c8b2d5e47}"; }
    static constexpr uint32_t getPluginType() { return 0; } // effect

    // ======== kernel hooks ========

    bool processFrame(FrameContext& ctx) override;
    bool setParameterFromPlain(int32_t id, double actualValue, ParameterChangeFlags& flags) override;
    bool setParameterFromNormalized(int32_t id, double normalizedValue, ParameterChangeFlags& flags) override;
    bool onParameterUpdated(int32_t id, double actualValue, ParameterChangeFlags& flags) override;
    bool beginBuffer(BufferContext& buffer) override;
    bool endBuffer(BufferContext& buffer) override;
    bool resetCore(ResetContext& ctx) override;
    bool initializeCore(ShellInfo& info) override;
    bool beginBlock(IMidiEventQueue* midiQueue) override;
    bool processBlock(BlockContext& ctx) override;
    bool onGuiParameterChange(int32_t id, double actualValue, double normalizedValue) override;
    bool handleMessage(CoreMessage& message) override;
    bool handleMidiEvent(MidiEventRecord& event) override;
    bool spareHook() override;

    // Registers the 46 parameters, once; false (and nothing registered) when the kernel already holds
    // parameters. The constructor calls it.
    bool registerParameterTable();

private:
    friend class PluginCoreInspector;   // read-only access for the test suite
    friend class ChainScheduleSelector; // the tests switch the stereo schedule to compare them

    // How the stereo path with both chains running evaluates them. The results are the same bit for
    // bit; LockStep is the fastest, the others are kept as references for the tests.
    enum class ChainSchedule : uint8_t
    {
        LockStep,       // both chains as the two lanes of LanePair (packed doubles on x86-64)
        LockStepScalar, // both chains side by side in scalar code (ScalarLanePair)
        Sequential      // the left chain, then the right chain
    };

    void fillDescription();
    void installFactoryPreset();

    // Designs the tone network of channel 0 (left) or 1 (right); other channels are ignored.
    void designToneFilter(double tone, int32_t sampleRate, int32_t channel);
    // Re-designs the input, coupling 1, tone and output networks of both chains when GuitarType
    // changed. Couplings 2 and 3 take the new voicing at the next reset.
    void applyVoicing();

    // Clears every filter history and stage output and restarts the full-sync count: the state of a
    // core that has processed nothing yet. Coefficients stay as designed.
    void clearSignalState();

    // Recomputes the control-dependent gain factors of both chains from the bound variables.
    void updateChainGains();

    // The circuit for one sample of the chains that Lanes runs (see processChains in the source).
    template <class Lanes> Lanes processChains(Lanes x);
    // Power on: one chain for one (squelched) input sample, rounded to float at the end.
    float processLeftChain(double x);
    float processRightChain(double x);
    // Power on, both chains: left from xl and right from xr in lock-step, written to out[0], out[1].
    template <class Lanes> void processChainsInLockStep(double xl, double xr, float* out);
    void processBothChains(double xl, double xr, float* out);

    // ---- DSP objects, created in this order and owned for the life of the core ----
    int32_t m_nSampleRate;
    // Each network holds the left and the right chain's filter side by side (see BiQuadPair).
    std::unique_ptr<BiQuadPair> m_pInputFilters;
    std::unique_ptr<TubeStage> m_pTubeStage1L;
    std::unique_ptr<TubeStage> m_pTubeStage2L;
    std::unique_ptr<TubeStage> m_pTubeStage3L;
    std::unique_ptr<TubeStage> m_pTubeStage4L;
    std::unique_ptr<TubeStage> m_pTubeStage1R;
    std::unique_ptr<TubeStage> m_pTubeStage2R;
    std::unique_ptr<TubeStage> m_pTubeStage3R;
    std::unique_ptr<TubeStage> m_pTubeStage4R;
    std::unique_ptr<BiQuadPair> m_pCouplings1;
    std::unique_ptr<BiQuadPair> m_pCouplings2;
    std::unique_ptr<BiQuadPair> m_pCouplings3;
    std::unique_ptr<BiQuadPair> m_pToneFilters;
    std::unique_ptr<BiQuadPair> m_pOutputFilters;

    ChainSchedule m_chainSchedule = ChainSchedule::LockStep;

    // ---- full parameter sync every m_nSyncInterval buffers ----
    int32_t m_nSyncInterval = 4;
    int32_t m_nSyncCounter = 0;

    // ---- fixed gains of the chains ----
    double m_dTrimScale = 1.43;   // multiplies Trim in front of stage 1
    double m_dGainScale = 2.0;    // multiplies Gain in front of stage 2
    double m_dStageScale = 1.43;  // in front of stages 3 and 4
    double m_dToneScale = 1.136;  // between the tone and output networks
    double m_dVolumeScale = 1.13; // multiplies Volume at the chain output

    // ---- gain factors of the chains, kept equal to their products by updateChainGains ----
    double m_dTrimFactorL = 0.0;   // m_dTrim * m_dTrimScale
    double m_dTrimFactorR = 0.0;   // m_dTrimR * m_dTrimScale
    double m_dGainFactorL = 0.0;   // m_dGain * m_dGainScale
    double m_dGainFactorR = 0.0;   // m_dGainR * m_dGainScale
    double m_dVolumeFactorL = 0.0; // m_dVolume * m_dVolumeScale
    double m_dVolumeFactorR = 0.0; // m_dVolumeR * m_dVolumeScale

    // ---- values last applied by onParameterUpdated ----
    double m_dLastToneL = 0.5;
    double m_dLastToneR = 0.5;
    int32_t m_uLastGuitarType = 0;

    // ---- bound parameter variables, named after their controlID ----
    double m_dVolume = 0.0;
    double m_dTone = 0.0;
    double m_dGain = 0.0;
    double m_dLS1GCTh = 0.0;
    double m_dLS1CompConst = 0.0;
    double m_dLS1TubeGain = 0.0;
    double m_dLS1OffsetBoost = 0.0;
    double m_dLS1GridLPFc = 0.0;
    double m_dLS1MakeupGain = 0.0;
    double m_dLS2GCTh = 0.0;
    double m_dLS2CompConst = 0.0;
    double m_dLS2TubeGain = 0.0;
    double m_dLS2OffsetBoost = 0.0;
    double m_dLS2GridLPFc = 0.0;
    double m_dLS2MakeupGain = 0.0;
    double m_dLS1Push = 0.0;
    double m_dLS2Push = 0.0;
    double m_dTrim = 0.0;
    double m_dLS4GCTh = 0.0;
    double m_dLS4CompConst = 0.0;
    double m_dLS4TubeGain = 0.0;
    double m_dLS4OffsetBoost = 0.0;
    double m_dLS4GridLPFc = 0.0;
    double m_dLS4MakeupGain = 0.0;
    double m_dLS4Push = 0.0;
    double m_dLS3Push = 0.0;
    double m_dLS3GCTh = 0.0;
    double m_dLS3CompConst = 0.0;
    double m_dLS3TubeGain = 0.0;
    double m_dLS3OffsetBoost = 0.0;
    double m_dLS3GridLPFc = 0.0;
    double m_dLS3MakeupGain = 0.0;
    double m_dVolumeR = 0.0;
    double m_dToneR = 0.0;
    double m_dGainR = 0.0;
    double m_dTrimR = 0.0;
    int32_t m_uView = 0;
    int32_t m_uLS1GCondOFFON = 0;
    int32_t m_uLS2GCondOFFON = 0;
    int32_t m_uS4GCondOFFON = 0;
    int32_t m_uGuitarType = 0;
    int32_t m_uInputChannel = 0;
    int32_t m_uS3GCondOFFON = 0;
    int32_t m_uPowerOnOff = 0;
    int32_t m_uOutputChannel = 0;
};
