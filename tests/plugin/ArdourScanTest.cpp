// Ardour's own VST 3 scanner, run on the built bundle in a separate process as Ardour runs it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

constexpr const char* scanner = "/usr/lib/ardour7/ardour-vst3-scanner";

std::string run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[512];
        while (fgets(buffer, sizeof(buffer), pipe))
            output += buffer;
        const int status = pclose(pipe);
        output += "\n[exit " + std::to_string(WEXITSTATUS(status)) + "]";
    }
    return output;
}

std::string attribute(const std::string& xml, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t start = xml.find(key, xml.find("<VST3Info"));
    if (start == std::string::npos)
        return "<missing>";
    const size_t valueStart = start + key.size();
    return xml.substr(valueStart, xml.find('"', valueStart) - valueStart);
}

TEST(ArdourScanner, ReportsOurClassVendorAndIo)
{
    if (!fs::exists(scanner))
        GTEST_FAIL() << scanner << " is missing: the setup script installs Ardour";

    // The scanner writes its cache below $HOME; give it a home of its own.
    const fs::path home = fs::temp_directory_path() / ("mt-ardour-scan-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const std::string output =
        run("HOME='" + home.string() + "' LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 " + scanner + " -f '" +
            MT_UNSANITIZED_BUNDLE_PATH + "' 2>&1");
    EXPECT_NE(output.find("Found Plugin: Marrowtone0030"), std::string::npos) << output;
    EXPECT_NE(output.find("[exit 0]"), std::string::npos) << output;

    std::string cache;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (entry.path().extension() == ".v3i")
        {
            std::ifstream in(entry.path());
            cache.assign(std::istreambuf_iterator<char>(in), {});
        }
    fs::remove_all(home);
    ASSERT_FALSE(cache.empty()) << "no cache file written\n" << output;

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
