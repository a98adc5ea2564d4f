#pragma once

#include "ToolOptions.h"

#include <cstdio>

namespace vst3tool
{

/** `vst3tool render BUNDLE IN OUT`: runs a file through a plug-in the way a DAW renders a track.

    The processing rate is --rate or the file's rate (nothing is resampled; OUT keeps IN's rate).
    Parameters are set on the controller and reach the processor as changes at the start of the
    first block. The file's channels are fitted to the plug-in's main input bus (a mono file feeds
    every bus channel, a multi-channel file feeds a mono bus with its average, otherwise channel by
    channel, repeating the file's channels when the bus has more). The plug-in's latency is
    compensated, so OUT lines up with IN and has the same length. Before the input, a pre-roll of
    silent blocks (one second, at least 16 blocks; reported in the summary) lets the plug-in take
    the settings and settle; its output is dropped. A refused process call ends the render with an
    error, and no output file. OUT is written to a temporary file
    and renamed at the end. --state-in restores a component state (as a DAW restores a session:
    component, then controller) before the settings; --state-out saves the component's state once
    the render is done. A summary of levels goes to `out`, the progress bar to stderr. */
class RenderCommand
{
public:
    static int run(const ToolOptions& options, std::FILE* out);
};

} // namespace vst3tool
