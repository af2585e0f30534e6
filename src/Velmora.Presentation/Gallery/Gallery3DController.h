#pragma once

#include "Platform/Animation/Tween.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/ActionMap.h"
#include "Platform/Video/VideoPlayer.h"

#include <memory>
#include <string>

namespace Platform {
class Animator;
class CanvasGroup;
class FrameLoop;
class Image;
class Keyboard;
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

class GalleryTapArea;
class HighwayDemo;

// What the 3D page needs from the engine: the frame loop its tweens run on, the keys, and
// where its video is shown.
struct Gallery3DServices {
    Platform::FrameLoop& loop;
    Platform::Keyboard& keyboard;
    Platform::VideoOutput video;
};

// Drives the UI half of the gallery's second page ("UI/Gallery/Gallery3DView") over the
// highway (HighwayDemo): presses on the highway and Space make bursts, a panel slides and
// fades in by tweens, a button plays its state machine and shows the state and its tag, and
// a short film loops in a frame. Its parts are wired by the template, the highway and the
// engine's services by the scene's installer (Bind).
class Gallery3DController : public Platform::Reflected<Gallery3DController, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Gallery3DController";
    static void DescribeFields(Platform::FieldTable<Gallery3DController>& table);

    Gallery3DController();
    ~Gallery3DController() override;

    void Bind(const Gallery3DServices& services, HighwayDemo* highway);

    // The button's state machine: its "Show" trigger.
    void Animate();
    // The tweened panel comes in again.
    void ReplayTweens();

    GalleryTapArea* tapArea = nullptr;
    Platform::Text* status = nullptr;
    Platform::Animator* animator = nullptr;
    Platform::Text* stateLabel = nullptr;
    Platform::RectTransform* tweenPanel = nullptr;
    Platform::CanvasGroup* tweenGroup = nullptr;
    Platform::Image* tweenFill = nullptr;
    Platform::RectTransform* tweenSpinner = nullptr;
    Platform::VideoPlayer* video = nullptr;
    Platform::Text* videoLabel = nullptr;
    float tweenPanelOffset = 420.0f;  // how far right of its place the panel starts

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void ShowState();
    void ShowStatus();

    HighwayDemo* highway_ = nullptr;
    std::unique_ptr<Platform::TweenService> tweens_;
    Platform::Tween panelMove_;
    Platform::Tween panelFade_;
    Platform::ActionMap actions_;
    glm::vec2 panelHome_{0.0f};
    bool panelHomeKnown_ = false;
    int nextLane_ = 0;
    bool introPending_ = true;
    std::string shownState_;
    int shownBursts_ = -1;
    int shownVideoTenths_ = -1;
};

}  // namespace Velmora::Presentation
