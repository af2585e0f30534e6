/*
 * Checks that a data directory is created for its owner alone, that an existing one keeps its
 * permissions, and that the default location follows XDG_DATA_HOME or falls back under HOME. The
 * tests work on real folders and on the process environment, which has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Platform/Services/AppPaths.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// The mask drops the set-user, set-group and sticky bits, so a bit inherited from the parent
// folder does not upset the comparison.
fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

TEST(AppPaths, CreatesPrivateFoldersButLeavesExistingOnesAlone) {
    const Velmora::Testing::ScratchDirectory scratch;
    const fs::path& root = scratch.Path();
    // Sets 0755 explicitly, so tightening the folder to 0700 would show.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);

    Platform::EnsurePrivateDirectory(root / "data");
    EXPECT_EQ(Permissions(root / "data"), fs::perms::owner_all);

    // Pointing --data-dir at a shared folder must not lock others out of it.
    Platform::EnsurePrivateDirectory(root);
    EXPECT_EQ(Permissions(root), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
}

TEST(AppPaths, FollowTheXdgVariablesAndFallBackUnderHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; after this the pointer is
    // used just to tell whether the variable was set.
    const std::string saved = savedData != nullptr ? savedData : "";
    ::setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(Platform::DefaultDataDirectory(), fs::path("/srv/xdg/velmora"));
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(Platform::DefaultDataDirectory(), fs::path(std::getenv("HOME")) / ".local/share/velmora");
    if (savedData != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
