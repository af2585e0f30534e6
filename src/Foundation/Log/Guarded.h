#pragma once

#include <utility>

#include "Foundation/Log/Log.h"

namespace Foundation {

// Runs one piece of work at a dispatch boundary (a frame step, an input event, a callback the
// engine makes for the game): an exception it throws is logged as one, which is where the
// game's error handler hears of it, and the caller goes on. Returns whether the work finished.
template <class F>
bool Guarded(F&& work) noexcept {
    try {
        std::forward<F>(work)();
        return true;
    } catch (...) {
        try {
            Log::Exception(std::current_exception());
        } catch (...) {
            // Nothing is left to tell; the boundary still holds.
        }
        return false;
    }
}

}  // namespace Foundation
