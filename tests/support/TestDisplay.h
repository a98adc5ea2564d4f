#pragma once

#include <string>

namespace testsupport
{

/** The X display of a test process: a private Xvfb started on first use and stopped when the
    process ends. DISPLAY is set to it, so every connection the code under test opens lands
    there, and parallel tests never share a server or race for a display number.

    name() throws (vst3host::HostError, one clear line) when Xvfb is missing or does not come up,
    which fails the calling test with that message. */
class TestDisplay
{
public:
    static const std::string& name();
};

} // namespace testsupport
