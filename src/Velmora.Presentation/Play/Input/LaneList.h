#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Velmora::Presentation {

// A few lane numbers held in place: a pointer copies its lane's neighbours on every event, so
// the list must not allocate. Six lanes bound it; lanes past the capacity are dropped.
class LaneList {
public:
    static constexpr std::size_t Capacity = 6;

    LaneList() = default;
    LaneList(std::initializer_list<int> lanes) {
        for (const int lane : lanes) PushBack(lane);
    }
    explicit LaneList(const std::vector<int>& lanes) {
        for (const int lane : lanes) PushBack(lane);
    }

    void PushBack(int lane) {
        if (size_ < Capacity) lanes_[size_++] = lane;
    }
    bool Contains(int lane) const {
        for (const int held : *this) {
            if (held == lane) return true;
        }
        return false;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int operator[](std::size_t i) const { return lanes_[i]; }
    const int* begin() const { return lanes_.data(); }
    const int* end() const { return lanes_.data() + size_; }

    bool operator==(const LaneList& other) const {
        if (size_ != other.size_) return false;
        for (std::size_t i = 0; i < size_; ++i) {
            if (lanes_[i] != other.lanes_[i]) return false;
        }
        return true;
    }

private:
    std::array<int, Capacity> lanes_{};
    std::size_t size_ = 0;
};

// The lanes beside a lane within its half (lanes 0-2 and 3-5), where a press also counts.
inline LaneList NeighborsOf(int lane) {
    const int first = lane < 3 ? 0 : 3;
    LaneList neighbors;
    if (lane > first) neighbors.PushBack(lane - 1);
    if (lane < first + 2) neighbors.PushBack(lane + 1);
    return neighbors;
}

}  // namespace Velmora::Presentation
