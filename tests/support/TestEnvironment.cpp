/*
 * Reads paths that ctest passes in the environment, and refuses with a message naming the variable
 * when one is not there.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport
{

std::string TestEnvironment::path(const char* variable)
{
    const char* value = std::getenv(variable);
    // An empty value is treated like an unset one.
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string(variable) +
                                 " is not set: run the tests through ctest, which sets it");
    return value;
}

std::string TestEnvironment::outputDir()
{
    return path("MT_TEST_OUTPUT_DIR");
}

} // namespace testsupport
