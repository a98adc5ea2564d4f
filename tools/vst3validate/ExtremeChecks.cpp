/*
 * Plays each writable parameter at chosen values through an active plug-in instance, with silence,
 * a sine and noise as input, and fails when the output is not finite, holds subnormal numbers, or
 * stays above -60 dBFS once latency, the reported tail and a grace period have passed.
 * ExtremeChecks::run builds three plans of probes (range ends and default, one step in from each
 * end, every list entry) and registers one check per plan. Each check creates one ProbePlayer on
 * first use, shares it with the other checks, and hands it to playPlan. playPlan tries every value
 * with every baseline and input through ProbePlayer::play, which re-activates the instance,
 * renders the held input and then silence, and scans the joined output with firstBad. After a
 * finding the player gets a fresh instance and the rest of that value's plays are skipped; slow
 * settling is gathered into one warning.
 */
#include "ExtremeChecks.h"

#include "ValidationContext.h"

#include "HostError.h"
#include "ResultName.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

constexpr int kHoldFrames = 9600;   // 200 ms with the value set: smoothing settles long before
constexpr int kGraceFrames = 24000; // 500 ms after the input stops, latency and reported tail
constexpr int kQuietFrames = 2400;  // then 50 ms that must be silent
constexpr int kSettleFrames = 4800; // settling longer than this past the reported tail is a warning
// Louder than this once the tail is over is a cut a listener hears when a host stops calling process
// after the reported tail (-60 dBFS); a slowly settling DC residue below it is not.
constexpr double kSilence = 1e-3;
// Both the reported tail and the latency are compared with this; if either is above it, or the
// tail is infinite, play renders only grace and quiet frames and turns the silence test off.
constexpr uint32 kLongestTail = 10 * 48000; // longer tails (and infinite ones) are not waited for

// The three signals each value is played with; kInputs fixes the order in which playPlan tries
// them.
enum class Input
{
    Silence,
    Sine,
    Noise
};

constexpr Input kInputs[] = {Input::Silence, Input::Sine, Input::Noise};

const char* inputName(Input input)
{
    switch (input)
    {
    case Input::Silence:
        return "silence";
    case Input::Sine:
        return "a sine";
    case Input::Noise:
        return "full-scale noise";
    }
    return "?";
}

// Starts from V::silence's buffer and overwrites it for Sine (the same 0.5-amplitude 440 Hz wave
// on every channel) or Noise (uniform values in [-1, 1) from one generator, so channels differ).
// The same seed gives the same noise on every call.
Audio inputFor(Input kind, int channels, std::uint64_t seed)
{
    Audio audio = V::silence(channels, kHoldFrames);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> full(-1.0f, 1.0f);
    for (std::size_t c = 0; c < audio.size(); ++c)
        for (int i = 0; i < kHoldFrames; ++i)
        {
            float& x = audio[c][static_cast<std::size_t>(i)];
            if (kind == Input::Sine)
                x = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / V::kRate));
            else if (kind == Input::Noise)
                x = full(random);
        }
    return audio;
}

/** A value to play and how to name it. */
struct Probe
{
    ParamValue value;
    std::string what;
};

// One parameter and its probes, kept in the order addProbe received them.
struct Plan
{
    ParameterDescription parameter;
    std::vector<Probe> probes;
};

/** Where every other parameter stands while one is probed. */
struct Baseline
{
    std::string name;
    std::vector<std::pair<ParamID, ParamValue>> values;
};

/** The defaults, and when the plug-in has switches, the defaults with every switch turned the other
    way: a power or enable switch that is off by default would otherwise hide every other
    parameter's effect. */
std::vector<Baseline> baselines(const std::vector<ParameterDescription>& params)
{
    Baseline defaults{"the others at their defaults", {}};
    Baseline flipped{"the others at their defaults, switches turned", {}};
    bool anySwitch = false;
    for (const auto& p : params)
    {
        // Program-change parameters are kept out of both baselines, so applying a baseline never
        // sends a program change.
        if (p.hasFlag(ParameterInfo::kIsProgramChange))
            continue;
        defaults.values.emplace_back(p.id, p.defaultNormalizedValue);
        // A switch is any non-bypass parameter with exactly one step. Flipping gives 1.0 for a
        // default of 0.0, and 0.0 for defaults of 1.0 or 0.5, since 0.5 is not below 0.5.
        const bool isSwitch = p.stepCount == 1 && !p.hasFlag(ParameterInfo::kIsBypass);
        anySwitch = anySwitch || isSwitch;
        flipped.values.emplace_back(p.id, isSwitch ? (p.defaultNormalizedValue < 0.5 ? 1.0 : 0.0)
                                                   : p.defaultNormalizedValue);
    }
    // Without any switch the flipped baseline would equal the defaults, so only one is returned
    // and the number of plays is halved.
    if (!anySwitch)
        return {defaults};
    return {defaults, flipped};
}

struct Finding
{
    std::string text;
    int channel = 0;
    std::int64_t frame = 0;
};

/** The first frame that is not finite, subnormal, or (from `quietFrom` on, when not negative)
    louder than silence. Frames are scanned in time order across channels. */
std::optional<Finding> firstBad(const Audio& audio, std::int64_t quietFrom, const std::string& quietReason)
{
    // Every channel is read up to channel 0's length.
    const std::size_t frames = audio.empty() ? 0 : audio[0].size();
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < audio.size(); ++c)
        {
            const float y = audio[c][i];
            const auto at = [&](const std::string& what)
            {
                return Finding{"output channel " + std::to_string(c) + " frame " + std::to_string(i) +
                                   " is " + what,
                               static_cast<int>(c), static_cast<std::int64_t>(i)};
            };
            // The tests run in this order, so a NaN past quietFrom is reported as not finite
            // rather than as not silent. Example: with quietFrom 38464, a value of 0.01 at frame
            // 38464 is reported as not silent, since it is above kSilence.
            if (!std::isfinite(y))
                return at(V::number(y));
            if (std::fpclassify(y) == FP_SUBNORMAL)
                return at("subnormal (" + V::number(y) + ")");
            if (quietFrom >= 0 && static_cast<std::int64_t>(i) >= quietFrom && std::fabs(y) > kSilence)
                return at(V::number(y) + ", not silent (" + quietReason + ")");
        }
    return std::nullopt;
}

/** One active instance that plays values: reset, every other parameter back to its default, the
    value held with the input, then silence through the latency and the reported tail. */
class ProbePlayer
{
public:
    explicit ProbePlayer(ValidationContext& context) : m_context(context) { renew(); }

    /** A fresh instance, after a fault that may have left the old one's state poisoned. */
    void renew()
    {
        // The old instance is destroyed before the context is asked for a new one, so two player
        // instances never exist at once.
        m_instance.reset();
        m_instance = m_context.activeInstance();
        m_inChannels = V::channels(*m_instance, kInput);
    }

    PluginInstance& instance() { return *m_instance; }
    std::int64_t renders() const { return m_renders; }

    // Returns the first finding, or nothing. output is filled only when both renders succeed, with
    // the held part and the silent part joined per channel.
    std::optional<Finding> play(const ParameterDescription& p, ParamValue value, const Baseline& baseline,
                                Input input, Audio& output)
    {
        ++m_renders;
        // Deactivating and then activating before each play gives every play the same reset
        // starting state.
        m_instance->deactivate();
        const tresult activated = m_instance->activate();
        if (activated != kResultOk)
            throw HostError("re-activation answered " + resultName(activated));
        const bool programChange = p.hasFlag(ParameterInfo::kIsProgramChange);
        const auto hold = V::render(*m_instance, inputFor(input, m_inChannels, m_context.seed()), V::kBlock,
                                    [&](int block, int, ParameterChanges& changes)
                                    {
                                        // All changes go at offset 0 of block 0, so the baseline
                                        // and the probed value are in force from the first held
                                        // frame. For a program-change parameter only its own value
                                        // is sent.
                                        if (block != 0)
                                            return;
                                        for (const auto& [id, other] : baseline.values)
                                            if (id != p.id && !programChange)
                                                changes.add(id, 0, other);
                                        changes.add(p.id, 0, value);
                                    });
        if (hold.failedBlocks > 0)
            return Finding{"process answered " + resultName(hold.firstFailure) + " in " +
                               std::to_string(hold.failedBlocks) + " blocks",
                           0, 0};
        // These are read after the held render, so they are the values the plug-in reports with
        // the probed value in force.
        const uint32 latency = m_instance->latencySamples();
        const uint32 tail = m_instance->tailSamples();
        // Example: latency 64 and tail 4800 give 64 + 4800 + 24000 + 2400 = 31264 silent frames.
        // An infinite tail, or one above kLongestTail, gives 0 + 24000 + 2400 = 26400 and no
        // silence test.
        const bool waitForTail = tail != kInfiniteTail && tail <= kLongestTail && latency <= kLongestTail;
        const int quietFrames =
            static_cast<int>(waitForTail ? latency + tail : 0) + kGraceFrames + kQuietFrames;
        const auto rest = V::render(*m_instance, V::silence(m_inChannels, quietFrames), V::kBlock);
        if (rest.failedBlocks > 0)
            return Finding{"process answered " + resultName(rest.firstFailure) + " after the input stopped",
                           0, kHoldFrames};
        // Because the two renders are joined, frame numbers in findings and plots count from the
        // first held frame.
        output = hold.output;
        for (std::size_t c = 0; c < output.size() && c < rest.output.size(); ++c)
            output[c].insert(output[c].end(), rest.output[c].begin(), rest.output[c].end());
        // With the numbers above, quietFrom = 9600 + 64 + 4800 + 24000 = 38464. The output ends at
        // 9600 + 31264 = 40864, so exactly kQuietFrames frames are tested.
        const std::int64_t quietFrom =
            waitForTail ? static_cast<std::int64_t>(kHoldFrames) + latency + tail + kGraceFrames : -1;
        const std::string reason =
            "the input stopped at frame " + std::to_string(kHoldFrames) + "; latency " +
            std::to_string(latency) + " frames, " +
            (tail == kNoTail ? std::string("no tail") : "tail " + std::to_string(tail) + " frames");
        // Both are reset on every play, so settle() and allowed() describe the last play; without
        // a silence test settle stays 0.
        m_settle = 0;
        m_allowed = reason;
        if (quietFrom >= 0)
        {
            // How long past latency and tail the output takes to stay below silence.
            const std::int64_t reportedEnd = kHoldFrames + static_cast<std::int64_t>(latency) + tail;
            // Each channel is scanned from its end backwards and only down to the loudest frame
            // found so far, so lastLoud ends as the latest frame above kSilence across all
            // channels.
            std::int64_t lastLoud = -1;
            for (const auto& channel : output)
                for (std::int64_t i = static_cast<std::int64_t>(channel.size()) - 1; i > lastLoud; --i)
                    if (std::fabs(channel[static_cast<std::size_t>(i)]) > kSilence)
                    {
                        lastLoud = i;
                        break;
                    }
            // Example: reportedEnd = 9600 + 64 + 4800 = 14464; a last loud frame of 20000 gives
            // 20001 - 14464 = 5537, which is above kSettleFrames and counts as slow.
            m_settle = std::max<std::int64_t>(0, lastLoud + 1 - reportedEnd);
        }
        return firstBad(output, quietFrom, reason);
    }

    /** Frames past the input's end, latency and reported tail that the last play took to fall
        silent, and what it was allowed. */
    std::int64_t settle() const { return m_settle; }
    const std::string& allowed() const { return m_allowed; }

private:
    ValidationContext& m_context;
    std::unique_ptr<PluginInstance> m_instance;
    int m_inChannels = 0;
    std::int64_t m_renders = 0;
    std::int64_t m_settle = 0;
    std::string m_allowed;
};

// For each value, every baseline is played with every input, stopping at that value's first
// finding.
void playPlan(ProbePlayer& player, const std::vector<Plan>& plan, const std::vector<Baseline>& settings,
              CheckOutcome& out)
{
    int values = 0;
    int slow = 0;
    std::int64_t slowest = 0;
    std::string slowestCase;
    for (const auto& [p, probes] : plan)
    {
        const std::string who = "parameter " + std::to_string(p.id) + " '" + p.title + "'";
        for (const auto& probe : probes)
        {
            ++values;
            bool failed = false;
            // The value text is asked for only when a line is written, and from whatever instance
            // the player holds at that moment.
            const auto valueName = [&]
            {
                const auto text = player.instance().valueText(p.id, probe.value);
                return who + " at " + V::number(probe.value) + " (" + probe.what +
                       (text ? ", \"" + *text + "\"" : std::string()) + ")";
            };
            for (const auto& baseline : settings)
                for (Input input : kInputs)
                {
                    // This break only leaves the input loop, but every later baseline also breaks
                    // at once, so one finding ends all plays of this value.
                    if (failed)
                        break;
                    Audio output;
                    const auto bad = player.play(p, probe.value, baseline, input, output);
                    if (!bad)
                    {
                        // Only plays without a finding compete for the slowest case and count
                        // toward the warning.
                        if (player.settle() > slowest)
                        {
                            slowest = player.settle();
                            slowestCase = valueName() + " with " + inputName(input) + ", " + baseline.name +
                                          " (" + player.allowed() + ")";
                        }
                        if (player.settle() > kSettleFrames)
                            ++slow;
                        continue;
                    }
                    const std::string line =
                        valueName() + " with " + inputName(input) + ", " + baseline.name + ": " + bad->text;
                    out.fail(line);
                    if (!output.empty())
                        out.plot(AudioPlot::around(line, output, bad->frame, bad->channel));
                    // After a finding the next value starts on a fresh instance, so leftover state
                    // cannot cause findings for later values.
                    player.renew();
                    failed = true; // on to the next value
                }
        }
    }
    // 20 * log10(kSilence) = 20 * -3 = -60 dBFS; the durations are frames converted to
    // milliseconds at V::kRate.
    if (slow > 0)
        out.warn("in " + std::to_string(slow) + " plays the output took more than " +
                 std::to_string(std::lround(kSettleFrames * 1000.0 / V::kRate)) +
                 " ms past the input's end, latency and reported tail "
                 "to fall below " +
                 std::to_string(std::lround(20.0 * std::log10(kSilence))) + " dBFS; the longest, " +
                 std::to_string(std::lround(slowest * 1000.0 / V::kRate)) + " ms: " + slowestCase);
    out.note(std::to_string(plan.size()) + " parameters, " + std::to_string(values) +
             " values, each with silence, a "
             "sine and full-scale noise held " +
             std::to_string(kHoldFrames) + " frames, then silence; " +
             (settings.size() > 1 ? "the others at their defaults, then with their switches turned"
                                  : "the others at their defaults"));
}

// Values are compared exactly, so the first label wins. A default of exactly 0.0 stays "exactly 0"
// and is played once.
void addProbe(std::vector<Probe>& probes, ParamValue value, std::string what)
{
    for (const auto& p : probes)
        if (p.value == value)
            return;
    probes.push_back({value, std::move(what)});
}

} // namespace

void ExtremeChecks::run(ValidationContext& context)
{
    const char* names[] = {"extremes.range-ends", "extremes.steps", "extremes.list-entries"};
    std::vector<ParameterDescription> params;
    {
        // This instance only lists the parameters and is destroyed at the end of the block, before
        // any player instance is created.
        auto probe = context.createInstance();
        if (!probe->controller())
        {
            for (const char* name : names)
                context.check(name, "parameter values with audio",
                              [](CheckOutcome& out) { out.skip("the plug-in has no controller"); });
            return;
        }
        params = V::writableParameters(*probe, true);
    }
    std::vector<Plan> ends;
    std::vector<Plan> steps;
    std::vector<Plan> lists;
    for (const auto& p : params)
    {
        Plan end{p, {}};
        addProbe(end.probes, 0.0, "exactly 0");
        addProbe(end.probes, 1.0, "exactly 1");
        addProbe(end.probes, p.defaultNormalizedValue, "the default");
        ends.push_back(end);
        const int n = p.stepCount;
        // A list with n steps has n + 1 entries at i / n: n = 3 gives 0, 1/3, 2/3 and 1. Lists go
        // into this plan instead of the step plan.
        if (p.hasFlag(ParameterInfo::kIsList) && n > 0)
        {
            Plan list{p, {}};
            for (int i = 0; i <= n; ++i)
                addProbe(list.probes, static_cast<double>(i) / n,
                         "entry " + std::to_string(i + 1) + " of " + std::to_string(n + 1));
            lists.push_back(list);
        }
        else if (n >= 2)
        {
            Plan step{p, {}};
            addProbe(step.probes, 1.0 / n, "one step in from 0, of " + std::to_string(n));
            addProbe(step.probes, static_cast<double>(n - 1) / n,
                     "one step in from 1, of " + std::to_string(n));
            steps.push_back(step);
        }
    }

    const auto settings = baselines(params);
    // Created by the first check whose plan is not empty and shared by all three, so skipped
    // checks never create an instance.
    std::optional<ProbePlayer> player;
    const auto run = [&](const std::vector<Plan>& plan, const char* subject)
    {
        // subject is copied into the check; plan, player, settings and context are used by
        // reference.
        return [&, subject](CheckOutcome& out)
        {
            if (plan.empty())
            {
                out.skip(std::string("no ") + subject);
                return;
            }
            if (!player)
                player.emplace(context);
            playPlan(*player, plan, settings, out);
        };
    };
    const std::string outcome =
        ", with silence, a sine and full-scale noise: finite, no subnormal numbers, silent "
        "500 ms past the input's end, latency and reported tail";
    context.check(names[0], "every parameter at exactly 0, exactly 1 and its default" + outcome,
                  run(ends, "writable parameter"));
    context.check(names[1], "stepped parameters one step in from each end" + outcome,
                  run(steps, "stepped parameter other than a list"));
    context.check(names[2], "list parameters at every entry" + outcome, run(lists, "list parameter"));
}

} // namespace vst3validate
