/*
 * Runs the processing group: checks that drive activated instances through process calls with
 * unusual block sizes, empty or partial ProcessData, silence, decaying tails, dense parameter
 * changes, empty parameter queues, events and resets. Most checks feed a signal through V::render
 * and then look for failed calls and for non-finite or subnormal output. render's optional
 * callback gets each block's index, frame count and parameter-change list. rawProcess instead
 * builds ProcessData by hand for the cases render does not express: zero frames, buses without
 * channels, and missing bus arrays or lists. Signal lengths grow with strictness through seconds.
 */
#include "ProcessingChecks.h"

#include "ValidationContext.h"

#include "ResultName.h"

#include <algorithm>
#include <cmath>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

/** A value far from the parameter's default: the other end for a switch or a list. */
ParamValue awayFromDefault(const ParameterDescription& p)
{
    // A discrete parameter jumps to the far end: a default of 0.25 gives 1.0 and a default of 0.5
    // gives 0.0. A continuous one goes to 0.8 or 0.2, inside the range.
    if (p.stepCount > 0)
        return p.defaultNormalizedValue < 0.5 ? 1.0 : 0.0;
    return p.defaultNormalizedValue < 0.5 ? 0.8 : 0.2;
}

/** Bus buffers for a raw process call: every bus with its active channel count and real
    buffers, or with no channels and null pointers. */
struct RawBuses
{
    // Holds one entry per audio bus in this direction, in bus order, ready for ProcessData::inputs
    // or outputs.
    std::vector<AudioBusBuffers> buses;
    // Owns the samples, with one vector per active channel across all buses.
    std::vector<std::vector<float>> storage;
    // Holds the channel pointers of all buses end to end, and each bus points at its own slice.
    std::vector<float*> pointers;

    // The buses point into this object's own vectors, so a copy would still point into the
    // original's storage.
    RawBuses(const PluginInstance& instance, BusDirection direction, int frames, bool withChannels)
    {
        const int32 count = instance.busCount(kAudio, direction);
        // Inactive buses get no storage, and neither does any bus when withChannels is false.
        std::size_t total = 0;
        for (int32 i = 0; i < count; ++i)
            if (withChannels && instance.isBusActive(kAudio, direction, i))
                total += static_cast<std::size_t>(instance.channelCount(direction, i));
        // Each channel holds at least one frame, so even a 0-frame call gets non-null buffers.
        storage.assign(total, std::vector<float>(static_cast<std::size_t>(std::max(frames, 1)), 0.0f));
        // pointers is filled completely before any bus takes an address into it, so it does not
        // reallocate under a bus.
        for (auto& channel : storage)
            pointers.push_back(channel.data());
        std::size_t next = 0;
        for (int32 i = 0; i < count; ++i)
        {
            AudioBusBuffers bus{};
            // An inactive bus, or any bus without channels, stays zeroed with 0 channels and a
            // null buffer array. Two active stereo buses take pointers 0 and 1, then 2 and 3.
            if (withChannels && instance.isBusActive(kAudio, direction, i))
            {
                bus.numChannels = instance.channelCount(direction, i);
                bus.channelBuffers32 = pointers.data() + next;
                next += static_cast<std::size_t>(bus.numChannels);
            }
            buses.push_back(bus);
        }
    }
};

tresult rawProcess(PluginInstance& instance, int frames, bool withChannels, bool withBusArrays,
                   bool withLists)
{
    RawBuses inputs(instance, kInput, frames, withChannels);
    RawBuses outputs(instance, kOutput, frames, withChannels);
    // Only the sample rate is set, and the other context fields stay zero.
    ProcessContext processContext{};
    processContext.sampleRate = instance.processSetup().sampleRate;
    ProcessData data{};
    data.processMode = instance.processSetup().processMode;
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    // Without bus arrays, numInputs and numOutputs stay zero and both arrays stay null, even if
    // the plug-in has buses.
    if (withBusArrays)
    {
        data.numInputs = static_cast<int32>(inputs.buses.size());
        data.numOutputs = static_cast<int32>(outputs.buses.size());
        // An empty bus list gives a null array rather than a pointer to no elements.
        data.inputs = inputs.buses.empty() ? nullptr : inputs.buses.data();
        data.outputs = outputs.buses.empty() ? nullptr : outputs.buses.data();
    }
    // Without lists, process gets no parameter changes, events or process context, so a change
    // queued before the call is not delivered.
    if (withLists)
    {
        data.inputParameterChanges = &instance.inputChanges();
        data.outputParameterChanges = &instance.outputChanges();
        data.inputEvents = &instance.inputEvents();
        data.outputEvents = &instance.outputEvents();
        data.processContext = &processContext;
    }
    const tresult result = instance.processor()->process(data);
    // All four lists are cleared whatever process answered, so nothing queued for this call
    // carries into the next one.
    instance.inputChanges().clear();
    instance.inputEvents().clear();
    instance.outputChanges().clear();
    instance.outputEvents().clear();
    return result;
}

} // namespace

void ProcessingChecks::run(ValidationContext& context)
{
    // This uses integer division: strictness 0 to 2 gives 1 second and 3 to 5 gives 2.
    const int seconds = 1 + context.strictness() / 3;

    context.check(
        "processing.block-sizes",
        "blocks of 1 frame, of the largest size and of a size that changes every block",
        [&](CheckOutcome& out)
        {
            // Activated with a maximum block of 1024, the largest size any case below asks for.
            auto instance = context.activeInstance(V::kRate, 1024);
            const int frames = static_cast<int>(V::kRate) * seconds;
            const Audio input = V::signal(V::channels(*instance, kInput), frames);
            std::uniform_int_distribution<int> size(1, 1024);
            // 257 random sizes from 1 to 1024, drawn from the shared engine.
            std::vector<int> changing(257);
            for (int& n : changing)
                n = size(context.random());
            for (const auto& [name, sizes] :
                 std::vector<std::pair<std::string, std::vector<int>>>{{"1 frame", {1}},
                                                                       {"1024 frames", {1024}},
                                                                       {"changing sizes", changing},
                                                                       {"odd sizes", {7, 1, 1023, 3}}})
            {
                // Single-frame blocks render only 4096 frames, which keeps the number of process
                // calls down, while the other cases use the full signal.
                const int length = name == "1 frame" ? 4096 : frames;
                Audio part = input;
                for (auto& channel : part)
                    channel.resize(static_cast<std::size_t>(length));
                // All four cases render on the same instance, so state left by one case carries
                // into the next.
                const auto render = V::render(*instance, part, 1024, {}, sizes);
                out.expect(render.failedBlocks == 0, "blocks of " + name + ": process answered " +
                                                         resultName(render.firstFailure) + " in " +
                                                         std::to_string(render.failedBlocks) + " blocks");
                if (auto bad = V::firstNonFinite(render.output))
                    out.fail("blocks of " + name + ": " + *bad);
            }
        });

    context.check(
        "processing.empty-blocks", "blocks of 0 frames and calls with the null pointers a host may give",
        [&](CheckOutcome& out)
        {
            auto instance = context.activeInstance();
            const auto params = V::writableParameters(*instance);
            // Each case sets the frame count and which parts of ProcessData are present.
            struct Case
            {
                const char* what;
                int frames;
                bool channels, busArrays, lists;
            };
            const Case cases[] = {
                {"0 frames with buffers and lists", 0, true, true, true},
                {"0 frames, buses without channels (a parameter flush)", 0, false, true, true},
                {"0 frames, no bus arrays", 0, false, false, true},
                {"512 frames, no parameter changes, events or process context", V::kBlock, true, true, false},
            };
            for (const Case& c : cases)
            {
                // A change is queued before each case, so whenever lists are present even a
                // 0-frame call carries a parameter change, and rawProcess clears it afterwards
                // either way.
                if (!params.empty())
                    instance->inputChanges().add(params[0].id, 0, awayFromDefault(params[0]));
                const tresult result = rawProcess(*instance, c.frames, c.channels, c.busArrays, c.lists);
                // Any of these three answers passes, and any other answer fails.
                out.expect(result == kResultOk || result == kResultFalse || result == kNotImplemented,
                           "process(" + std::string(c.what) + ") answered " + resultName(result));
            }
            // Still sound afterwards.
            const auto render =
                V::render(*instance, V::signal(V::channels(*instance, kInput), 4 * V::kBlock), V::kBlock);
            // This render after the unusual calls shows whether the instance can still process
            // normally.
            out.expect(render.failedBlocks == 0,
                       "process after the empty blocks answered " + resultName(render.firstFailure));
            if (auto bad = V::firstNonFinite(render.output))
                out.fail("after the empty blocks: " + *bad);
        });

    context.check("processing.silence", "silence in gives finite output without subnormal numbers",
                  [&](CheckOutcome& out)
                  {
                      auto instance = context.activeInstance();
                      // seconds times kRate frames: for strictness 4 that is twice kRate.
                      const int frames = static_cast<int>(V::kRate) * seconds;
                      const auto render =
                          V::render(*instance, V::silence(V::channels(*instance, kInput), frames), V::kBlock);
                      out.expect(render.failedBlocks == 0,
                                 "process answered " + resultName(render.firstFailure));
                      if (auto bad = V::firstNonFinite(render.output))
                          out.fail(*bad);
                      // Subnormal output fails here, whereas in the decay check it only warns.
                      if (auto bad = V::firstSubnormal(render.output))
                          out.fail("from silence: " + *bad);
                      const double peak = V::peak(render.output);
                      // Output that peaks above 1e-4 from silent input is only a warning.
                      if (peak > 1e-4)
                          out.warn("silence in gives output with peak " + V::number(peak));
                  });

    context.check("processing.decay", "after a signal stops, the output decays without subnormal numbers",
                  [&](CheckOutcome& out)
                  {
                      auto instance = context.activeInstance();
                      const int channels = V::channels(*instance, kInput);
                      // Half of kRate frames of signal is followed by 2 × seconds × kRate frames
                      // of silence, and the zeroing below makes the signal stop at signalFrames.
                      const int signalFrames = static_cast<int>(V::kRate) / 2;
                      const int silentFrames = static_cast<int>(V::kRate) * 2 * seconds;
                      Audio input = V::signal(channels, signalFrames + silentFrames);
                      for (auto& channel : input)
                          std::fill(channel.begin() + signalFrames, channel.end(), 0.0f);
                      const auto render = V::render(*instance, input, V::kBlock);
                      if (auto bad = V::firstNonFinite(render.output))
                          out.fail(*bad);
                      // The tail drops the first signalFrames frames, so subnormals are sought
                      // only after the signal has stopped.
                      Audio tail = render.output;
                      for (auto& channel : tail)
                          channel.erase(channel.begin(), channel.begin() + signalFrames);
                      if (auto bad = V::firstSubnormal(tail, signalFrames))
                          out.warn("in the decay: " + *bad +
                                   " (subnormal arithmetic is slow on many processors)");
                  });

    context.check(
        "processing.parameter-points", "a block with changes of every parameter at many offsets and points",
        [&](CheckOutcome& out)
        {
            auto instance = context.activeInstance();
            const auto params = V::writableParameters(*instance, true);
            if (params.empty())
            {
                out.skip("no writable parameter");
                return;
            }
            std::uniform_real_distribution<double> any(0.0, 1.0);
            auto& random = context.random();
            // 8 blocks per strictness step, so 24 blocks at strictness 3.
            const int blocks = 8 * context.strictness();
            const auto render = V::render(
                *instance, V::signal(V::channels(*instance, kInput), blocks * V::kBlock), V::kBlock,
                [&](int, int frames, ParameterChanges& changes)
                {
                    for (const auto& p : params)
                    {
                        // Bypass and program-change parameters are left out, so only ordinary
                        // parameters receive the random points.
                        if (p.hasFlag(ParameterInfo::kIsBypass) || p.hasFlag(ParameterInfo::kIsProgramChange))
                            continue;
                        // For a block of 512 frames the offsets are 0, 1, 170, 256, 510 and 511.
                        // For a single-frame block, std::max turns frames - 2 = -1 into 0.
                        for (int offset : {0, 1, frames / 3, frames / 2, frames - 2, frames - 1})
                            changes.add(p.id, std::max(offset, 0), any(random));
                    }
                });
            out.expect(render.failedBlocks == 0, "process answered " + resultName(render.firstFailure) +
                                                     " in " + std::to_string(render.failedBlocks) +
                                                     " blocks");
            if (auto bad = V::firstNonFinite(render.output))
                out.fail(*bad);
        });

    context.check(
        "processing.empty-queue", "an empty parameter queue among full ones loses none of the other changes",
        [&](CheckOutcome& out)
        {
            // A throwaway instance used only to list the writable parameters, released before any
            // run.
            auto probe = context.createInstance();
            const auto params = V::writableParameters(*probe);
            probe.reset();
            if (params.size() < 2)
            {
                out.skip("needs two writable parameters, has " + std::to_string(params.size()));
                return;
            }
            const int blocks = 24;
            // position: where the empty queue goes among the full ones (-1: none)
            auto run = [&](int position, bool changesAtAll)
            {
                // Each run asks the context for its own active instance instead of reusing one
                // between runs.
                auto instance = context.activeInstance();
                const Audio input = V::signal(V::channels(*instance, kInput), blocks * V::kBlock);
                return V::render(*instance, input, V::kBlock,
                                 [&](int block, int, ParameterChanges& changes)
                                 {
                                     // Changes go into block 0 only, and the remaining 23 blocks
                                     // carry their effect.
                                     if (block != 0 || !changesAtAll)
                                         return;
                                     for (std::size_t i = 1; i < params.size(); ++i)
                                     {
                                         // The empty queue for params[0] goes just before
                                         // params[position + 1]. With 5 parameters and position 2,
                                         // the queues are params 1, params 2, the empty one,
                                         // params 3 and params 4.
                                         if (static_cast<int>(i) - 1 == position)
                                         {
                                             // index receives the new queue's slot, and no point
                                             // is added to it, so params[0] never changes.
                                             int32 index = -1;
                                             changes.addParameterData(params[0].id, index);
                                         }
                                         changes.add(params[i].id, 0, awayFromDefault(params[i]));
                                     }
                                 })
                    .output;
            };
            // The reference run has every change but no empty queue.
            const Audio reference = run(-1, true);
            // If the changes alter nothing, losing them would also go unseen, so this only warns
            // that the comparison proves little.
            if (!V::firstDifference(reference, run(-1, false)))
                out.warn("changing every parameter once made no difference to the output; this check proves "
                         "little here");
            // The empty queue is placed at position 0 and at the middle, (5 - 1) / 2 = 2 for five
            // parameters. With two parameters both positions are 0.
            for (int position : {0, static_cast<int>(params.size() - 1) / 2})
                if (auto difference = V::firstDifference(run(position, true), reference))
                    out.fail("an empty queue for parameter " + std::to_string(params[0].id) + " at index " +
                             std::to_string(position) + " of " + std::to_string(params.size()) +
                             " queues changed the output (changes lost?): " + *difference);
        });

    context.check(
        "processing.events", "events at every offset of a block",
        [&](CheckOutcome& out)
        {
            auto instance = context.activeInstance();
            // Without an event input bus the notes have nowhere to go, so the check is skipped.
            if (instance->busCount(kEvent, kInput) == 0)
            {
                out.skip("no event input bus");
                return;
            }
            const int blocks = 4;
            const auto render =
                V::render(*instance, V::signal(V::channels(*instance, kInput), blocks * V::kBlock), V::kBlock,
                          [&](int block, int frames, ParameterChanges&)
                          {
                              // One event is added at every frame offset of every block.
                              for (int offset = 0; offset < frames; ++offset)
                              {
                                  // Pitches stay within 36 to 95 and shift by one each block, and
                                  // the channels cycle through 0 to 15 with the offset.
                                  const auto pitch = static_cast<int16>(36 + (offset + block) % 60);
                                  // Offsets alternate in pairs: 0 and 1 get note-ons, 2 and 3
                                  // note-offs, then 4 and 5 note-ons again.
                                  if ((offset / 2) % 2 == 0)
                                      instance->inputEvents().addNoteOn(
                                          offset, static_cast<int16>(offset % 16), pitch, 0.7f);
                                  else
                                      instance->inputEvents().addNoteOff(
                                          offset, static_cast<int16>(offset % 16), pitch);
                              }
                          });
            out.expect(render.failedBlocks == 0, "process answered " + resultName(render.firstFailure));
            if (auto bad = V::firstNonFinite(render.output))
                out.fail(*bad);
        });

    context.check(
        "processing.reset", "the same input gives the same output after each reset",
        [&](CheckOutcome& out)
        {
            auto instance = context.activeInstance();
            const int channels = V::channels(*instance, kInput);
            const auto params = V::writableParameters(*instance);
            std::uniform_real_distribution<double> any(0.0, 1.0);
            // Each writable parameter gets a random value queued at offset 0, before the settling
            // render.
            for (const auto& p : params)
                instance->inputChanges().add(p.id, 0, any(context.random()));
            // kRate frames of silence are rendered before the rounds, after the random changes
            // were queued.
            V::render(*instance, V::silence(channels, static_cast<int>(V::kRate)), V::kBlock); // settle
            const Audio input = V::signal(channels, static_cast<int>(V::kRate) / 2);
            Audio first;
            for (int round = 0; round < 3; ++round)
            {
                // Deactivating and then activating is the reset, and each of the three rounds
                // repeats it before rendering the same input.
                instance->deactivate();
                const tresult result = instance->activate();
                if (!out.expect(result == kResultOk, "re-activation answered " + resultName(result)))
                    return;
                const Audio output = V::render(*instance, input, V::kBlock).output;
                // Round 0's output is the reference, and firstDifference compares rounds 1 and 2
                // against it.
                if (round == 0)
                    first = output;
                else if (auto difference = V::firstDifference(first, output))
                {
                    out.fail("after reset " + std::to_string(round + 1) +
                             " the output differs from after the first: " + *difference);
                    // The first difference ends the check, so later rounds are not run.
                    return;
                }
            }
        });
}

} // namespace vst3validate
