/*
 * Checks which addresses an opener passes on to its launcher, and that the real launcher can tell
 * a started program from one that could not start. The first test puts a recording lambda in the
 * launcher's place, so no browser opens. The second starts real processes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Services/UrlOpener.h"
#include "support/ScratchDirectory.h"

namespace {

using Platform::UrlOpener;
using ::testing::ElementsAre;

TEST(UrlOpener, PassesOnlyWebAddressesAndTheGamesOwnSchemes) {
    std::vector<std::vector<std::string>> launched;
    UrlOpener opener({"QuillmoorGame"}, [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Row {
        const char* url;
        bool opened;
    };
    // Schemes compare without regard to case: quillmoorgame matches the registered QuillmoorGame.
    // A leading dash must be refused, since the launched program could read such an argument as an
    // option.
    const Row rows[] = {
        {"https://example.com/terms?lang=ja#top", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"quillmoorgame://open/stage", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:example.com", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--version", false},
        {"/usr/bin/xterm", false},
        {"smb://server/share", false},
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(opener.Open(row.url), row.opened);
    }
    // Four rows expect true, so a fifth launch would mean that a refused address got through. The
    // assertion also guards the index below.
    ASSERT_EQ(launched.size(), 4U);
    EXPECT_THAT(launched[0], ElementsAre("xdg-open", "https://example.com/terms?lang=ja#top"));
}

TEST(UrlOpener, SpawnReportsWhetherTheProgramStarted) {
    EXPECT_TRUE(UrlOpener::SpawnDetached({"true"}));
    EXPECT_FALSE(UrlOpener::SpawnDetached({"velmora-no-such-program"}));
    EXPECT_FALSE(UrlOpener::SpawnDetached({"/nonexistent/program"}));
    EXPECT_FALSE(UrlOpener::SpawnDetached({}));
    const Velmora::Testing::ScratchDirectory scratch;
    const auto notAProgram = scratch.Path() / "not-a-program";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // launch. The execute permission makes the content the reason for the failure.
    std::ofstream(notAProgram) << "no shebang, no machine code\n";
    std::filesystem::permissions(notAProgram, std::filesystem::perms::owner_all);
    EXPECT_FALSE(UrlOpener::SpawnDetached({notAProgram.string()}));  // exec fails after the fork
}

}  // namespace
