// pluckgen: writes a short plucked-string phrase as a WAV file, so the demo needs no sample file.
//
//   pluckgen OUT.wav [--rate R] [--seconds S] [--format float|pcm16|pcm24]

#include "KarplusStrong.h"

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Reports a message on stderr with the tool's prefix and returns 1, so each caller can exit with
// `return fail(...)`.
int fail(const std::string& message)
{
    std::fprintf(stderr, "pluckgen: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string path;
    double rate = 48000.0;
    double seconds = 6.0;
    int subtype = SF_FORMAT_FLOAT;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Option flags consume the next argument; a flag given last falls through to the usage
        // error.
        if ((arg == "--rate" || arg == "--seconds") && i + 1 < argc)
        {
            char* end = nullptr;
            const double value = std::strtod(argv[++i], &end);
            // Rejects trailing text, zero, negatives and NaN; "inf" passes here but the range
            // check below refuses it.
            if (*end != '\0' || !(value > 0.0))
                return fail("'" + arg + "' needs a positive number");
            (arg == "--rate" ? rate : seconds) = value;
        }
        else if (arg == "--format" && i + 1 < argc)
        {
            const std::string format = argv[++i];
            if (format == "float")
                subtype = SF_FORMAT_FLOAT;
            else if (format == "pcm16")
                subtype = SF_FORMAT_PCM_16;
            else if (format == "pcm24")
                subtype = SF_FORMAT_PCM_24;
            else
                return fail("'--format' is float, pcm16 or pcm24");
        }
        else if (path.empty() && !arg.starts_with("-"))
            path = arg;
        else
            return fail("usage: pluckgen OUT.wav [--rate R] [--seconds S] [--format float|pcm16|pcm24]");
    }
    if (path.empty())
        return fail("usage: pluckgen OUT.wav [--rate R] [--seconds S] [--format float|pcm16|pcm24]");
    if (rate < 8000.0 || rate > 384000.0 || seconds > 600.0)
        return fail("rate must lie in 8000..384000 and the phrase be at most 600 s");

    // E minor pentatonic riff on the low strings, then a ringing chord.
    struct Note
    {
        double beat;
        double frequency;
        double length;
    };
    const Note phrase[] = {{0.0, 82.41, 0.5},   {0.5, 98.00, 0.5},    {1.0, 110.00, 0.5}, {1.5, 123.47, 0.5},
                           {2.0, 146.83, 0.75}, {2.75, 123.47, 0.25}, {3.0, 110.00, 1.0}, {4.0, 82.41, 4.0},
                           {4.02, 123.47, 4.0}, {4.04, 164.81, 4.0},  {4.06, 196.00, 4.0}};
    const double secondsPerBeat = 0.6;
    const auto frames = static_cast<size_t>(rate * seconds);
    std::vector<float> mono(frames, 0.0f);
    KarplusStrong string(rate, 20261213);
    for (const Note& note : phrase)
    {
        // Beats become frames at 0.6 s each: beat 4.0 at 48000 Hz starts at frame 115200, and the
        // chord's notes follow 576 frames apart.
        const auto start = static_cast<size_t>(note.beat * secondsPerBeat * rate);
        // Notes that start past a short --seconds buffer are dropped. Each note rings its length
        // plus 1.5 s, so 0.5 beats gives 1.8 s, and pluck cuts it off at the buffer end.
        if (start < frames)
            string.pluck(mono, start, static_cast<size_t>((note.length * secondsPerBeat + 1.5) * rate),
                         note.frequency, 0.35f);
    }

    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 2;
    // The subtype from --format sets the sample encoding; libsndfile converts the float data on
    // write.
    info.format = SF_FORMAT_WAV | subtype;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return fail("cannot write '" + path + "': " + sf_strerror(nullptr));
    std::vector<float> interleaved(frames * 2);
    for (size_t i = 0; i < frames; ++i)
        interleaved[2 * i] = interleaved[2 * i + 1] = mono[i];
    // Counts are in frames, so the buffer holds frames × 2 floats.
    const auto written = sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames));
    // The file is closed before the check so that a short write still releases it.
    sf_close(file);
    if (written != static_cast<sf_count_t>(frames))
        return fail("short write to '" + path + "'");
    std::printf("%s: %.1f s plucked-string phrase, %d Hz stereo\n", path.c_str(), seconds, info.samplerate);
    return 0;
}
