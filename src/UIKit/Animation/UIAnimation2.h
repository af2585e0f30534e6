#pragma once

#include <functional>
#include <string_view>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Scene/Component.h"

namespace UIKit {

// Plays a clip it is handed, forwards or backwards, and calls back once at the end: one
// component can open a panel with a clip and close it with the same clip reversed. It runs on
// the scaled frame time and is enabled only while a clip plays. Handing it a new clip while one
// plays ends the old one's run at once, completion included.
class UIAnimation2 : public Platform::Reflected<UIAnimation2, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UIAnimation2";

    UIAnimation2();

    void Animate(const Platform::AnimationClip& clip, std::function<void()> completion = {});
    void Animate(const Platform::AnimationClip& clip, bool reverse, std::function<void()> completion = {});
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }
    float Length() const { return length_; }
    bool Reverse() const { return reverse_; }

    // Moves it on by `seconds` (what each frame does with the frame time).
    void Advance(float seconds);

protected:
    void Update() override;

private:
    Platform::AnimationClip clip_;
    std::function<void()> completion_;
    float length_ = 0.0F;
    float time_ = 0.0F;
    bool reverse_ = false;
    bool playing_ = false;
};

}  // namespace UIKit
