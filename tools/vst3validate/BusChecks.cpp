/*
 * Defines the two bus checks. The first walks every audio and event bus in both directions and
 * compares getBusCount, getBusInfo and the reported speaker arrangements, where an arrangement's
 * channel count is its number of set bits. The second offers every pair of mono, stereo and
 * three-channel arrangements to the first input and first output bus, checks that accepted ones
 * are reported back exactly and refused ones are not left in force, then hands the plug-in its
 * starting arrangements back.
 */
#include "BusChecks.h"

#include "ValidationContext.h"

#include "ResultName.h"

#include "pluginterfaces/vst/SpeakerArrangement.h"

#include <bit>
#include <vector>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Formats an arrangement as hex bits and channel count; the three-channel candidate 0x07 gives
// "0x7 (3 ch)". The buffer fits 16 hex digits plus the suffix.
std::string arrangementText(SpeakerArrangement arrangement)
{
    char text[40];
    std::snprintf(text, sizeof text, "0x%llx (%d ch)", static_cast<unsigned long long>(arrangement),
                  std::popcount(static_cast<std::uint64_t>(arrangement)));
    return text;
}

// Reads the current arrangement of each audio bus in one direction; a bus whose arrangement cannot
// be read counts as 0, that is no channels.
std::vector<SpeakerArrangement> current(const PluginInstance& instance, BusDirection direction)
{
    std::vector<SpeakerArrangement> result;
    const int32 count = instance.busCount(kAudio, direction);
    for (int32 i = 0; i < count; ++i)
        result.push_back(instance.busArrangement(direction, i).value_or(0));
    return result;
}

} // namespace

void BusChecks::run(ValidationContext& context)
{
    context.check(
        "buses.info", "bus counts and descriptions agree with each other and with the arrangements",
        [&](CheckOutcome& out)
        {
            auto instance = context.createInstance();
            // Four passes: audio input, audio output, event input, event output.
            for (MediaType type : {kAudio, kEvent})
                for (BusDirection direction : {kInput, kOutput})
                {
                    const std::string kind = std::string(type == kAudio ? "audio " : "event ") +
                                             (direction == kInput ? "input" : "output");
                    const int32 count = instance->component()->getBusCount(type, direction);
                    // A negative count or one above 64 records a failure, and the buses of that
                    // kind are not walked.
                    if (!out.expect(count >= 0 && count <= 64,
                                    "getBusCount(" + kind + ") answered " + std::to_string(count)))
                        continue;
                    for (int32 i = 0; i < count; ++i)
                    {
                        BusInfo info{};
                        const tresult result = instance->component()->getBusInfo(type, direction, i, info);
                        const std::string who = kind + " bus " + std::to_string(i);
                        if (!out.expect(result == kResultOk,
                                        "getBusInfo(" + who + ") answered " + resultName(result)))
                            continue;
                        out.expect(info.mediaType == type && info.direction == direction,
                                   "getBusInfo(" + who + ") describes another media type or direction");
                        out.expect(info.busType == kMain || info.busType == kAux,
                                   who + " has bus type " + std::to_string(info.busType));
                        if (info.name[0] == 0)
                            out.warn(who + " has no name");
                        if (type == kAudio)
                        {
                            // Audio buses must also agree with their arrangement: a bus reported
                            // with 2 channels needs an arrangement with exactly 2 bits set.
                            out.expect(info.channelCount > 0,
                                       who + " has " + std::to_string(info.channelCount) + " channels");
                            const auto arrangement = instance->busArrangement(direction, i);
                            // The comparison runs only when getBusArrangement answered, so an
                            // empty optional is never dereferenced.
                            if (out.expect(arrangement.has_value(), "getBusArrangement(" + who + ") refused"))
                                out.expect(std::popcount(static_cast<std::uint64_t>(*arrangement)) ==
                                               info.channelCount,
                                           who + ": getBusInfo gives " + std::to_string(info.channelCount) +
                                               " channels, getBusArrangement " +
                                               arrangementText(*arrangement));
                        }
                    }
                    // Asking for the bus at index count, one past the last, must be refused; this
                    // still runs when the count is 0.
                    BusInfo beyond{};
                    const tresult result = instance->component()->getBusInfo(type, direction, count, beyond);
                    out.expect(result != kResultOk, "getBusInfo(" + kind + " bus " + std::to_string(count) +
                                                        ", one past the last) answered kResultOk");
                }
            // Either an audio or an event output bus is enough; with neither the plug-in fails.
            out.expect(instance->busCount(kAudio, kOutput) > 0 || instance->busCount(kEvent, kOutput) > 0,
                       "the plug-in has no output bus at all");
        });

    context.check(
        "buses.arrangements",
        "accepted arrangements are reported back exactly; refused ones leave the previous in force",
        [&](CheckOutcome& out)
        {
            auto instance = context.createInstance();
            const int32 inputs = instance->busCount(kAudio, kInput);
            const int32 outputs = instance->busCount(kAudio, kOutput);
            // Without an audio output bus there is no first output bus to set, so the check is
            // skipped.
            if (outputs == 0)
            {
                out.skip("no audio output bus");
                return;
            }
            // The starting arrangements of both directions, kept to restore them after the nine
            // trials.
            const std::vector<SpeakerArrangement> original[2] = {current(*instance, kInput),
                                                                 current(*instance, kOutput)};
            // Mono, stereo and a three-channel arrangement; every pair of them is tried, nine
            // requests in all.
            const SpeakerArrangement candidates[] = {SpeakerArr::kMono, SpeakerArr::kStereo,
                                                     0x07 /* L R C */};
            int accepted = 0;
            int refused = 0;
            for (SpeakerArrangement in : candidates)
                for (SpeakerArrangement outArr : candidates)
                {
                    // Read fresh in each trial, since an accepted request changes what is in force
                    // for the next one.
                    const auto before = std::vector<std::vector<SpeakerArrangement>>{
                        current(*instance, kInput), current(*instance, kOutput)};
                    // Only bus 0 of each direction changes; other buses are asked to keep what
                    // they have. With no audio input the input vector stays empty.
                    std::vector<SpeakerArrangement> wantIn = before[0];
                    std::vector<SpeakerArrangement> wantOut = before[1];
                    if (inputs > 0)
                        wantIn[0] = in;
                    wantOut[0] = outArr;
                    const tresult result = instance->setBusArrangements(wantIn, wantOut);
                    const auto afterIn = current(*instance, kInput);
                    const auto afterOut = current(*instance, kOutput);
                    const std::string request = "setBusArrangements(in " +
                                                (inputs > 0 ? arrangementText(in) : "-") + ", out " +
                                                arrangementText(outArr) + ")";
                    if (result == kResultOk)
                    {
                        ++accepted;
                        // An acceptance must be reported back exactly on every bus, not just on
                        // the two that changed.
                        out.expect(afterIn == wantIn && afterOut == wantOut,
                                   request + " answered kResultOk but getBusArrangement reports in " +
                                       (inputs > 0 ? arrangementText(afterIn[0]) : "-") + ", out " +
                                       arrangementText(afterOut[0]));
                        // After an accepted change, each output bus's info must report as many
                        // channels as its new arrangement has bits.
                        for (int32 i = 0; i < outputs; ++i)
                        {
                            BusInfo info{};
                            if (instance->component()->getBusInfo(kAudio, kOutput, i, info) == kResultOk)
                                out.expect(info.channelCount == std::popcount(static_cast<std::uint64_t>(
                                                                    afterOut[static_cast<std::size_t>(i)])),
                                           request + ": output bus " + std::to_string(i) + " info says " +
                                               std::to_string(info.channelCount) + " channels");
                        }
                    }
                    else
                    {
                        ++refused;
                        // A refusal may adapt the buses to the nearest arrangement the plug-in supports; it
                        // must not leave them in something it just refused.
                        const bool unchanged = afterIn == before[0] && afterOut == before[1];
                        // True unless a bus now holds the very arrangement just refused and that
                        // arrangement differs from what it had before. Example: output stereo,
                        // mono refused, output now mono: both tests are false and the check fails;
                        // had the plug-in switched to some other arrangement, it would pass.
                        const bool adaptedToSomethingElse =
                            !(inputs > 0 && afterIn[0] == in && in != before[0][0]) &&
                            !(afterOut[0] == outArr && outArr != before[1][0]);
                        out.expect(unchanged || adaptedToSomethingElse,
                                   request + " answered " + resultName(result) +
                                       " but the refused arrangement is now in force");
                    }
                }
            // Back to what it started with; it must take its own arrangements back.
            const tresult back = instance->setBusArrangements(original[0], original[1]);
            // Failing to take back its own starting arrangements only warns.
            if (back != kResultOk)
                out.warn("setBusArrangements(its own default arrangements) answered " + resultName(back));
            out.note(std::to_string(accepted) + " combinations accepted, " + std::to_string(refused) +
                     " refused");
        });
}

} // namespace vst3validate
