/*
 * Renders an audio file offline through the bundle's plug-in and writes an output file of the same
 * length and format. The steps run in a fixed order: optional state restore, parameter resolution,
 * offline processing setup and activation, the settings applied, and a silent pre-roll whose
 * output is dropped. Then the block loop fits file channels to the plug-in's input, compensates
 * latency and measures levels. It ends with state capture, deactivation, commit of the audio file,
 * an optional state file and a report on out.
 */
#include "RenderCommand.h"

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "ChannelMapper.h"
#include "ParameterResolver.h"
#include "ProgressBar.h"
#include "SignalLevel.h"
#include "StateFile.h"
#include "ToolError.h"

#include "AudioBuffers.h"
#include "Module.h"
#include "PathText.h"
#include "PluginInstance.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vst3tool
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Show a progress bar for files longer than this many seconds.
constexpr double kProgressSeconds = 10.0;

// The pre-roll: at least this long, and at least this many blocks.
constexpr double kPreRollSeconds = 1.0;
constexpr std::int64_t kPreRollMinBlocks = 16;

std::string resultText(tresult result)
{
    return "result " + std::to_string(result);
}

} // namespace

int RenderCommand::run(const ToolOptions& options, std::FILE* out)
{
    const auto module = Module::find(options.bundle);
    AudioFileReader reader(PathText::fromUtf8(options.inputPath));
    // An empty input is refused before any plug-in is created.
    if (reader.frames() == 0)
        throw ToolError("input '" + options.inputPath + "' holds no audio");

    // The processing rate may differ from the file's; the writer below keeps the file's own rate.
    const double rate = options.sampleRate.value_or(static_cast<double>(reader.sampleRate()));
    const int blockSize = options.blockSize;

    auto instance = PluginInstance::create(module);
    const std::string name = "'" + instance->description().name + "'";

    // Only the first bus in each direction is used; no audio input bus means zero input channels
    // and empty input buffers.
    const int inputChannels = instance->busCount(kAudio, kInput) > 0 ? instance->channelCount(kInput, 0) : 0;
    const int outputChannels =
        instance->busCount(kAudio, kOutput) > 0 ? instance->channelCount(kOutput, 0) : 0;
    if (outputChannels <= 0)
        throw ToolError(name + " has no audio output");

    if (!options.stateIn.empty())
    {
        // The restore comes before the settings are resolved and applied, so --param values take
        // effect over the restored state.
        const PluginState state{StateFile::read(PathText::fromUtf8(options.stateIn)), std::nullopt};
        const tresult restored = instance->restoreState(state);
        if (restored != kResultOk)
            throw ToolError(name + " refused the state '" + options.stateIn + "' (" + resultText(restored) +
                            ")");
    }

    std::vector<ParameterResolver::Resolved> settings;
    // All settings are resolved before processing is set up, so a bad name or value fails early.
    for (const auto& setting : options.parameters)
        settings.push_back(ParameterResolver::resolve(*instance, setting));

    tresult result = instance->setupProcessing(rate, blockSize, kOffline);
    if (result != kResultOk)
        throw ToolError(name + " refused to process at " + std::to_string(static_cast<long long>(rate)) +
                        " Hz with blocks of " + std::to_string(blockSize) + " (" + resultText(result) + ")");
    result = instance->activate();
    if (result != kResultOk)
        throw ToolError(name + " refused to start processing (" + resultText(result) + ")");

    for (const auto& setting : settings)
        if (instance->setParameter(setting.id, setting.normalized) == kResultFalse)
            throw ToolError("too many parameter settings");

    // Pre-roll: silent blocks after the settings and before the input, their output dropped, so
    // the settings are in force from the first sample. Plug-ins take changes at a later block or
    // smooth them over tens of milliseconds; a second of audio (at least 16 blocks) covers both.
    const std::int64_t preRollBlocks = std::max<std::int64_t>(
        kPreRollMinBlocks, static_cast<std::int64_t>(std::ceil(rate * kPreRollSeconds / blockSize)));
    // At 48000 Hz with blocks of 512, ceil(93.75) gives 94 blocks, 48128 frames; at 44100 Hz with
    // blocks of 4096, the 11 blocks computed rise to the minimum of 16.
    const std::int64_t preRollFrames = preRollBlocks * blockSize;
    {
        AudioBuffers silentIn(static_cast<std::size_t>(inputChannels), static_cast<std::size_t>(blockSize));
        AudioBuffers dropped(static_cast<std::size_t>(outputChannels), static_cast<std::size_t>(blockSize));
        for (std::int64_t block = 0; block < preRollBlocks; ++block)
        {
            result = instance->process(silentIn.pointers(), dropped.pointers(), blockSize);
            if (result != kResultOk)
                throw ToolError(name + " refused to process (" + resultText(result) + " in pre-roll block " +
                                std::to_string(block) + ")");
        }
    }

    AudioFileWriter writer(PathText::fromUtf8(options.outputPath), outputChannels, reader.sampleRate(),
                           reader.format());

    // fileBlock holds one block per file channel, the width the reader fills.
    std::vector<std::vector<float>> fileBlock(static_cast<std::size_t>(reader.channels()),
                                              std::vector<float>(static_cast<std::size_t>(blockSize), 0.0f));
    AudioBuffers input(static_cast<std::size_t>(inputChannels), static_cast<std::size_t>(blockSize));
    AudioBuffers output(static_cast<std::size_t>(outputChannels), static_cast<std::size_t>(blockSize));
    std::vector<const float*> writePointers(static_cast<std::size_t>(outputChannels));
    std::vector<float*> inputPointers(input.pointers().begin(), input.pointers().end());

    SignalLevel levelIn;
    SignalLevel levelOut;
    const std::int64_t totalFrames = reader.frames();
    ProgressBar progress(stderr, totalFrames,
                         static_cast<std::int64_t>(kProgressSeconds * reader.sampleRate()));

    // The first `latency` output frames are the plug-in's delay: drop them and feed as many
    // frames of silence at the end, so the output lines up with the input.
    const std::int64_t latency = instance->latencySamples();
    // With 1000 input frames, latency 100 and blocks of 512, 412 frames are kept from the first
    // block and 488 from the second, and one flush block of 100 silent frames brings the total to
    // exactly 1000.
    std::int64_t toSkip = latency;
    std::int64_t flushLeft = latency;
    std::int64_t framesRead = 0;
    std::int64_t framesWritten = 0;

    for (;;)
    {
        int frames = reader.read(fileBlock, blockSize);
        for (int c = 0; c < reader.channels(); ++c)
            levelIn.add(fileBlock[static_cast<std::size_t>(c)].data(), frames);
        framesRead += frames;
        if (frames == 0)
        {
            // Once the file is exhausted, latency-worth of silence is fed in blocks of at most
            // blockSize, e.g. 512 then 488 for a latency of 1000; the loop ends when none is left.
            if (flushLeft <= 0)
                break;
            frames = static_cast<int>(std::min<std::int64_t>(flushLeft, blockSize));
            flushLeft -= frames;
            for (auto& channel : fileBlock)
                std::fill(channel.begin(), channel.end(), 0.0f);
        }

        // The file's channels are fitted onto the plug-in's input buffers through the pointer copy
        // made above.
        ChannelMapper::fit(fileBlock, inputPointers, frames);
        result = instance->process(input.pointers(), output.pointers(), frames);
        if (result != kResultOk)
            throw ToolError(name + " refused to process (" + resultText(result) + " at input frame " +
                            std::to_string(framesRead - frames) + ")");

        const int skip = static_cast<int>(std::min<std::int64_t>(toSkip, frames));
        toSkip -= skip;
        // keep is also capped by the frames still owed, so the output never exceeds the input's
        // length.
        const int keep = static_cast<int>(std::min<std::int64_t>(frames - skip, totalFrames - framesWritten));
        if (keep > 0)
        {
            for (int c = 0; c < outputChannels; ++c)
            {
                // Each channel pointer starts after the skipped frames, so latency frames at a
                // block's start are not written.
                writePointers[static_cast<std::size_t>(c)] =
                    output.channel(static_cast<std::size_t>(c)).data() + skip;
                levelOut.add(writePointers[static_cast<std::size_t>(c)], keep);
            }
            writer.write(writePointers, keep);
            framesWritten += keep;
        }
        progress.update(framesRead);
    }
    progress.finish();
    std::vector<std::uint8_t> state;
    if (!options.stateOut.empty())
    {
        // State is taken while the plug-in is still active, before deactivation; the state file is
        // written only after the audio is committed.
        result = instance->getComponentState(state);
        if (result != kResultOk)
            throw ToolError(name + " did not save its state (" + resultText(result) + ")");
    }
    instance->deactivate();
    writer.commit();
    if (!options.stateOut.empty())
        StateFile::write(PathText::fromUtf8(options.stateOut), state);

    std::fprintf(out, "Rendered %lld frames through %s at %.0f Hz (blocks of %d, latency %lld)\n",
                 static_cast<long long>(framesWritten), name.c_str(), rate, blockSize,
                 static_cast<long long>(latency));
    std::fprintf(out, "Pre-roll: %lld frames of silence after the settings, output dropped\n",
                 static_cast<long long>(preRollFrames));
    // Each setting is reported with the plug-in's text for its value, or "?" when there is none.
    for (const auto& setting : settings)
        std::fprintf(out, "  %s = %s\n", setting.title.c_str(),
                     instance->valueText(setting.id, setting.normalized).value_or("?").c_str());
    if (!options.stateIn.empty())
        std::fprintf(out, "State restored from %s\n", options.stateIn.c_str());
    if (!options.stateOut.empty())
        std::fprintf(out, "State saved to %s (%zu bytes)\n", options.stateOut.c_str(), state.size());
    std::fprintf(out, "In:  %d channel%s, %s\n", reader.channels(), reader.channels() == 1 ? "" : "s",
                 levelIn.describe().c_str());
    std::fprintf(out, "Out: %d channel%s, %s\n", outputChannels, outputChannels == 1 ? "" : "s",
                 levelOut.describe().c_str());
    return 0;
}

} // namespace vst3tool
