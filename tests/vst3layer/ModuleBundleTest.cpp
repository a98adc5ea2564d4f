// Whole-module checks of a plug-in built on the layer: its dynamic exports, and a scan by
// Ardour's own VST 3 scanner (a real host, separate process).

#include "pluginterfaces/base/IPluginFactory.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace
{

// Resolves the bundle directory through TestEnvironment under the LAYER_TEST_BUNDLE key.
std::string testBundle()
{
    return testsupport::TestEnvironment::path("LAYER_TEST_BUNDLE");
}

std::string testModule()
{
    // The shared object sits in the bundle's Contents/x86_64-linux folder, the VST 3 bundle layout
    // for that architecture.
    return testBundle() + "/Contents/x86_64-linux/LayerTestEffect.so";
}

// Returns everything the command wrote to stdout, or an empty string if popen fails; callers
// append 2>&1 to capture errors too.
std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Reads in 4 KiB chunks until fread returns 0 at the end of the output.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}

TEST(ModuleBundle, ExportsOnlyTheEntryPoints)
{
    // --defined-only drops imported symbols and just-symbols prints one name per line; the path is
    // single-quoted for the shell.
    std::string symbols = run("nm -D --defined-only --format=just-symbols '" + testModule() + "' 2>&1");
    std::set<std::string> exported;
    size_t start = 0;
    // Splits on newlines and skips empty lines, so a trailing newline adds no empty entry to the
    // set.
    while (start < symbols.size())
    {
        size_t end = symbols.find('\n', start);
        if (end == std::string::npos)
            end = symbols.size();
        if (end > start)
            exported.insert(symbols.substr(start, end - start));
        start = end + 1;
    }
    // On failure the raw output is printed, which also shows nm's error text when the module is
    // missing.
    EXPECT_EQ(exported, (std::set<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"})) << symbols;
}

TEST(ModuleBundle, EntryPointsWorkThroughDlopen)
{
    // RTLD_NOW resolves all symbols at load, so a missing dependency fails here rather than at the
    // first call.
    void* module = dlopen(testModule().c_str(), RTLD_LOCAL | RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(module, "ModuleEntry"));
    auto exit = reinterpret_cast<bool (*)()>(dlsym(module, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactoryProc>(dlsym(module, "GetPluginFactory"));
    ASSERT_TRUE(entry && exit && getFactory);
    ASSERT_TRUE(entry(module));

    Steinberg::IPluginFactory* first = getFactory();
    Steinberg::IPluginFactory* second = getFactory();
    ASSERT_NE(first, nullptr);
    // Each GetPluginFactory call returns the same object with one more reference, so the two
    // releases count down 2 → 1 → 0.
    EXPECT_EQ(first, second); // the same factory, one reference per call
    EXPECT_EQ(first->countClasses(), 1);
    EXPECT_EQ(second->release(), 1u);
    EXPECT_EQ(first->release(), 0u);

    EXPECT_TRUE(exit());
    dlclose(module);
}

TEST(ModuleBundle, ArdourScannerFindsThePlugin)
{
    const std::string scanner = "/usr/lib/ardour7/ardour-vst3-scanner";
    if (!std::filesystem::exists(scanner))
        GTEST_SKIP() << "Ardour's VST 3 scanner is not installed";
    // mkdtemp replaces the XXXXXX in place, giving the scanner a fresh, empty HOME that is removed
    // afterwards.
    char home[] = "/tmp/vst3layer-scan-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);

    // LD_PRELOAD is removed so no preloaded libraries reach the scanner. HOME points at the
    // temporary directory, and LD_LIBRARY_PATH lets the scanner find Ardour's libraries.
    std::string output =
        run(std::string("env -u LD_PRELOAD HOME=") + home + " LD_LIBRARY_PATH=/usr/lib/ardour7 " + scanner +
            " -v -f '" + testBundle() + "' 2>&1");
    std::filesystem::remove_all(home);

    // Each string only has to appear somewhere in the verbose output; their order is not checked.
    const char* expected[] = {
        "Class: 0 'Layer Test Effect' 'Audio Module Class'",
        "Found Plugin: Layer Test Effect",
        "uid=\"4C61796572546573744566666563740"
        "1\"",
        "vendor=\"Layer Test Vendor\"",
        "category=\"Fx\"",
        "version=\"1.0.0.001\"",
        "sdk-version=\"VST 3.7.2\"",
        "n_inputs=\"2\" n_outputs=\"2\" n_aux_inputs=\"0\" n_aux_outputs=\"0\" n_midi_inputs=\"1\"",
    };
    for (const char* text : expected)
        EXPECT_NE(output.find(text), std::string::npos) << "missing: " << text << "\n" << output;
}

} // namespace
