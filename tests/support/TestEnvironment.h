#pragma once

#include <string>

namespace testsupport
{

/** Where the build put what the tests use: bundles, tools, the GUI description and each test
    program's output folder. ctest hands the paths over in the environment (cmake/TestTarget.cmake
    lists them), so no test object carries a path of one build folder.

    path() throws std::runtime_error naming the variable when it is not set (a test program started
    by hand without it), which fails the calling test with that message. */
class TestEnvironment
{
public:
    static std::string path(const char* variable);
    // The test program's own folder for pictures and logs (MT_TEST_OUTPUT_DIR).
    static std::string outputDir();
};

} // namespace testsupport
