// PluginBase registries: parameters, lookups, derived arrays, bound-variable sync, presets and
// channel layouts.

#include "TestCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{

TEST(KernelDefaults, DescriptionAndBaseHooks)
{
    TestCore core;
    EXPECT_EQ(core.description.pluginName, "Long Plugin Name");
    EXPECT_EQ(core.description.shortPluginName, "ShortPIName");
    EXPECT_EQ(core.description.vendorName, "Plugin Developer");
    EXPECT_TRUE(core.description.processFrames);
    EXPECT_FALSE(core.description.sampleAccurateAutomation);
    EXPECT_EQ(core.description.sampleAccurateGranularity, 1u);
    EXPECT_EQ(core.description.sampleRate, 44100.0);
    EXPECT_EQ(core.description.bitDepth, 16u);
    EXPECT_EQ(core.blockLength, 64u);
    EXPECT_EQ(core.hostConnector, nullptr);

    PluginBase& base = core;
    CoreMessage message;
    MidiEventRecord event;
    // The base hooks all report success when a core does not override them.
    EXPECT_TRUE(base.onGuiParameterChange(1, 0.5, 0.5));
    EXPECT_TRUE(base.handleMessage(message));
    EXPECT_TRUE(base.handleMidiEvent(event));
    EXPECT_TRUE(base.spareHook());

    ShellInfo info;
    // A default ShellInfo carries a null folder path.
    EXPECT_TRUE(base.initializeCore(info));
    EXPECT_EQ(core.folderPath, "") << "a null folder path is kept as empty";
    info.folderPath = "/plugins/bundle";
    EXPECT_TRUE(base.initializeCore(info));
    EXPECT_EQ(core.folderPath, "/plugins/bundle");
}

class Registry : public ::testing::Test
{
protected:
    TestCore core;
    // Both start at -1, so registration's write of the defaults is visible.
    double volume = -1.0;
    int32_t view = -1;

    void SetUp() override
    {
        // Range 0.02–2.0, default 0.26, with a volt/octave taper. setParameterNormalized below
        // depends on that taper.
        auto* vol = new PluginParameter(0, "Volume", "", PluginParameter::typeDouble, 0.02, 2.0, 0.26,
                                        PluginParameter::taperVoltOctave, 2);
        vol->bindVariable(&volume, PluginParameter::bindDouble);
        // The list's default "Right" is entry 1 of the comma-separated strings, so the bound int
        // becomes 1.
        auto* page = new PluginParameter(39, "VIEW", "Left,Right,Options,About", "Right");
        page->bindVariable(&view, PluginParameter::bindInt);
        auto* smooth = makeDouble(41, 0.0, 1.0, 0.5, true, 20.0);
        auto* meter = new PluginParameter(90, "Level", 10.0, 500.0, 2, false);
        auto* unsampled = makeDouble(5, 0.0, 1.0, 0.0);
        // Switched off here, so it must drop out of sampleAccurateParameters.
        unsampled->sampleAccurate = false;
        auto* smoothedList = new PluginParameter(7, "GuitarType", "GUITAR,BASS", "GUITAR");
        // A list with its smoothing switch on. The derived arrays still leave it out of
        // smoothedParameters.
        smoothedList->smoothingEnabled = true;

        // The return value is the registration position, counting from 0.
        EXPECT_EQ(core.registerParameter(vol, 44100.0), 0);
        EXPECT_EQ(core.registerParameter(page, 44100.0), 1);
        EXPECT_EQ(core.registerParameter(smooth, 44100.0), 2);
        EXPECT_EQ(core.registerParameter(meter, 44100.0), 3);
        EXPECT_EQ(core.registerParameter(unsampled, 44100.0), 4);
        EXPECT_EQ(core.registerParameter(smoothedList, 44100.0), 5);
        // Builds the derived arrays from the parameters registered so far.
        core.finishParameterRegistration();
    }

    // Frames the one-pole smoother takes from its state to 1 - 1/e (63.2 %) of a step to `target`:
    // one time constant, smoothing time * rate / (2 pi) frames.
    int framesToOneTimeConstant(PluginParameter& p, double target)
    {
        // Forces the one-pole kind, whatever the parameter was registered with.
        p.smoothingKind = PluginParameter::smoothOnePole;
        const double start = p.smoothedValue;
        core.setParameterValue(static_cast<uint32_t>(p.id), target);
        for (int frames = 1; frames < 100000; ++frames)
        {
            core.updateParametersForFrame();
            // The fraction of the step covered so far. The first frame at or above 1 - 1/e is the
            // answer.
            if ((p.value - start) / (target - start) >= 1.0 - std::exp(-1.0))
                return frames;
        }
        // -1 if the smoother never gets there within the loop's cap.
        return -1;
    }

    // The value a linear ramp reaches `frames` frames after it starts from `start` toward a target
    // above it.
    double rampAfter(PluginParameter& p, double start, int frames)
    {
        p.smoothingKind = PluginParameter::smoothLinearRamp;
        p.smoothedValue = start;
        // The target lies 90 % of the way from start to 1.0, so the ramp is still running after
        // the frames the tests ask for.
        core.setParameterValue(static_cast<uint32_t>(p.id), start + 0.9 * (1.0 - start));
        for (int i = 0; i < frames; ++i)
            core.updateParametersForFrame();
        return p.value;
    }

    static std::vector<int32_t> ids(const std::vector<PluginParameter*>& list)
    {
        std::vector<int32_t> out;
        for (const PluginParameter* p : list)
            out.push_back(p->id);
        return out;
    }
};

TEST_F(Registry, DerivedArraysFollowTheSwitchesAndTypes)
{
    EXPECT_EQ(ids(core.allParameters), (std::vector<int32_t>{0, 39, 41, 90, 5, 7}));
    // Only 0 and 41 are sample-accurate: 39 and 7 are lists, 90 is a meter, and 5 has its switch
    // off.
    EXPECT_EQ(ids(core.sampleAccurateParameters), (std::vector<int32_t>{0, 41}));
    EXPECT_EQ(ids(core.smoothedParameters), (std::vector<int32_t>{41}));
    EXPECT_EQ(ids(core.meterParameters), (std::vector<int32_t>{90}));

    core.finishParameterRegistration();
    EXPECT_EQ(core.allParameters.size(), 6u) << "a second call rebuilds instead of appending";
    EXPECT_EQ(core.smoothedParameters.size(), 1u);
}

TEST_F(Registry, RegistrationPreparesSmoothing)
{
    PluginParameter* p = core.findParameter(41);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->smoothedValue, 0.5);
    EXPECT_EQ(p->smoothedOutput, 0.5);
    EXPECT_EQ(p->smoothingSampleRate, 44100.0);
    EXPECT_EQ(p->setupSmoothingTimeMs, 20.0);
    // 20 ms at 44.1 kHz: a time constant of 20 * 44.1 / (2 pi) = 140.4 frames for the one-pole
    // step, 882 frames for the linear ramp across the whole range.
    EXPECT_EQ(framesToOneTimeConstant(*p, 1.0), 141);
    // The ramp covers 1/882 of the range per frame: 220 frames give 0.2494.
    EXPECT_NEAR(rampAfter(*p, 0.0, 220), 220.0 / 882.0, 1e-6);
}

TEST_F(Registry, ResetRecomputesCoefficientsFromTheSetupCopies)
{
    PluginParameter* p = core.findParameter(41);
    p->smoothedValue = 0.3;
    p->smoothingTimeMs = 999.0; // changed after registration: the reset must not use it
    // The ramp below still uses the original 0..1 range, not this changed minimum.
    p->minimum = -5.0;

    ResetContext ctx{96000.0, 24};
    EXPECT_TRUE(core.resetCore(ctx));

    EXPECT_EQ(p->smoothingSampleRate, 96000.0);
    EXPECT_EQ(p->smoothedValue, 0.3) << "reset leaves the smoother state alone";
    // 20 ms at 96 kHz, from the set-up copies: 305.6 frames to one time constant, 1920 frames for
    // the ramp across the original range 0..1.
    EXPECT_EQ(framesToOneTimeConstant(*p, 0.8), 306);
    // 480 of 1920 frames cover a quarter of the range: 0.3 + 0.25 = 0.55.
    EXPECT_NEAR(rampAfter(*p, 0.3, 480), 0.3 + 480.0 / 1920.0, 1e-6);
}

TEST_F(Registry, BindingWritesDefaultsAtOnce)
{
    // The default is stored as a float, so the double variable receives 0.26f widened, not 0.26
    // exactly.
    EXPECT_EQ(volume, static_cast<double>(0.26f));
    EXPECT_EQ(view, 1);
}

TEST_F(Registry, LookupsAndUnregisteredIds)
{
    EXPECT_EQ(core.findParameter(39)->name, "VIEW");
    EXPECT_EQ(core.findParameter(12345), nullptr);
    const size_t mapSize = core.parameterMap.size();

    core.setParameterValue(12345, 1.0);
    // An unknown id yields 0.0.
    EXPECT_EQ(core.setParameterNormalized(12345, 0.5, true), 0.0);
    core.setParameterAttribute(12345, ParameterAttribute::makeUnsigned(6, 1));
    EXPECT_EQ(core.parameterMap.size(), mapSize) << "lookups of unknown ids add nothing";
    // A null parameter is refused with -1, and the list stays at six.
    EXPECT_EQ(core.registerParameter(nullptr, 44100.0), -1);
    EXPECT_EQ(core.parameters.size(), 6u);
}

TEST_F(Registry, DuplicateIdKeepsFirstInMapAndBothInList)
{
    auto* second = makeDouble(0, 0.0, 1.0, 0.75);
    // The duplicate is appended at position 6. Lookups by id keep finding the first registration.
    EXPECT_EQ(core.registerParameter(second, 44100.0), 6);
    EXPECT_EQ(core.findParameter(0)->name, "Volume");
    EXPECT_EQ(core.parameters.size(), 7u);
    EXPECT_EQ(core.parameters[6].get(), second);

    std::vector<PresetValue> snapshot;
    // The snapshot walks the list, not the map, so both entries with id 0 appear.
    EXPECT_TRUE(core.initPresetParameters(snapshot));
    ASSERT_EQ(snapshot.size(), 7u);
    EXPECT_EQ(snapshot[6].controlID, 0);
    EXPECT_EQ(snapshot[6].actualValue, 0.75);
}

TEST_F(Registry, SetParameterValueMovesTargetOnlyForSmoothedFloatingTypes)
{
    core.setParameterValue(41, 0.9);
    // For smoothed floating-point types, only the target moves. The value follows later, through
    // smoothing steps.
    EXPECT_EQ(core.findParameter(41)->value, 0.5f);
    EXPECT_EQ(core.findParameter(41)->targetValue.load(), 0.9f);

    core.setParameterValue(7, 1.0); // a list with its smoothing switch on
    EXPECT_EQ(core.findParameter(7)->value, 1.0f);

    core.setParameterValue(0, 1.5);
    EXPECT_EQ(core.findParameter(0)->value, 1.5f);
    EXPECT_EQ(volume, static_cast<double>(0.26f)) << "the bound variable follows only at the next sync";

    // The volt/octave taper maps 0.5 to the geometric midpoint of 0.02–2.0: sqrt(0.02 × 2.0) =
    // 0.2.
    EXPECT_NEAR(core.setParameterNormalized(0, 0.5, true), 0.2, 1e-12);
    EXPECT_EQ(core.findParameter(0)->value, 0.2f);
    // Without the taper, 0.25 maps linearly onto 0..1 and is returned. As with setParameterValue,
    // parameter 41's value stays put while its target moves.
    EXPECT_EQ(core.setParameterNormalized(41, 0.25, false), 0.25);
    EXPECT_EQ(core.findParameter(41)->value, 0.5f);
}

TEST_F(Registry, SetParameterAttributeStoresInTheParameter)
{
    // Stored under attribute key 6, as set.
    core.setParameterAttribute(39, ParameterAttribute::makeUnsigned(6, 0x30000000u));
    EXPECT_EQ(core.findParameter(39)->attributes.at(6).value.asUnsigned, 0x30000000u);
}

TEST_F(Registry, NextParameterOfType)
{
    // position is where the search starts. After a hit, it moves to one past the match: 39 is at
    // index 1 and 7 at index 5. After a miss, it becomes 0xFFFFFFFF.
    uint32_t position = 0;
    EXPECT_EQ(core.nextParameterOfType(position, PluginParameter::typeList)->id, 39);
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(core.nextParameterOfType(position, PluginParameter::typeList)->id, 7);
    EXPECT_EQ(position, 6u);
    EXPECT_EQ(core.nextParameterOfType(position, PluginParameter::typeList), nullptr);
    EXPECT_EQ(position, 0xFFFFFFFFu);
    EXPECT_EQ(core.nextParameterOfType(position, PluginParameter::typeList), nullptr)
        << "a position past the end stays a miss";

    TestCore empty;
    // The second core holds only a double, so a search for a meter misses at once.
    empty.registerParameter(makeDouble(1, 0.0, 1.0, 0.0), 44100.0);
    position = 0;
    EXPECT_EQ(empty.nextParameterOfType(position, PluginParameter::typeMeter), nullptr);
    EXPECT_EQ(position, 0xFFFFFFFFu);
}

TEST_F(Registry, PushAllWritesBoundVariablesAndReportsEach)
{
    core.setParameterValue(0, 1.5);
    core.setParameterValue(39, 3.0);
    core.pushAllToBoundVariables();
    EXPECT_EQ(volume, 1.5);
    EXPECT_EQ(view, 3);
    // Only 0 and 39 have bound variables, so only they are reported, in registration order.
    ASSERT_EQ(core.updates.size(), 2u) << "unbound parameters are skipped";
    EXPECT_EQ(core.updates[0].id, 0);
    EXPECT_EQ(core.updates[0].value, 1.5);
    EXPECT_EQ(core.updates[1].id, 39);
    for (const auto& u : core.updates)
    {
        EXPECT_TRUE(u.flags.boundVariableWritten);
        EXPECT_TRUE(u.flags.fromBufferSync);
        EXPECT_TRUE(u.flags.applyTaper);
        EXPECT_FALSE(u.flags.fromSmoothing);
    }
}

TEST_F(Registry, PushChangedReportsOnlyValuesThatMovedSinceTheirVariableWasWritten)
{
    core.pushAllToBoundVariables();
    core.updates.clear();
    core.pushChangedToBoundVariables();
    EXPECT_TRUE(core.updates.empty()) << "nothing changed since the full sync";

    core.setParameterValue(39, 0.0); // a list: the value at once
    // Setting 1.5 and then 0.26 again returns the value to the bits the variable already holds, so
    // parameter 0 is not reported.
    core.setParameterValue(0, 1.5);  // and back below: the bits the variable holds
    core.setParameterValue(0, 0.26);
    // Changes to an unbound parameter are never reported.
    core.findParameter(41)->value = 0.75f; // a smoothed parameter's value written directly
    core.pushChangedToBoundVariables();
    EXPECT_EQ(view, 0);
    ASSERT_EQ(core.updates.size(), 1u) << "registration order, bound parameters only; 41 is unbound";
    EXPECT_EQ(core.updates[0].id, 39);
    EXPECT_TRUE(core.updates[0].flags.boundVariableWritten);
    EXPECT_TRUE(core.updates[0].flags.fromBufferSync);
    EXPECT_TRUE(core.updates[0].flags.applyTaper);

    // A smoothing step writes the variable itself: the sync after it has nothing to add.
    double smoothed = -1.0;
    PluginParameter& p = *core.findParameter(41);
    p.bindVariable(&smoothed, PluginParameter::bindDouble);
    core.setParameterValue(41, 0.1);
    ASSERT_TRUE(core.updateParametersForFrame());
    core.updates.clear();
    core.pushChangedToBoundVariables();
    EXPECT_TRUE(core.updates.empty());
    EXPECT_EQ(smoothed, static_cast<double>(p.value));

    // NaN compares by its bits: written once, then current.
    core.setParameterValue(0, std::numeric_limits<double>::quiet_NaN());
    core.pushChangedToBoundVariables();
    core.pushChangedToBoundVariables();
    ASSERT_EQ(core.updates.size(), 1u);
    EXPECT_TRUE(std::isnan(volume));
}

TEST_F(Registry, PullOutputParametersReadsMeterVariables)
{
    double level = 0.625;
    core.findParameter(90)->bindVariable(&level, PluginParameter::bindDouble);
    // Changed after binding: the pull reads the variable's current value into the meter.
    level = 0.75;
    EXPECT_TRUE(core.pullOutputParameters());
    EXPECT_EQ(core.findParameter(90)->value, 0.75f);

    TestCore noMeters;
    // A core with no meters reports that it pulled nothing.
    EXPECT_FALSE(noMeters.pullOutputParameters());
}

TEST_F(Registry, CopyParameterListIsDeepAndCanDropSmoothing)
{
    for (const bool disable : {true, false})
    {
        const auto copies = core.copyParameterList(disable);
        ASSERT_EQ(copies.size(), core.parameters.size());
        for (size_t i = 0; i < copies.size(); ++i)
        {
            EXPECT_NE(copies[i].get(), core.parameters[i].get());
            EXPECT_EQ(copies[i]->id, core.parameters[i]->id);
            EXPECT_EQ(copies[i]->value, core.parameters[i]->value);
        }
        // copies[2] is parameter 41, the only one registered with smoothing on.
        EXPECT_EQ(copies[2]->smoothingEnabled, !disable);
        // Copies do not carry bound-variable pointers.
        EXPECT_EQ(copies[0]->boundDouble, nullptr);
    }
    EXPECT_TRUE(core.findParameter(41)->smoothingEnabled) << "the originals keep their switch";
}

TEST(Presets, Helpers)
{
    TestCore core;
    std::vector<PresetValue> values;
    EXPECT_FALSE(core.initPresetParameters(values)) << "no parameters: nothing to snapshot";
    EXPECT_TRUE(values.empty());

    core.registerParameter(makeDouble(1, 0.0, 1.0, 0.5), 44100.0);
    // The default "SWITCH ON" is entry 1, so its snapshot value is 1.0.
    core.registerParameter(new PluginParameter(50, "PowerOnOff", "SWITCH OFF,SWITCH ON", "SWITCH ON"),
                           44100.0);
    auto* preset = new PresetInfo{0, "Factory Preset", {}};
    EXPECT_TRUE(core.initPresetParameters(preset->presetParameters));
    ASSERT_EQ(preset->presetParameters.size(), 2u);
    EXPECT_EQ(preset->presetParameters[1].controlID, 50);
    EXPECT_EQ(preset->presetParameters[1].actualValue, 1.0);

    EXPECT_TRUE(PluginBase::setPresetParameter(preset->presetParameters, 50, 0.0));
    EXPECT_EQ(preset->presetParameters[1].actualValue, 0.0);
    // An id that is not in the list is reported with false.
    EXPECT_FALSE(PluginBase::setPresetParameter(preset->presetParameters, 77, 1.0));

    // Appends a second entry for id 1. Both entries must receive the new value.
    preset->presetParameters.push_back({1, 0.0});
    EXPECT_TRUE(PluginBase::setPresetParameter(preset->presetParameters, 1, 0.25));
    EXPECT_EQ(preset->presetParameters[0].actualValue, 0.25) << "every matching entry is set";
    EXPECT_EQ(preset->presetParameters[2].actualValue, 0.25);

    EXPECT_EQ(core.addPreset(preset), 1u);
    // A null preset is not added, and the count stays at 1.
    EXPECT_EQ(core.addPreset(nullptr), 1u);
    EXPECT_EQ(core.addPreset(new PresetInfo{1, "Second", {}}), 2u);
    EXPECT_EQ(core.presetAt(0), preset);
    // An index past the end gives no preset and an empty name.
    EXPECT_EQ(core.presetAt(2), nullptr);
    EXPECT_STREQ(core.presetNameAt(1), "Second");
    EXPECT_STREQ(core.presetNameAt(2), "");
}

TEST(ChannelLayouts, SidesAloneAndDeclaredPairs)
{
    TestCore core;
    // With no declared layouts, no format is supported.
    EXPECT_FALSE(core.supportsInputFormat(1));
    // Each add returns the new number of main layouts.
    EXPECT_EQ(core.addChannelLayout({1, 1}), 1u);
    EXPECT_EQ(core.addChannelLayout({1, 2}), 2u);
    EXPECT_EQ(core.addChannelLayout({2, 2}), 3u);
    EXPECT_EQ(core.addAuxChannelLayout({1, 0}), 1u);
    EXPECT_EQ(core.addAuxChannelLayout({6, 0}), 2u);

    EXPECT_TRUE(core.supportsInputFormat(2));
    EXPECT_TRUE(core.supportsOutputFormat(1));
    EXPECT_FALSE(core.supportsInputFormat(6)) << "side-chain layouts are not consulted";
    // 0 appears only in the aux layouts, which the main-format checks ignore.
    EXPECT_FALSE(core.supportsOutputFormat(0));
    EXPECT_FALSE(core.supportsInputFormat(7));

    // A pair is supported only as a declared layout: stereo in and mono out are each supported on
    // their own, never together.
    for (auto [layout, supported] :
         {std::pair{ChannelLayout{1, 1}, true}, std::pair{ChannelLayout{1, 2}, true},
          std::pair{ChannelLayout{2, 2}, true}, std::pair{ChannelLayout{2, 1}, false},
          std::pair{ChannelLayout{6, 2}, false}, std::pair{ChannelLayout{1, 0}, false}})
        EXPECT_EQ(core.supportsLayout(layout), supported)
            << layout.inputFormat << " to " << layout.outputFormat;
}

} // namespace
