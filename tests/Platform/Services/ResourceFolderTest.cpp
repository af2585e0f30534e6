/*
 * Checks that resources are found by path without extension, that a folder's texts are listed by
 * name, and that no path or link can reach outside the root. Each test builds a small tree in a
 * scratch folder, opens a ResourceFolder on it and looks at the text returned or the exception
 * thrown. A missing resource is a runtime_error, a path that leaves the folder an
 * invalid_argument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Platform/Services/ResourceFolder.h"
#include "support/ScratchDirectory.h"

namespace {

class ResourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Scores");
        std::filesystem::create_directories(root / "Notes");
        Write("Scores/song.json", "{\"a\":1}");
        // Written before a.txt so that a listing in order of creation would fail the test on
        // order.
        Write("Notes/b.txt", "second");
        Write("Notes/a.txt", "first");
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    Velmora::Testing::ScratchDirectory scratch;
    std::filesystem::path root = scratch.Path();
};

TEST_F(ResourceFolderTest, FindsResourcesWithoutExtension) {
    Platform::ResourceFolder folder(root);
    EXPECT_EQ(folder.ReadText("Scores/song"), "{\"a\":1}");
    EXPECT_FALSE(folder.Exists("Scores/other"));
    // The inner try checks the message and rethrows, so that EXPECT_THROW can check the type; it
    // also fails if nothing is thrown at all.
    EXPECT_THROW(
        {
            try {
                folder.ReadText("Scores/other");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "not found : Scores/other");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(ResourceFolderTest, ListsTextsOfAFolderByName) {
    Platform::ResourceFolder folder(root);
    const auto texts = folder.ReadTexts("Notes");
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].name, "a");
    EXPECT_EQ(texts[0].text, "first");
    EXPECT_EQ(texts[1].name, "b");
    // A folder that does not exist lists as empty, unlike a single missing resource, which throws.
    EXPECT_TRUE(folder.ReadTexts("Missing").empty());
}

TEST_F(ResourceFolderTest, RefusesPathsThatLeaveTheFolder) {
    Platform::ResourceFolder folder(root);
    // In "Scores/../../x" the first ".." returns to the root and the second leaves it. Backslashes
    // and the empty path are refused as well, though neither climbs out.
    for (const char* path : {"../etc/passwd", "/etc/passwd", "Scores/../../x", "Scores\\song", ""}) {
        EXPECT_THROW(folder.Find(path), std::invalid_argument) << path;
    }
}

// Links inside the folder may point anywhere inside it, but never out of it.
TEST_F(ResourceFolderTest, LinksLeavingTheFolderAreRefused) {
    namespace fs = std::filesystem;
    // A sibling whose name begins with the root's own: for a root /tmp/r it is /tmp/r-outside.
    // Comparing the paths as plain strings would take it for a part of the root.
    const fs::path outside = root.string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.json") << "{\"secret\":1}";
    fs::create_symlink(outside / "secret.json", root / "Scores/evil.json");
    fs::create_directory_symlink(outside, root / "Linked");
    fs::create_symlink(outside / "secret.json", root / "Notes/c.txt");
    fs::create_symlink(root / "Scores/song.json", root / "Scores/alias.json");
    // A relative link is resolved from the directory that holds it, so from Notes this leads to
    // the Scores folder inside the root.
    fs::create_directory_symlink("../Scores", root / "Notes/Scores");
    Platform::ResourceFolder folder(root);
    for (const char* path : {"Scores/evil", "Linked/secret"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW((void)folder.Find(path), std::invalid_argument);
        EXPECT_THROW((void)folder.ReadText(path), std::invalid_argument);
    }
    EXPECT_THROW((void)folder.ReadTexts("Linked"), std::invalid_argument);
    // One link leading out, c.txt, refuses the whole listing; it is not skipped in favour of the
    // good files beside it.
    EXPECT_THROW((void)folder.ReadTexts("Notes"), std::invalid_argument);
    EXPECT_EQ(folder.ReadText("Scores/alias"), "{\"a\":1}");
    EXPECT_EQ(folder.ReadText("Notes/Scores/song"), "{\"a\":1}");
    // The folder lies beside the scratch directory, not in it, so it has to be removed separately.
    fs::remove_all(outside);
}

TEST_F(ResourceFolderTest, AMissingFolderIsNamed) {
    Write("plain", "not a folder");
    for (const auto& missing : {root / "nowhere", root / "plain"}) {
        // Construction accepts a bad root; the error comes with the first read. It stands outside
        // the try, so a constructor that threw would fail the test.
        Platform::ResourceFolder folder(missing);
        try {
            (void)folder.ReadText("Masters/MstCharacters");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // The root's problem comes first and the usual "not found" text follows in brackets,
            // so a wrong folder is not mistaken for one missing file.
            EXPECT_EQ(std::string(error.what()), "the resources folder " + missing.string() +
                                                     " is missing or not a folder (not found : Masters/MstCharacters)");
        }
    }
}

}  // namespace
