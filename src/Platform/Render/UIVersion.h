#pragma once

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <cstdint>

namespace Platform {

// The counts that tell drawing what changed. Current() moves with every change a canvas can
// show (graphics, groups, masks, transforms in UI trees, the object tree): while it stays the
// same the last composed picture is shown again. Which canvases rebuild their draw lists is
// finer: a change bumped with the object it happened on stamps only that object's tree
// (GameObject::MarkTreeChanged), so a score text changing every frame rebuilds the canvas it
// is in and no other; a change bumped without an object (a language switch, canvases coming
// and going, objects moving between trees) rebuilds them all.
class UIVersion {
public:
    static std::uint64_t Current() { return value_ + Transform::ChangeCount(); }
    // A change that may show in any canvas.
    static void Bump() {
        ++value_;
        ++anyTree_;
    }
    // A change of what `where` draws, or of how its subtree is drawn.
    static void Bump(const GameObject& where) {
        ++value_;
        where.MarkTreeChanged();
    }
    // New pixels in a texture that is already drawn: painted again, nothing rebuilt.
    static void BumpPaint() { ++value_; }
    // Moves with every change that no single tree owns.
    static std::uint64_t AnyTree() { return anyTree_ + Transform::AnyTreeChangeCount(); }

private:
    static inline std::uint64_t value_ = 1;
    static inline std::uint64_t anyTree_ = 1;
};

}  // namespace Platform
