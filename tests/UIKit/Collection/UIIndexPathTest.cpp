/*
 * Pins down how index paths compare, add, print and hash, so that they can serve as ordered values
 * and as set keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "UIKit/Collection/UIIndexPath.h"

namespace {

using UIKit::UIIndexPath;

TEST(UIIndexPathTest, OrdersBySectionThenRow) {
    struct Case {
        UIIndexPath a, b;
        bool less;
    };
    for (const Case& c : {Case{{0, 1}, {0, 2}, true}, Case{{0, 2}, {0, 1}, false}, Case{{0, 9}, {1, 0}, true},
                          Case{{1, 0}, {0, 9}, false}, Case{{0, 3}, {0, 3}, false}}) {
        SCOPED_TRACE(c.a.ToString() + " < " + c.b.ToString());
        EXPECT_EQ(c.a < c.b, c.less);
        // The equal pair matters here: it must be neither less nor greater, yet still satisfy >=.
        EXPECT_EQ(c.a >= c.b, !c.less);
        EXPECT_EQ(c.b > c.a, c.less);
    }
    EXPECT_EQ(UIIndexPath(2, 3) + UIIndexPath::One(), UIIndexPath(2, 4));
    EXPECT_NE(UIIndexPath::Zero(), UIIndexPath::One());
    EXPECT_EQ(UIIndexPath(1, 42).ToString(), "(1, 42)");
}

TEST(UIIndexPathTest, HashesSectionAboveRow) {
    std::hash<UIIndexPath> hash;
    EXPECT_EQ(hash({0, 5}), std::hash<int>{}(5));
    // Shifting the section's hash by 16 bits keeps (1, 0) apart from (0, 1).
    EXPECT_EQ(hash({1, 0}), std::hash<int>{}(1) << 16U);
    std::unordered_set<UIIndexPath> paths{{0, 1}, {1, 0}, {0, 1}};
    EXPECT_EQ(paths.size(), 2u);
}

}  // namespace
