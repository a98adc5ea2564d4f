// Whole-system tests of the host library on real third-party bundles (Debian's zam-plugins),
// driven the way a DAW drives them.

#include "AllocationCounter.h"
#include "AudioBuffers.h"
#include "HostError.h"
#include "Module.h"
#include "PluginInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <set>

namespace vst3host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr double kRate = 48000.0;
constexpr int32 kBlock = 256;
// 48077 frames at 256 per block give 187 full blocks and a final block of 205 frames.
constexpr int kFrames = 48000 + 77; // one second and an odd last block

// One parameterized case: a bundle, plus a parameter whose change must be audible.
struct BundleCase
{
    const char* bundle;
    const char* parameter; ///< a parameter whose change must change the sound
    const char* value;     ///< its new value, as text in its units
};

const BundleCase kBundles[] = {
    {"ZamTube", "Tube Drive", "8"},
    {"ZamComp", "Threshold", "-40"},
    {"ZamEQ2", "Boost/Cut 1", "12"},
    {"ZamDelay", "Dry/Wet", "1"},
};

// Names a case by its bundle only.
void PrintTo(const BundleCase& c, std::ostream* os)
{
    *os << c.bundle;
}

/** Mono sine at -6 dBFS, 440 Hz. */
std::vector<float> sine(int frames)
{
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
    return samples;
}

// Root mean square over all samples; callers here always pass the kFrames samples of a render.
double rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float x : samples)
        sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

class ThirdPartyBundle : public ::testing::TestWithParam<BundleCase>
{
protected:
    void SetUp() override
    {
        // Module::find throws when the bundle is absent, so a missing install fails here with the
        // hint rather than deeper in every test.
        ASSERT_NO_THROW(module = Module::find(GetParam().bundle)) << "is zam-plugins installed?";
    }

    std::unique_ptr<PluginInstance> makeInstance() const
    {
        // Each call makes an independent instance from the shared module. Setup uses the 48 kHz
        // rate and the 256-frame maximum that every process call below stays within.
        auto instance = PluginInstance::create(module);
        EXPECT_EQ(instance->setupProcessing(kRate, kBlock), kResultOk);
        return instance;
    }

    /** The parameter of this case and its normalized value, converted by the plug-in. */
    std::pair<ParamID, ParamValue> caseSetting(const PluginInstance& instance) const
    {
        // Finds the parameter by its title and lets the plug-in turn the text in its units into a
        // normalized value, so the test needs no knowledge of each plug-in's ranges.
        const auto parameter = instance.findParameter(GetParam().parameter);
        EXPECT_TRUE(parameter.has_value()) << GetParam().parameter;
        // If the lookup failed, the id falls back to 0, so the test goes on and reports the failed
        // expectations instead of dereferencing an empty optional.
        const auto value = instance.valueFromText(parameter ? parameter->id : 0, GetParam().value);
        EXPECT_TRUE(value.has_value());
        return {parameter ? parameter->id : 0, value.value_or(0.0)};
    }

    /** Renders the sine through a fresh instance (first main output channel), with an optional
        setting delivered at the start of the first block. */
    std::vector<float> render(bool withSetting) const
    {
        auto instance = makeInstance();
        if (withSetting)
        {
            const auto [id, value] = caseSetting(*instance);
            // setParameter only queues the change, and the instance is not active yet at this
            // point.
            EXPECT_EQ(instance->setParameter(id, value), kResultOk);
        }
        EXPECT_EQ(instance->activate(), kResultOk);

        const std::vector<float> input = sine(kFrames);
        std::vector<float> output(input.size());
        // Both channels of the two-channel buffers carry the mono sine; only output channel 0 is
        // read back.
        AudioBuffers in(2, kBlock);
        AudioBuffers out(2, kBlock);
        for (int done = 0; done < kFrames;)
        {
            // The last iteration gets 48077 - 47872 = 205 frames.
            const int frames = std::min(kBlock, kFrames - done);
            for (std::size_t c = 0; c < in.channels(); ++c)
                std::copy_n(input.begin() + done, frames, in.channel(c).begin());
            // The instance is given the real frame count, so the short final block must be
            // accepted.
            EXPECT_EQ(instance->process(in.pointers(), out.pointers(), frames), kResultOk);
            std::copy_n(out.channel(0).begin(), frames, output.begin() + done);
            done += frames;
        }
        // The transport advances by the frames processed, so after all blocks it equals the total
        // of 48077.
        EXPECT_EQ(instance->transport().position(), kFrames);
        return output;
    }

    std::shared_ptr<Module> module;
};

TEST_P(ThirdPartyBundle, DescribesItsFactoryAndClasses)
{
    const auto& info = module->factory().info();
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->vendor.empty());

    const auto& classes = module->factory().classes();
    const auto effect = module->factory().firstAudioEffect();
    ASSERT_TRUE(effect.has_value());
    EXPECT_EQ(effect->name, GetParam().bundle);
    // Both kinds of class description must be available for the effect class.
    EXPECT_TRUE(effect->hasClassInfo && effect->hasClassInfo2);
    EXPECT_NE(effect->subCategories.find("Fx"), std::string::npos);
    EXPECT_FALSE(effect->sdkVersion.empty());

    std::set<std::string> ids;
    for (const auto& c : classes)
    {
        // Each class id renders as 32 characters, and findClass must map that text back to the
        // same class index.
        EXPECT_EQ(c.cid.toString().size(), 32u);
        EXPECT_EQ(module->factory().findClass(c.cid.toString())->index, c.index);
        ids.insert(c.cid.toString());
    }
    // A duplicate id would shrink the set below the class count.
    EXPECT_EQ(ids.size(), classes.size()) << "class ids are distinct";
}

TEST_P(ThirdPartyBundle, ComesUpAsConnectedComponentAndController)
{
    auto instance = PluginInstance::create(module);
    // The instance must hold a separate controller, have connected it to the component, and have
    // passed the component state to it.
    EXPECT_FALSE(instance->isSingleComponent());
    ASSERT_NE(instance->controller(), nullptr);
    EXPECT_TRUE(instance->connected());
    EXPECT_EQ(instance->creationResults().componentStateTransfer, kResultOk);
    EXPECT_TRUE(instance->isBusActive(kAudio, kInput, 0));
    EXPECT_TRUE(instance->isBusActive(kAudio, kOutput, 0));
    EXPECT_GE(instance->channelCount(kOutput, 0), 1);
    EXPECT_EQ(instance->busArrangement(kOutput, 0), SpeakerArr::kMono);
}

TEST_P(ThirdPartyBundle, ListsParametersWithWorkingConversions)
{
    auto instance = PluginInstance::create(module);
    const auto parameters = instance->parameters();
    ASSERT_FALSE(parameters.empty());

    std::set<ParamID> ids;
    for (const auto& p : parameters)
    {
        SCOPED_TRACE(p.title);
        ids.insert(p.id);
        EXPECT_FALSE(p.title.empty());
        EXPECT_GE(p.defaultNormalizedValue, 0.0);
        EXPECT_LE(p.defaultNormalizedValue, 1.0);
        EXPECT_TRUE(instance->valueText(p.id, p.defaultNormalizedValue).has_value());
        EXPECT_EQ(instance->findParameter(p.title)->id, p.id);
        // Lookup also accepts the parameter id written as decimal text.
        EXPECT_EQ(instance->findParameter(std::to_string(p.id))->id, p.id);
        // The round trip is checked only for continuous, writable, non-list parameters, where
        // normalized to plain and back must return 0.3 within 1e-6.
        if (p.stepCount == 0 && !p.hasFlag(ParameterInfo::kIsReadOnly) && !p.hasFlag(ParameterInfo::kIsList))
        {
            const double plain = instance->normalizedToPlain(p.id, 0.3);
            EXPECT_NEAR(instance->plainToNormalized(p.id, plain), 0.3, 1e-6);
        }
    }
    EXPECT_EQ(ids.size(), parameters.size()) << "parameter ids are distinct";
    EXPECT_FALSE(instance->findParameter("no such parameter").has_value());
}

TEST_P(ThirdPartyBundle, RendersASineIntoSoundAudioThatTheParameterChanges)
{
    const std::vector<float> input = sine(kFrames);
    // Two fresh instances render the same input, one untouched and one with the case's setting.
    const std::vector<float> plain = render(false);
    const std::vector<float> changed = render(true);

    for (const auto* output : {&plain, &changed})
    {
        EXPECT_TRUE(std::all_of(output->begin(), output->end(), [](float x) { return std::isfinite(x); }));
        // An RMS above -60 dB rules out silence; the 0.5-amplitude input sine itself is about -9
        // dB RMS.
        EXPECT_GT(20.0 * std::log10(rms(*output)), -60.0) << "not silent";
    }
    double difference = 0.0;
    double fromInput = 0.0;
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        // Peak absolute differences: the one against the untouched render shows the setting took
        // effect, and the one against the input shows the plug-in changed the signal.
        difference = std::max(difference, static_cast<double>(std::fabs(changed[i] - plain[i])));
        fromInput = std::max(fromInput, static_cast<double>(std::fabs(changed[i] - input[i])));
    }
    EXPECT_GT(difference, 1e-3) << "the setting reached the processor";
    EXPECT_GT(fromInput, 1e-3) << "the plug-in did something to the sine";
}

TEST_P(ThirdPartyBundle, StateSurvivesSaveAndRestore)
{
    auto original = makeInstance();
    const auto [id, value] = caseSetting(*original);
    ASSERT_EQ(original->setParameter(id, value), kResultOk);
    ASSERT_EQ(original->activate(), kResultOk);
    AudioBuffers in(2, kBlock);
    AudioBuffers out(2, kBlock);
    // Processing one block delivers the queued setting to the component before the state is saved.
    ASSERT_EQ(original->process(in.pointers(), out.pointers(), kBlock), kResultOk);

    const PluginState saved = original->saveState();
    EXPECT_FALSE(saved.component.empty());
    // Saving must give the same bytes each time, so states can be compared with ==.
    EXPECT_EQ(original->saveState(), saved) << "a second save equals the first";

    auto restored = PluginInstance::create(module);
    const PluginState fresh = restored->saveState();
    // A fresh instance's default state must differ; otherwise the restore check below would pass
    // without proving anything.
    EXPECT_NE(fresh, saved) << "the setting is part of the state";
    ASSERT_EQ(restored->restoreState(saved), kResultOk);
    EXPECT_EQ(restored->saveState(), saved);
    // restoreState must also update the controller, so its normalized value for the parameter
    // matches the one that was set.
    EXPECT_NEAR(restored->normalizedValue(id), value, 1e-6) << "the controller followed the component state";
}

TEST_P(ThirdPartyBundle, ProcessingAllocatesNothing)
{
    auto instance = makeInstance();
    ASSERT_EQ(instance->activate(), kResultOk);
    AudioBuffers in(2, kBlock);
    AudioBuffers out(2, kBlock);
    const auto [id, value] = caseSetting(*instance);
    // The first process call is left out of the count, so any one-off allocation by the plug-in
    // happens here.
    ASSERT_EQ(instance->process(in.pointers(), out.pointers(), kBlock), kResultOk); // warm up

    // Allocations are counted from here on; everything in the loop, including adding changes, must
    // leave the count unchanged.
    const std::size_t before = testsupport::AllocationCounter::count();
    for (int block = 0; block < 20; ++block)
    {
        // Each block carries two points for one parameter: an offset of block*7 mod 256 (block 3
        // gets 21) and a fixed point at 255.
        instance->inputChanges().add(id, block * 7 % kBlock, value);
        instance->inputChanges().add(id, kBlock - 1, value);
        instance->process(in.pointers(), out.pointers(), kBlock);
    }
    EXPECT_EQ(testsupport::AllocationCounter::count(), before);
}

TEST_P(ThirdPartyBundle, OffersAnEditorThatAHostCanProbeAndDrop)
{
    auto instance = PluginInstance::create(module);
    auto view = instance->createEditor();
    ASSERT_NE(view, nullptr);
    // The editor must accept X11 embedding and report a positive size without ever being attached.
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultOk);
    const auto size = view->size();
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(size->getWidth(), 0);
    EXPECT_GT(size->getHeight(), 0);
    view.reset(); // released without ever being attached, as hosts do with probe views
}

TEST_P(ThirdPartyBundle, TearDownReleasesTheHostObjects)
{
    auto instance = PluginInstance::create(module);
    // share adds a reference, so after the instance is gone the count is 1 only if the plug-in
    // released every reference it took.
    const ComPtr<ComponentHandler> handler = ComPtr<ComponentHandler>::share(&instance->componentHandler());
    instance.reset();
    EXPECT_EQ(handler->referenceCount(), 1u) << "the plug-in kept the component handler";
    // The module (and with it every reference to the host context) goes at the end of the test;
    // LeakSanitizer checks the rest when the program ends.
}

// Test names use the bundle name instead of an index.
INSTANTIATE_TEST_SUITE_P(Zam, ThirdPartyBundle, ::testing::ValuesIn(kBundles),
                         [](const auto& testCase) { return std::string(testCase.param.bundle); });

// ---- The host's own rules, checked on one real plug-in -------------------------------------------

class HostRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Module::find throws if the bundle is missing, and gtest reports that exception from
        // SetUp as a failure.
        module = Module::find("ZamTube");
        instance = PluginInstance::create(module);
    }

    std::shared_ptr<Module> module;
    std::unique_ptr<PluginInstance> instance;
    // One channel only, unlike the two-channel buffers used elsewhere.
    AudioBuffers in{1, kBlock};
    AudioBuffers out{1, kBlock};
};

TEST_F(HostRules, ProcessingNeedsSetupAndActivationInThatOrder)
{
    // Before setupProcessing, both process and setActive(true) answer kNotInitialized.
    EXPECT_EQ(instance->process(in.pointers(), out.pointers(), kBlock), kNotInitialized);
    EXPECT_EQ(instance->setActive(true), kNotInitialized) << "no setup yet";
    ASSERT_EQ(instance->setupProcessing(kRate, kBlock), kResultOk);
    ASSERT_EQ(instance->activate(), kResultOk);
    EXPECT_TRUE(instance->isProcessing());
    // While active, changing the setup and activating buses are refused with kResultFalse.
    EXPECT_EQ(instance->setupProcessing(kRate, kBlock), kResultFalse) << "not while active";
    EXPECT_EQ(instance->activateBus(kAudio, kInput, 0, false), kResultFalse) << "not while active";
    instance->deactivate();
    EXPECT_FALSE(instance->isActive());
    // A block size of zero or a rate of zero is invalid even while inactive.
    EXPECT_EQ(instance->setupProcessing(kRate, 0), kInvalidArgument);
    EXPECT_EQ(instance->setupProcessing(0.0, kBlock), kInvalidArgument);
}

TEST_F(HostRules, OddBlocksEmptyBlocksAndMissingChannelsAreFine)
{
    ASSERT_EQ(instance->setupProcessing(kRate, kBlock), kResultOk);
    ASSERT_EQ(instance->activate(), kResultOk);
    // Every frame count from 0 up to the 256 given at setup is accepted.
    for (int32 frames : {0, 1, 7, kBlock - 1, kBlock})
        EXPECT_EQ(instance->process(in.pointers(), out.pointers(), frames), kResultOk) << frames;
    // One frame over the setup maximum, or a negative count, is refused.
    EXPECT_EQ(instance->process(in.pointers(), out.pointers(), kBlock + 1), kInvalidArgument);
    EXPECT_EQ(instance->process(in.pointers(), out.pointers(), -1), kInvalidArgument);
    EXPECT_EQ(instance->process({}, {}, kBlock), kResultOk) << "silence in, scratch out";

    // Parameter changes ride with one block and are gone afterwards.
    ASSERT_EQ(instance->setParameter(3, 0.5), kResultOk);
    // setParameter only queues the change in inputChanges; the list goes out with this block's
    // process data and is empty afterwards.
    EXPECT_EQ(instance->inputChanges().getParameterCount(), 1);
    EXPECT_EQ(instance->process(in.pointers(), out.pointers(), kBlock), kResultOk);
    EXPECT_EQ(instance->inputChanges().getParameterCount(), 0);
    // The last process data points at the host's own list object.
    EXPECT_EQ(instance->lastProcessData().inputParameterChanges, &instance->inputChanges());
    EXPECT_NE(instance->lastProcessData().processContext, nullptr);
}

TEST_F(HostRules, NanInputDoesNotBringTheHostDown)
{
    ASSERT_EQ(instance->setupProcessing(kRate, kBlock), kResultOk);
    ASSERT_EQ(instance->activate(), kResultOk);
    // Every input sample is NaN; only the result code is checked, not the output.
    in.fill(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(instance->process(in.pointers(), out.pointers(), kBlock), kResultOk);
}

TEST_F(HostRules, StateCallsPassThePlugInsAnswers)
{
    std::vector<std::uint8_t> bytes;
    // Each state call returns the plug-in's own result, and the same bytes go back to both the
    // component and the controller.
    EXPECT_EQ(instance->getComponentState(bytes), kResultOk);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(instance->setComponentState(bytes), kResultOk);
    EXPECT_EQ(instance->setControllerComponentState(bytes), kResultOk);
}

// ---- Loading failures ----------------------------------------------------------------------------

class LoadFailures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the string's own buffer is passed to it and
        // then kept as the root.
        std::string pattern = (std::filesystem::temp_directory_path() / "vst3host-load-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    // Removes every bundle and link the test created.
    void TearDown() override { std::filesystem::remove_all(root); }

    /** A bundle whose library is `target` (a link) or, without a target, a text file. */
    std::filesystem::path makeBundle(const std::string& name, const std::filesystem::path& target = {})
    {
        const auto bundle = root / (name + ".vst3");
        // libraryPath gives the place the loader looks inside a bundle, so the fake library is put
        // exactly there.
        const auto library = BundleLocator::libraryPath(bundle);
        std::filesystem::create_directories(library.parent_path());
        if (target.empty())
            std::ofstream(library) << "not a library";
        else
            std::filesystem::create_symlink(target, library);
        return bundle;
    }

    // Passes only if action throws a HostError whose message contains part. No throw is reported
    // as a failure, and any other exception type propagates to gtest.
    static void expectHostError(const std::function<void()>& action, const std::string& part)
    {
        try
        {
            action();
            ADD_FAILURE() << "no error";
        }
        catch (const HostError& e)
        {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }

    std::filesystem::path root;
};

TEST_F(LoadFailures, EachFailureIsOneClearError)
{
    // Each loading step fails with its own message: unknown name, missing bundle directory,
    // unloadable file, and a library without the module entry.
    expectHostError([] { Module::find("NoSuchBundleAnywhere"); }, "'NoSuchBundleAnywhere' not found");
    expectHostError([&] { Module::load(root / "Missing.vst3"); }, "no VST 3 bundle");
    expectHostError([&] { Module::load(makeBundle("Garbage")); }, "cannot load");
    // A real shared library that is no VST 3 module.
    const std::filesystem::path plainLibrary = "/lib/x86_64-linux-gnu/libz.so.1";
    ASSERT_TRUE(std::filesystem::exists(plainLibrary));
    expectHostError([&] { Module::load(makeBundle("Plain", plainLibrary)); }, "no ModuleEntry");
}

TEST_F(LoadFailures, AControllerClassIsNoComponent)
{
    auto module = Module::find("ZamTube");
    // An index with no class behind it is refused with a message naming the index.
    expectHostError([&] { PluginInstance::create(module, 99); }, "no class with index 99");
    int controllers = 0;
    for (const auto& c : module->factory().classes())
        if (c.category == ClassDescription::kControllerCategory)
        {
            ++controllers;
            expectHostError([&] { PluginInstance::create(module, c); }, "cannot create the component");
        }
    // When no controller class was there to check, the test is skipped rather than passed.
    if (controllers == 0)
        GTEST_SKIP() << "the bundle has no controller class of its own: nothing to refuse";
}

} // namespace
} // namespace vst3host
