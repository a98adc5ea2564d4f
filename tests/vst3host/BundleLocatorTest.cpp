/*
 * Tests BundleLocator against a temporary folder tree holding fake bundles. The fixture builds two
 * search folders. The first holds Alpha one level deep. The second holds another Alpha, Beta, and
 * a Broken bundle without a library. The tests cover the layout helpers, name lookup across
 * folders, path lookup, rejection of incomplete bundles and the order of listing.
 */
#include "BundleLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace vst3host
{
namespace
{

namespace fs = std::filesystem;

/** Two search folders with fake bundles (a bundle is found by its layout; the library is never
    loaded here). */
class BundleLocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own unique root, which TearDown removes as a whole.
        std::string pattern = (fs::temp_directory_path() / "vst3host-locator-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_first = m_root / "first";
        m_second = m_root / "second";
        makeBundle(m_first / "nested" / "Alpha.vst3");
        makeBundle(m_second / "Alpha.vst3");
        makeBundle(m_second / "Beta.vst3");
        // Broken has the Contents folder but no library, so it must count as incomplete.
        fs::create_directories(m_second / "Broken.vst3" / "Contents"); // no library
    }

    void TearDown() override { fs::remove_all(m_root); }

    // The library's place comes from libraryPath itself, so the fake layout always matches what
    // the locator looks for; the file's contents are never read as a library.
    static void makeBundle(const fs::path& bundle)
    {
        const fs::path library = BundleLocator::libraryPath(bundle);
        fs::create_directories(library.parent_path());
        std::ofstream(library) << "not really a library";
    }

    fs::path m_root, m_first, m_second;
};

TEST_F(BundleLocatorTest, LibraryPathFollowsTheBundleLayout)
{
    EXPECT_EQ(BundleLocator::machineFolderName(), "x86_64-linux");
    EXPECT_EQ(BundleLocator::libraryPath("/a/B.vst3"), fs::path("/a/B.vst3/Contents/x86_64-linux/B.so"));
    // A trailing slash must not change the bundle's stem, which names the library.
    EXPECT_EQ(BundleLocator::libraryPath("/a/B.vst3/"), fs::path("/a/B.vst3/Contents/x86_64-linux/B.so"));
}

TEST_F(BundleLocatorTest, StandardFoldersAreTheLinuxSearchOrder)
{
    const auto folders = BundleLocator::standardFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], fs::path(std::getenv("HOME")) / ".vst3");
    EXPECT_EQ(folders[1], fs::path("/usr/local/lib/vst3"));
    EXPECT_EQ(folders[2], fs::path("/usr/lib/vst3"));
}

TEST_F(BundleLocatorTest, FindsByNameFirstFolderWinsAndSearchesRecursively)
{
    const BundleLocator locator({m_first, m_second});
    // The nested Alpha in the first folder wins over the top-level one in the second, so the
    // search order outranks depth. The .vst3 suffix is optional.
    EXPECT_EQ(locator.find("Alpha"), m_first / "nested" / "Alpha.vst3");
    EXPECT_EQ(locator.find("Alpha.vst3"), m_first / "nested" / "Alpha.vst3");
    EXPECT_EQ(locator.find("Beta"), m_second / "Beta.vst3");
}

TEST_F(BundleLocatorTest, FindsByPathToTheBundleOrItsLibrary)
{
    // With no search folders, only path lookup can succeed. The path may name the bundle, end in a
    // slash, or name its library file; each maps back to the bundle folder.
    const BundleLocator locator(std::vector<fs::path>{});
    const fs::path beta = m_second / "Beta.vst3";
    EXPECT_EQ(locator.find(beta.string()), beta);
    EXPECT_EQ(locator.find(beta.string() + "/"), beta);
    EXPECT_EQ(locator.find(BundleLocator::libraryPath(beta).string()), beta);
}

TEST_F(BundleLocatorTest, AnswersNothingForMissingOrIncompleteBundles)
{
    // A search folder that does not exist must not throw. The queries cover an empty name, an
    // unknown name, the broken bundle by name and by path, a bundle path that does not exist, and
    // a plain folder.
    const BundleLocator locator({m_first, m_second, m_root / "does-not-exist"});
    const std::vector<std::string> queries{"",
                                           "Gamma",
                                           "Broken",
                                           (m_second / "Broken.vst3").string(),
                                           (m_second / "Gamma.vst3").string(),
                                           m_second.string()};
    for (const std::string& query : queries)
        EXPECT_FALSE(locator.find(query).has_value()) << query;
}

TEST_F(BundleLocatorTest, ListsEveryCompleteBundleInSearchOrder)
{
    const BundleLocator locator({m_first, m_second});
    // Both Alphas are listed, one per folder, while Broken is left out.
    const std::vector<fs::path> expected{m_first / "nested" / "Alpha.vst3", m_second / "Alpha.vst3",
                                         m_second / "Beta.vst3"};
    EXPECT_EQ(locator.listBundles(), expected);
}

} // namespace
} // namespace vst3host
