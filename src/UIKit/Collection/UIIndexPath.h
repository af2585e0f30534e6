#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace UIKit {

// Where an item sits in a collection view. Only section 0 is used; the section is kept so that
// paths order and hash the same way wherever they are stored.
class UIIndexPath {
public:
    constexpr UIIndexPath() = default;
    constexpr UIIndexPath(int section, int row) : section_(section), row_(row) {}

    static constexpr UIIndexPath Zero() { return {0, 0}; }
    static constexpr UIIndexPath One() { return {0, 1}; }

    constexpr int Section() const { return section_; }
    constexpr int Row() const { return row_; }

    friend constexpr UIIndexPath operator+(UIIndexPath a, UIIndexPath b) {
        return {a.section_ + b.section_, a.row_ + b.row_};
    }
    // By section, then by row.
    friend constexpr auto operator<=>(const UIIndexPath&, const UIIndexPath&) = default;

    // "(section, row)"
    std::string ToString() const;

private:
    int section_ = 0;
    int row_ = 0;
};

}  // namespace UIKit

template <>
struct std::hash<UIKit::UIIndexPath> {
    std::size_t operator()(const UIKit::UIIndexPath& path) const noexcept {
        return (std::hash<int>{}(path.Section()) << 16U) ^ std::hash<int>{}(path.Row());
    }
};
