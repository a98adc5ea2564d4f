// What a host sees of the bundle: factory, class, buses, parameters and speaker arrangements.

#include "PluginHarness.h"

#include "sdk/base/FUID.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Checks the factory info and its one class as the host library reports them. The class id is
// checked by parsing the registry-form GUID into a FUID and comparing both in FUID's own text
// form.
TEST(Bundle, FactoryOffersOneAudioEffectClass)
{
    const auto& factory = harness::bundle()->factory();
    ASSERT_TRUE(factory.info().has_value());
    EXPECT_EQ(factory.info()->vendor, "Fernbrake");
    EXPECT_TRUE(factory.info()->flags & PFactoryInfo::kUnicode);
    ASSERT_EQ(factory.classes().size(), 1u);

    const auto& cls = factory.classes()[0];
    EXPECT_TRUE(cls.hasClassInfo) << "the 8-bit class info is what Ardour's scanner reads";
    EXPECT_EQ(cls.category, "Audio Module Class");
    EXPECT_EQ(cls.name, "Marrowtone0030");
    EXPECT_EQ(cls.subCategories, "Fx");
    EXPECT_EQ(cls.version, "1.0.0.001");
    EXPECT_EQ(cls.sdkVersion, "VST 3.7.2");
    // The largest int32, which the VST 3 SDK names kManyInstances.
    EXPECT_EQ(cls.cardinality, 0x7FFFFFFF);
    FUID expected;
    ASSERT_TRUE(expected.fromRegistryString("{7c1e5a93-2b4f-4d8e-9a61-3f0c8b2d5e47}"));
    // 32 hex digits plus the terminating NUL that toString writes.
    char text[33];
    expected.toString(text);
    EXPECT_EQ(cls.cid.toString(), text);
}

TEST(Bundle, ExportsOnlyTheEntryPoints)
{
    // The pipeline lists the dynamic symbols the library defines, keeps the name column, sorts
    // them and joins them with spaces. The expected text is therefore alphabetical and ends with a
    // space.
    const std::string command = "nm -D --defined-only '" + harness::bundle()->libraryPath().string() +
                                "' | awk '{print $3}' | sort | tr '\\n' ' '";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // At most 511 bytes are read; longer output is cut off, and the comparison below then fails.
    char buffer[512] = {};
    const size_t n = fread(buffer, 1, sizeof(buffer) - 1, pipe);
    // The exit status of pclose is ignored; if nm fails, the output is empty and the EXPECT below
    // catches it.
    pclose(pipe);
    EXPECT_EQ(std::string(buffer, n), "GetPluginFactory ModuleEntry ModuleExit ");
}

// The instance is created but not set up. Latency is read before setupProcessing and the tail
// after it; a refusal of 64-bit samples means the host must send 32-bit buffers.
TEST(Bundle, BusesAndLatency)
{
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    EXPECT_TRUE(plugin->isSingleComponent());
    EXPECT_EQ(plugin->creationResults().secondInitialize, kResultFalse)
        << "a second initialize keeps the first";

    const auto inputs = plugin->buses(kAudio, kInput);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].name, "Stereo Input");
    EXPECT_EQ(inputs[0].channelCount, 2);
    EXPECT_EQ(inputs[0].busType, kMain);
    EXPECT_EQ(inputs[1].name, "AuxInput");
    EXPECT_EQ(inputs[1].busType, kAux);
    const auto outputs = plugin->buses(kAudio, kOutput);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].name, "Stereo Output");
    const auto events = plugin->buses(kEvent, kInput);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Event Input");
    EXPECT_EQ(events[0].channelCount, 16);

    EXPECT_EQ(plugin->latencySamples(), 0u);
    ASSERT_EQ(plugin->setupProcessing(48000.0, 512), kResultOk);
    EXPECT_EQ(plugin->tailSamples(), 0u);
    EXPECT_EQ(plugin->processor()->canProcessSampleSize(kSample64), kResultFalse);
}

// The expected ParameterInfo of one kernel parameter. A stepCount of 0 marks a continuous
// parameter, and a nonzero stepCount marks a list. defaultText is what the plug-in shows for the
// advertised default normalized value.
struct KernelParameter
{
    ParamID id;
    const char* title;
    const char* units;
    int32 stepCount;
    const char* defaultText;
};

// The kernel's parameters in registration order, as the host must list them.
constexpr std::array<KernelParameter, 46> kernelParameters{{
    {0, "Volume", "", 0, "0.26"},
    {1, "Tone", "", 0, "0.50"},
    {4, "Gain", "", 0, "0.05"},
    {11, "LS1GCTh", "", 0, "0.42"},
    {12, "LS1CompConst", "", 0, "4.00"},
    {13, "LS1TubeGain", "", 0, "10.55"},
    {14, "LS1OffsetBoost", "", 0, "1.00"},
    {15, "LS1GridLPFc", "Hz", 0, "5.00"},
    {16, "LS1MakeupGain", "", 0, "1.26"},
    {21, "LS2GCTh", "", 0, "0.10"},
    {22, "LS2CompConst", "", 0, "6.90"},
    {23, "LS2TubeGain", "", 0, "15.68"},
    {24, "LS2OffsetBoost", "", 0, "1.00"},
    {25, "LS2GridLPFc", "Hz", 0, "5.00"},
    {26, "LS2MakeupGain", "", 0, "1.57"},
    {17, "LS1Push", "", 0, "1.00"},
    {27, "LS2Push", "", 0, "1.00"},
    {9, "Trim", "", 0, "1.00"},
    {39, "VIEW", "", 3, "Left"},
    {10, "LS1GCondOFFON", "", 1, "SWITCH OFF"},
    {20, "LS2GCondOFFON", "", 1, "SWITCH OFF"},
    {40, "S4GCondOFFON", "", 1, "SWITCH OFF"},
    {41, "LS4GCTh", "", 0, "0.50"},
    {42, "LS4CompConst", "", 0, "2.22"},
    {43, "LS4TubeGain", "", 0, "4.00"},
    {44, "LS4OffsetBoost", "", 0, "1.00"},
    {45, "LS4GridLPFc", "Hz", 0, "5.00"},
    {46, "LS4MakeupGain", "", 0, "1.25"},
    {47, "LS4Push", "", 0, "1.00"},
    {7, "GuitarType", "", 1, "GUITAR"},
    {8, "InputChannel", "", 3, "Stereo"},
    {37, "LS3Push", "", 0, "1.00"},
    {30, "S3GCondOFFON", "", 1, "SWITCH OFF"},
    {31, "LS3GCTh", "", 0, "0.50"},
    {32, "LS3CompConst", "", 0, "3.00"},
    {33, "LS3TubeGain", "", 0, "4.00"},
    {34, "LS3OffsetBoost", "", 0, "1.00"},
    {35, "LS3GridLPFc", "Hz", 0, "5.00"},
    {36, "LS3MakeupGain", "", 0, "1.25"},
    {50, "PowerOnOff", "", 1, "SWITCH OFF"},
    {60, "VolumeR", "", 0, "0.26"},
    {61, "ToneR", "", 0, "0.50"},
    {64, "GainR", "", 0, "0.05"},
    {69, "TrimR", "", 0, "1.00"},
    {49, "OutputChannel", "", 1, "Stereo"},
    {131077, "Scale GUI", "", 5, "Normal"},
}};

// Expected order: the 46 kernel parameters, then 130 proxies with ids from 1000, then bypass, then
// the program-change parameter last. The size assert keeps the index arithmetic below in range.
TEST(Bundle, ParametersInKernelOrderThenProxiesBypassAndPrograms)
{
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    const auto parameters = plugin->parameters();
    ASSERT_EQ(parameters.size(), kernelParameters.size() + 130 + 2);

    for (size_t i = 0; i < kernelParameters.size(); ++i)
    {
        const auto& expected = kernelParameters[i];
        const auto& actual = parameters[i];
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(actual.id, expected.id);
        EXPECT_EQ(actual.title, expected.title);
        EXPECT_EQ(actual.units, expected.units);
        EXPECT_EQ(actual.stepCount, expected.stepCount);
        EXPECT_EQ(actual.unitId, kRootUnitId);
        // List parameters carry kIsList as well as kCanAutomate; continuous ones carry only
        // kCanAutomate.
        EXPECT_EQ(actual.flags, expected.stepCount ? ParameterInfo::kCanAutomate | ParameterInfo::kIsList
                                                   : ParameterInfo::kCanAutomate);
        EXPECT_EQ(plugin->valueText(actual.id, actual.defaultNormalizedValue), expected.defaultText);
        // A fresh controller must already hold each parameter's advertised default.
        EXPECT_EQ(plugin->normalizedValue(actual.id), actual.defaultNormalizedValue);
    }
    // The tolerance accepts 0.55695 to 0.55705.
    EXPECT_NEAR(parameters[0].defaultNormalizedValue, 0.5570, 5e-5) << "Volume's volt/octave default";

    for (int i = 0; i < 130; ++i)
    {
        const auto& proxy = parameters[kernelParameters.size() + static_cast<size_t>(i)];
        EXPECT_EQ(proxy.id, static_cast<ParamID>(1000 + i));
        // Indices 0 to 127 are named after their CC number; index 128 is midiAT and 129 is midiPB.
        // For example, id 1007 is midiCC_7 and id 1128 is midiAT.
        EXPECT_EQ(proxy.title, i < 128 ? "midiCC_" + std::to_string(i) : i == 128 ? "midiAT" : "midiPB");
        // Only the proxy at index 7 (id 1007) defaults to 1.0; all the others default to 0.0.
        EXPECT_EQ(proxy.defaultNormalizedValue, i == 7 ? 1.0 : 0.0);
        EXPECT_EQ(proxy.flags, ParameterInfo::kCanAutomate);
    }

    const auto& bypass = parameters[kernelParameters.size() + 130];
    EXPECT_EQ(bypass.id, 0x20000u);
    EXPECT_EQ(bypass.title, "Bypass");
    EXPECT_EQ(bypass.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);

    const auto& programs = parameters.back();
    EXPECT_EQ(programs.id, 0x70727374u);
    EXPECT_EQ(programs.title, "MyPresets");
    EXPECT_EQ(programs.flags, ParameterInfo::kIsProgramChange);
    // Normalized 0.0 on the program-change parameter shows the first program's name.
    EXPECT_EQ(plugin->valueText(programs.id, 0.0), "Factory Preset");
}

// Each typed text becomes a normalized value and is shown again. Numbers are shown with two
// decimals and clamped to the range, so for Gain "1.5" shows "1.00" and "0.001" shows "0.01". List
// entries round-trip by name.
TEST(Bundle, ParameterTextsRoundTrip)
{
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    struct Case
    {
        ParamID id;
        const char* typed;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, "0.2", "0.20"}, Case{4, "1.5", "1.00"}, Case{4, "0.001", "0.01"}, Case{1, "0.75", "0.75"},
          Case{7, "BASS", "BASS"}, Case{50, "SWITCH ON", "SWITCH ON"}, Case{8, "Swap", "Swap"}})
    {
        SCOPED_TRACE(c.typed);
        const auto normalized = plugin->valueFromText(c.id, c.typed);
        ASSERT_TRUE(normalized.has_value());
        EXPECT_EQ(plugin->valueText(c.id, *normalized), c.shown);
    }
    // An unknown list entry or non-numeric text yields no value, and an unknown id yields no text.
    EXPECT_FALSE(plugin->valueFromText(7, "TUBA").has_value());
    EXPECT_FALSE(plugin->valueFromText(0, "loud").has_value());
    EXPECT_FALSE(plugin->valueText(4711, 0.5).has_value()) << "unknown id";
}

// One arrangement request: the speaker arrangements asked for, the result expected, and the names
// of the audio buses expected afterwards.
struct ArrangementCase
{
    const char* name;
    std::vector<SpeakerArrangement> inputs;
    std::vector<SpeakerArrangement> outputs;
    tresult result;
    std::vector<std::string> inputNames;  // audio input buses afterwards
    std::vector<std::string> outputNames; // audio output buses afterwards
    bool afterMonoToStereo = false;       // mono in, stereo out accepted first
};

class Arrangements : public testing::TestWithParam<ArrangementCase>
{
};

// With afterMonoToStereo set, mono-in and stereo-out is accepted first. A refusal can then be
// checked against a layout that differs from the default stereo one. The single event input bus
// must survive every case.
TEST_P(Arrangements, AcceptOrRefuseAndRebuildTheBuses)
{
    const auto& c = GetParam();
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    if (c.afterMonoToStereo)
    {
        ASSERT_EQ(
            plugin->setBusArrangements(std::vector{SpeakerArr::kMono}, std::vector{SpeakerArr::kStereo}),
            kResultOk);
    }
    // The result is checked with EXPECT, so the bus names are compared even when the result
    // differs.
    EXPECT_EQ(plugin->setBusArrangements(c.inputs, c.outputs), c.result);
    std::vector<std::string> inputNames;
    for (const auto& bus : plugin->buses(kAudio, kInput))
        inputNames.push_back(bus.name);
    std::vector<std::string> outputNames;
    for (const auto& bus : plugin->buses(kAudio, kOutput))
        outputNames.push_back(bus.name);
    EXPECT_EQ(inputNames, c.inputNames);
    EXPECT_EQ(outputNames, c.outputNames);
    EXPECT_EQ(plugin->busCount(kEvent, kInput), 1);
}

using namespace SpeakerArr;
// Each case's name is also its test name. Most refused cases keep the buses in force: the default
// stereo pair with AuxInput, or Mono Input after the earlier mono request. The last case is
// refused but ends with "Stereo In" and "Stereo Out", names unlike the default layout's, so a
// refusal does not always keep the previous buses.
INSTANTIATE_TEST_SUITE_P(
    Bundle, Arrangements,
    testing::Values(
        ArrangementCase{"MonoToMono", {kMono}, {kMono}, kResultOk, {"Mono Input"}, {"Mono Output"}},
        ArrangementCase{"MonoToStereo", {kMono}, {kStereo}, kResultOk, {"Mono Input"}, {"Stereo Output"}},
        // Each side is supported on its own, but the core has nothing to play for the pair.
        ArrangementCase{"StereoToMonoRefused",
                        {kStereo},
                        {kMono},
                        kResultFalse,
                        {"Stereo Input", "AuxInput"},
                        {"Stereo Output"}},
        ArrangementCase{"StereoToMonoRefusedKeepsTheLayoutInForce",
                        {kStereo},
                        {kMono},
                        kResultFalse,
                        {"Mono Input"},
                        {"Stereo Output"},
                        true},
        ArrangementCase{"SurroundInputRefusedWithStereoOutput",
                        {k51},
                        {kStereo},
                        kResultFalse,
                        {"Mono Input"},
                        {"Stereo Output"},
                        true},
        ArrangementCase{"StereoWithSideChain",
                        {kStereo, kMono},
                        {kStereo},
                        kResultOk,
                        {"Stereo Input", "AuxInput"},
                        {"Stereo Output"}},
        ArrangementCase{"StereoTo51Refused",
                        {kStereo},
                        {k51},
                        kResultFalse,
                        {"Stereo Input", "AuxInput"},
                        {"Stereo Output"}},
        ArrangementCase{"OneInTwoOutResetsToStereo",
                        {kStereo},
                        {kStereo, kStereo},
                        kResultFalse,
                        {"Stereo In"},
                        {"Stereo Out"}}),
    [](const testing::TestParamInfo<ArrangementCase>& param) { return std::string(param.param.name); });

} // namespace
