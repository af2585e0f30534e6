#pragma once

#include <cstdint>

namespace Platform {

// One counter for everything a canvas draws: graphics, groups, masks and the controls that
// move them bump it when they change, and a canvas rebuilds its draw list only when it moved.
// Code that moves UI objects by hand (SetAnchoredPosition, SetParent, SetActive) calls Bump.
class UIVersion {
public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace Platform
