/*
 * Checks how long texts are cut into blocks of whole lines and how white space is trimmed from
 * their ends. Expected blocks are built with the same line generator as the input, so a row reads
 * as line ranges.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Velmora.Presentation/Info/TextBlocks.h"

namespace Velmora::Presentation {
namespace {

std::string Lines(int from, int to, bool feedAfterLast) {
    std::string text;
    for (int i = from; i <= to; ++i) {
        text += "l" + std::to_string(i);
        if (i < to || feedAfterLast) text += '\n';
    }
    return text;
}

struct Case {
    const char* name;
    std::string text;
    int perBlock;
    std::vector<std::string> blocks;
};

TEST(TextBlocks, LongTextsAreCutIntoBlocksOfWholeLines) {
    // A full block has no line feed at its end, while the lines left over each get one. The block
    // of leftovers is added even when nothing is left: "a\nb" at one line per block gives "a", "b"
    // and "".
    const std::vector<Case> cases = {
        {"65 lines: two full blocks and the five left, each of those followed by a line feed",
         Lines(1, 65, false),
         30,
         {Lines(1, 30, false), Lines(31, 60, false), Lines(61, 65, true)}},
        {"exactly one block: the block, then an empty one", Lines(1, 30, false), 30, {Lines(1, 30, false), ""}},
        {"a text ending in a line feed has an empty last line", Lines(1, 3, true), 30, {Lines(1, 3, true) + "\n"}},
        {"an empty text is one empty line", "", 30, {"\n"}},
        {"one line per block", "a\nb", 1, {"a", "b", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitIntoTextBlocks(c.text, c.perBlock), c.blocks) << c.name;
    }
}

// Line feeds inside the text survive, and white space alone becomes empty.
TEST(TextBlocks, TrimmingTakesWhiteSpaceFromBothEndsOnly) {
    EXPECT_EQ(TrimWhiteSpace("\n\t  MIT Licence\n\nText  \r\n"), "MIT Licence\n\nText");
    EXPECT_EQ(TrimWhiteSpace(" \n "), "");
    EXPECT_EQ(TrimWhiteSpace("a"), "a");
}

}  // namespace
}  // namespace Velmora::Presentation
