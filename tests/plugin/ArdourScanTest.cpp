// Ardour's own VST 3 scanner, run on the built bundle in a separate process as Ardour runs it.

#include "ArdourScanner.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using testsupport::ArdourScanner;

TEST(ArdourScanner, ReportsOurClassVendorAndIo)
{
    if (!ArdourScanner::installed())
        GTEST_FAIL() << ArdourScanner::program << " is missing: the setup script installs Ardour";

    // The scanner writes its cache below $HOME; give it a home of its own.
    const fs::path home = fs::temp_directory_path() / ("mt-ardour-scan-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const auto scan =
        ArdourScanner::scan(home, testsupport::TestEnvironment::path("MT_UNSANITIZED_BUNDLE_PATH"));
    fs::remove_all(home);
    EXPECT_NE(scan.output.find("Found Plugin: Marrowtone0030"), std::string::npos) << scan.output;
    EXPECT_EQ(scan.exitStatus, 0) << scan.output;
    ASSERT_FALSE(scan.cache.empty()) << "no cache file written\n" << scan.output;
    const std::string& cache = scan.cache;
    const auto attribute = ArdourScanner::attribute;

    EXPECT_EQ(attribute(cache, "uid"), "7C1E5A932B4F4D8E9A613F0C8B2D5E47");
    EXPECT_EQ(attribute(cache, "name"), "Marrowtone0030");
    EXPECT_EQ(attribute(cache, "vendor"), "Fernbrake");
    EXPECT_EQ(attribute(cache, "category"), "Fx");
    EXPECT_EQ(attribute(cache, "version"), "1.0.0.001");
    EXPECT_EQ(attribute(cache, "sdk-version"), "VST 3.7.2");
    EXPECT_EQ(attribute(cache, "n_inputs"), "2");
    EXPECT_EQ(attribute(cache, "n_outputs"), "2");
    EXPECT_EQ(attribute(cache, "n_aux_inputs"), "2");
    EXPECT_EQ(attribute(cache, "n_midi_inputs"), "1");
}

} // namespace
