#pragma once

#include "CheckOutcome.h"
#include "ValidationOptions.h"
#include "ValidationReport.h"

#include "AudioBuffers.h"
#include "ClassDescription.h"
#include "Module.h"
#include "ParameterChanges.h"
#include "PluginInstance.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vst3validate
{

/** Audio as [channel][frame]. */
using Audio = std::vector<std::vector<float>>;

/** What every check group works with: the module and class under test, the options, the report,
    the run's random source, and the small pieces of host work the checks share. */
class ValidationContext
{
public:
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 512;

    ValidationContext(std::shared_ptr<vst3host::Module> module, vst3host::ClassDescription description,
                      const ValidationOptions& options, std::uint64_t seed, ValidationReport& report);

    vst3host::Module& module() const { return *m_module; }
    const std::shared_ptr<vst3host::Module>& modulePointer() const { return m_module; }
    const vst3host::ClassDescription& description() const { return m_description; }
    const ValidationOptions& options() const { return m_options; }
    int strictness() const { return m_options.strictness; }
    std::uint64_t seed() const { return m_seed; }
    /** The run's random source: every random choice comes from here, so a seed replays a run. */
    std::mt19937_64& random() { return m_random; }

    /** Runs one check: times it, turns an escaping exception into a failure with its message,
        and adds the result to the report. */
    void check(const std::string& name, const std::string& purpose,
               const std::function<void(CheckOutcome&)>& body);

    // ---- Host work shared by the checks ---------------------------------------------------------

    std::unique_ptr<vst3host::PluginInstance> createInstance() const;
    /** Created, set up and active (throws HostError with the plug-in's answer otherwise). */
    std::unique_ptr<vst3host::PluginInstance> activeInstance(double rate = kRate,
                                                             int maxBlock = kBlock) const;

    /** Channels of all active audio buses of a direction, in the order process() takes them. */
    static int channels(const vst3host::PluginInstance& instance, Steinberg::Vst::BusDirection direction);

    /** Parameters a host may change: not read-only; without the bypass and program-change
        parameters unless asked for. */
    static std::vector<vst3host::ParameterDescription>
    writableParameters(const vst3host::PluginInstance& instance, bool withSpecial = false);

    /** A deterministic test signal: a 440 Hz sine at -12 dBFS plus a quieter 3.1 kHz one, channel
        by channel slightly detuned. */
    static Audio signal(int channels, int frames, double rate = kRate);
    static Audio silence(int channels, int frames);

    using ChangesForBlock = std::function<void(int block, int frames, vst3host::ParameterChanges& changes)>;
    struct Render
    {
        Audio output;
        int failedBlocks = 0;
        Steinberg::tresult firstFailure = Steinberg::kResultOk;
    };
    /** Runs `input` through an active instance in blocks of `blockSize` (or the sizes `sizes`
        gives, cycling), with the changes the callback adds for each block. */
    static Render render(vst3host::PluginInstance& instance, const Audio& input, int blockSize,
                         const ChangesForBlock& changes = {}, const std::vector<int>& sizes = {});

    /** The first sample that is NaN or infinite, described; nothing when all are finite. */
    static std::optional<std::string> firstNonFinite(const Audio& audio, std::int64_t frameOffset = 0);
    /** The first subnormal sample, described. */
    static std::optional<std::string> firstSubnormal(const Audio& audio, std::int64_t frameOffset = 0);
    /** The first sample where two renders differ by more than `tolerance`, described. */
    static std::optional<std::string> firstDifference(const Audio& a, const Audio& b, double tolerance = 0.0);
    static double peak(const Audio& audio);

    static std::string number(double value);

private:
    std::shared_ptr<vst3host::Module> m_module;
    vst3host::ClassDescription m_description;
    ValidationOptions m_options;
    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    ValidationReport& m_report;
};

} // namespace vst3validate
