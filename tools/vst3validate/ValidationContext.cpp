/*
 * Holds the shared work the check groups call. This covers running one check with timing and
 * exception capture, and creating instances that are set up and active. It also provides static
 * helpers for channel counts, parameter selection, test signals, block-wise rendering and scanning
 * rendered audio. Results go to a ValidationReport held by reference, so the report must outlive
 * the context. The random generator is seeded once and shared by all checks, so the values each
 * check draws depend on the order in which checks run.
 */
#include "ValidationContext.h"

#include "HostError.h"
#include "ResultName.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

// The generator is seeded from the same value that is stored, so a printed seed reproduces the
// run's random choices.
ValidationContext::ValidationContext(std::shared_ptr<Module> module, ClassDescription description,
                                     const ValidationOptions& options, std::uint64_t seed,
                                     ValidationReport& report)
    : m_module(std::move(module)), m_description(std::move(description)), m_options(options), m_seed(seed),
      m_random(seed), m_report(report)
{
}

void ValidationContext::check(const std::string& name, const std::string& purpose,
                              const std::function<void(CheckOutcome&)>& body)
{
    CheckOutcome outcome;
    // The clock starts before the body and is read after the catch blocks, so a check that throws
    // is still timed.
    const auto start = std::chrono::steady_clock::now();
    try
    {
        body(outcome);
    }
    catch (const std::exception& e)
    {
        // An exception fails this check instead of ending the run; the failure is added to the
        // outcome the body was already filling.
        outcome.fail(std::string("stopped: ") + e.what());
    }
    catch (...)
    {
        outcome.fail("stopped by an unknown exception");
    }
    CheckResult result;
    result.name = name;
    result.purpose = purpose;
    result.status = outcome.status();
    result.evidence = outcome.evidence();
    result.plots = outcome.plots();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m_report.add(std::move(result));
}

std::unique_ptr<PluginInstance> ValidationContext::createInstance() const
{
    return PluginInstance::create(m_module, m_description);
}

std::unique_ptr<PluginInstance> ValidationContext::activeInstance(double rate, int maxBlock) const
{
    // Setup must come before activation. Either refusal throws HostError naming the plug-in's
    // answer, and check turns that into a failure.
    auto instance = createInstance();
    tresult result = instance->setupProcessing(rate, maxBlock);
    if (result != kResultOk)
        throw HostError("setupProcessing(" + number(rate) + " Hz, " + std::to_string(maxBlock) +
                        ") answered " + resultName(result));
    result = instance->activate();
    if (result != kResultOk)
        throw HostError("setActive(true)/setProcessing(true) answered " + resultName(result));
    return instance;
}

int ValidationContext::channels(const PluginInstance& instance, BusDirection direction)
{
    int total = 0;
    const int32 count = instance.busCount(kAudio, direction);
    for (int32 i = 0; i < count; ++i)
        if (instance.isBusActive(kAudio, direction, i))
            total += std::max(0, static_cast<int>(instance.channelCount(direction, i)));
    return total;
}

std::vector<ParameterDescription> ValidationContext::writableParameters(const PluginInstance& instance,
                                                                        bool withSpecial)
{
    std::vector<ParameterDescription> result;
    for (auto& p : instance.parameters())
    {
        // Read-only parameters are always excluded; withSpecial decides only about the bypass and
        // program-change ones.
        if (p.hasFlag(ParameterInfo::kIsReadOnly))
            continue;
        if (!withSpecial &&
            (p.hasFlag(ParameterInfo::kIsBypass) || p.hasFlag(ParameterInfo::kIsProgramChange)))
            continue;
        result.push_back(p);
    }
    return result;
}

Audio ValidationContext::signal(int channels, int frames, double rate)
{
    // A negative channel count gives no channels, and every channel holds frames zeroed samples
    // before filling.
    Audio audio(static_cast<std::size_t>(std::max(channels, 0)),
                std::vector<float>(static_cast<std::size_t>(frames)));
    for (std::size_t c = 0; c < audio.size(); ++c)
    {
        // Each channel index detunes by 1% and 1.3%: channel 1 gets 444.4 Hz and 3143 Hz, which
        // keeps the channels distinct. The sum never exceeds 0.31 in magnitude, where 0.25 is
        // about -12 dBFS.
        const double f1 = 440.0 * (1.0 + 0.01 * static_cast<double>(c));
        const double f2 = 3100.0 * (1.0 + 0.013 * static_cast<double>(c));
        for (int i = 0; i < frames; ++i)
        {
            const double t = i / rate;
            audio[c][static_cast<std::size_t>(i)] =
                static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * f1 * t) +
                                   0.06 * std::sin(2.0 * std::numbers::pi * f2 * t));
        }
    }
    return audio;
}

Audio ValidationContext::silence(int channels, int frames)
{
    return Audio(static_cast<std::size_t>(std::max(channels, 0)),
                 std::vector<float>(static_cast<std::size_t>(frames)));
}

ValidationContext::Render ValidationContext::render(PluginInstance& instance, const Audio& input,
                                                    int blockSize, const ChangesForBlock& changes,
                                                    const std::vector<int>& sizes)
{
    const int inChannels = channels(instance, kInput);
    const int outChannels = channels(instance, kOutput);
    // The frame count comes from the first input channel; empty input renders nothing and returns
    // an empty output for each channel.
    const int frames = input.empty() ? 0 : static_cast<int>(input[0].size());
    const int maxBlock = instance.processSetup().maxSamplesPerBlock;

    Render render;
    render.output.assign(static_cast<std::size_t>(outChannels),
                         std::vector<float>(static_cast<std::size_t>(frames)));
    // Buffers are sized to the set-up maxSamplesPerBlock, and the clamp below keeps every block
    // within it.
    AudioBuffers in(static_cast<std::size_t>(inChannels), static_cast<std::size_t>(maxBlock));
    AudioBuffers out(static_cast<std::size_t>(outChannels), static_cast<std::size_t>(maxBlock));
    int block = 0;
    for (int done = 0; done < frames; ++block)
    {
        // Sizes cycle by block index, then each is clamped to 1..maxBlock and cut to what remains.
        // Example: sizes {100, 700}, maxBlock 512 and 1000 frames give blocks of 100, 512, 100 and
        // 288.
        int size = sizes.empty() ? blockSize : sizes[static_cast<std::size_t>(block) % sizes.size()];
        size = std::clamp(size, 1, maxBlock);
        const int n = std::min(size, frames - done);
        for (int c = 0; c < inChannels; ++c)
        {
            // Input channels wrap around, so a plug-in with more input channels than the input has
            // gets the same channels repeated.
            const auto& source = input[static_cast<std::size_t>(c) % input.size()];
            std::copy_n(source.begin() + done, n, in.channel(static_cast<std::size_t>(c)).begin());
        }
        // Sentinel: a plug-in that forgets to write its output shows as NaN.
        out.fill(std::numeric_limits<float>::quiet_NaN());
        ParameterChanges& list = instance.inputChanges();
        // The callback gets the block index and the block's actual frame count, so a shortened
        // final block is reported with its true size.
        if (changes)
            changes(block, n, list);
        const tresult result = instance.process(in.pointers(), out.pointers(), n);
        if (result != kResultOk)
        {
            // Thanks to the post-increment, only the first failing block sets firstFailure; output
            // of failing blocks is still copied.
            if (render.failedBlocks++ == 0)
                render.firstFailure = result;
        }
        for (int c = 0; c < outChannels; ++c)
            std::copy_n(out.channel(static_cast<std::size_t>(c)).begin(), n,
                        render.output[static_cast<std::size_t>(c)].begin() + done);
        done += n;
    }
    return render;
}

// Scans channel by channel, so a bad sample in channel 0 is reported before an earlier frame in
// channel 1; frameOffset only shifts the reported frame number.
std::optional<std::string> ValidationContext::firstNonFinite(const Audio& audio, std::int64_t frameOffset)
{
    for (std::size_t c = 0; c < audio.size(); ++c)
        for (std::size_t i = 0; i < audio[c].size(); ++i)
            if (!std::isfinite(audio[c][i]))
                return "output channel " + std::to_string(c) + " frame " +
                       std::to_string(frameOffset + static_cast<std::int64_t>(i)) + " is " +
                       number(audio[c][i]);
    return std::nullopt;
}

std::optional<std::string> ValidationContext::firstSubnormal(const Audio& audio, std::int64_t frameOffset)
{
    for (std::size_t c = 0; c < audio.size(); ++c)
        for (std::size_t i = 0; i < audio[c].size(); ++i)
            if (std::fpclassify(audio[c][i]) == FP_SUBNORMAL)
                return "output channel " + std::to_string(c) + " frame " +
                       std::to_string(frameOffset + static_cast<std::int64_t>(i)) + " is subnormal (" +
                       number(audio[c][i]) + ")";
    return std::nullopt;
}

std::optional<std::string> ValidationContext::firstDifference(const Audio& a, const Audio& b,
                                                              double tolerance)
{
    if (a.size() != b.size())
        return std::to_string(a.size()) + " channels against " + std::to_string(b.size());
    for (std::size_t c = 0; c < a.size(); ++c)
    {
        // A channel-count mismatch is reported before any sample is compared, and frames past the
        // shorter channel are ignored.
        const std::size_t n = std::min(a[c].size(), b[c].size());
        for (std::size_t i = 0; i < n; ++i)
        {
            const float x = a[c][i];
            const float y = b[c][i];
            // Two NaNs count as the same sample, because the tolerance test alone would call
            // matching NaN output different.
            const bool same =
                (std::isnan(x) && std::isnan(y)) || std::fabs(static_cast<double>(x) - y) <= tolerance;
            if (!same)
                return "channel " + std::to_string(c) + " frame " + std::to_string(i) + ": " + number(x) +
                       " against " + number(y);
        }
    }
    return std::nullopt;
}

double ValidationContext::peak(const Audio& audio)
{
    // Starts at 0, so empty or silent audio has a peak of 0.
    double result = 0.0;
    for (const auto& channel : audio)
        for (float x : channel)
            result = std::max(result, static_cast<double>(std::fabs(x)));
    return result;
}

std::string ValidationContext::number(double value)
{
    char text[48];
    // Nine significant digits are enough to tell any two distinct floats apart in the text.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace vst3validate
