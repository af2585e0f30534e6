#pragma once

#include "Platform/Core/FrameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/UITime.h"

namespace Platform {

// Runs one scene in a frame loop, and hands the loop's frame time to the UI controls that
// move by themselves before anything updates.
class ScenePump final : public IFrameParticipant {
public:
    ScenePump(FrameLoop& loop, Scene& scene) : loop_(loop), scene_(scene) {}

    void Update() override {
        UITime::SetDeltaTime(loop_.Time().DeltaTime());
        scene_.Update();
    }
    void LateUpdate() override { scene_.LateUpdate(); }
    void EndFrame() override { scene_.EndFrame(); }

private:
    FrameLoop& loop_;
    Scene& scene_;
};

// Hands the loop's frame time to the UI controls that move by themselves, for loops whose
// scenes are run by someone else (the engine's scene manager).
class UITimeFeed final : public IFrameParticipant {
public:
    explicit UITimeFeed(FrameLoop& loop) : loop_(loop) {}
    void Update() override { UITime::SetDeltaTime(loop_.Time().DeltaTime()); }

private:
    FrameLoop& loop_;
};

}  // namespace Platform
