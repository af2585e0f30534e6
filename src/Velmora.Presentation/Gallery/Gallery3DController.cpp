/*
 * Runs a demo page over a highway: presses and Space become particle bursts, tweens move a panel,
 * a gauge and a spinner, and labels follow an animator and a video. Bind has to come before Start,
 * which skips the tweens and the video while tweens_ is null. Start hooks up the events and sets
 * things moving; after that LateUpdate polls the animator, the highway and the video. ShowState
 * and ShowStatus remember what they last wrote, so a label is set only when its content changes.
 */
#include "Velmora.Presentation/Gallery/Gallery3DController.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Gallery/GalleryTapArea.h"
#include "Velmora.Presentation/Gallery/HighwayDemo.h"

#include <SDL_keycode.h>
#include <fmt/format.h>

#include <cmath>

namespace Velmora::Presentation {

using namespace Platform;

void Gallery3DController::DescribeFields(FieldTable<Gallery3DController>& t) {
    t.Field("tapArea", &Gallery3DController::tapArea);
    t.Field("status", &Gallery3DController::status);
    t.Field("animator", &Gallery3DController::animator);
    t.Field("stateLabel", &Gallery3DController::stateLabel);
    t.Field("tweenPanel", &Gallery3DController::tweenPanel);
    t.Field("tweenGroup", &Gallery3DController::tweenGroup);
    t.Field("tweenFill", &Gallery3DController::tweenFill);
    t.Field("tweenSpinner", &Gallery3DController::tweenSpinner);
    t.Field("video", &Gallery3DController::video);
    t.Field("videoLabel", &Gallery3DController::videoLabel);
    t.Field("tweenPanelOffset", &Gallery3DController::tweenPanelOffset);
}

Gallery3DController::Gallery3DController() = default;
Gallery3DController::~Gallery3DController() = default;

void Gallery3DController::Bind(const Gallery3DServices& services, HighwayDemo* highway) {
    highway_ = highway;
    tweens_ = std::make_unique<TweenService>(services.loop);
    if (video != nullptr) video->SetOutput(services.video);
    // Key repeats are dropped, so holding Space gives one burst. With four lanes the presses go to
    // lanes 0, 1, 2, 3 and then 0 again.
    Subscriptions() += services.keyboard.KeyDown().Subscribe([this](const KeyEvent& key) {
        if (key.key == SDLK_SPACE && !key.repeat && highway_ != nullptr) {
            highway_->BurstInLane(nextLane_);
            nextLane_ = (nextLane_ + 1) % std::max(highway_->laneCount, 1);
        }
    });
}

void Gallery3DController::Start() {
    actions_.Add("OnAnimate", [this] { Animate(); }).Add("OnReplayTweens", [this] { ReplayTweens(); });
    Subscriptions() += actions_.Bind(Owner());
    if (tapArea != nullptr) {
        Subscriptions() += tapArea->Pressed().Subscribe([this](const glm::vec2& at) {
            if (highway_ != nullptr) highway_->BurstAtScreen(at);
        });
    }
    // The home position must be read before ReplayTweens shifts the panel, or the shifted place
    // would become the target.
    if (tweenPanel != nullptr) {
        panelHome_ = tweenPanel->AnchoredPosition();
        panelHomeKnown_ = true;
    }
    if (tweens_ != nullptr) {
        ReplayTweens();
        // The gauge fills and empties, and the spinner turns, for as long as the page is open.
        TweenOptions forever{.loops = 0, .loopMode = LoopMode::Yoyo};
        if (tweenFill != nullptr) {
            tweens_->Play(Tweens::Fill(*tweenFill, 1.0f, 1.6f, Ease::InOutCubic), forever).AddTo(Subscriptions());
        }
        if (tweenSpinner != nullptr) {
            tweens_->Play(Tweens::RotateZ(*tweenSpinner, -360.0f, 2.4f, Ease::InOutQuad), {.loops = 0})
                .AddTo(Subscriptions());
        }
    }
    // A set tweens_ also shows that Bind has run, so the film starts only after its output was
    // given.
    if (video != nullptr && tweens_ != nullptr) {
        // The frame stays dark until the first picture, rather than showing a white box.
        Subscriptions() += video->Started().Subscribe([this](const Foundation::Unit&) {
            if (auto* screen = video->Owner().GetComponent<Image>()) screen->SetColor(Color::White());
        });
        // ShowStatus skips the label in the Ended state, so it does not write over this message
        // there.
        Subscriptions() += video->Ended().Subscribe([this](const VideoEnd& end) {
            if (end.failed && videoLabel != nullptr) videoLabel->SetText("Video: could not be played (see the log)");
        });
        video->Play();
    }
    ShowState();
    ShowStatus();
}

void Gallery3DController::Animate() {
    if (animator != nullptr) animator->SetTrigger("Show");
}

// Starts from panelHome_, not from where the panel is now, so repeated calls do not drift. With a
// home x of 100 and an offset of 420, the panel jumps to 520 at once, waits 0.2 seconds and then
// moves back to 100.
void Gallery3DController::ReplayTweens() {
    if (tweens_ == nullptr || tweenPanel == nullptr || !panelHomeKnown_) return;
    tweenPanel->SetAnchoredPosition(panelHome_ + glm::vec2(tweenPanelOffset, 0.0f));
    panelMove_ = tweens_->Play(Tweens::MoveAnchored(*tweenPanel, panelHome_, 0.9f, Ease::OutBack), {.delay = 0.2f});
    if (tweenGroup != nullptr) {
        tweenGroup->SetAlpha(0.0f);
        panelFade_ = tweens_->Play(Tweens::Fade(*tweenGroup, 1.0f, 0.7f, Ease::OutQuad), {.delay = 0.2f});
    }
}

void Gallery3DController::LateUpdate() {
    // The button introduces itself once its animator has started; later presses replay it.
    if (introPending_) {
        introPending_ = false;
        Animate();
    }
    ShowState();
    ShowStatus();
}

// Only the state name is compared, so a new tag under the same name is not shown.
void Gallery3DController::ShowState() {
    if (animator == nullptr || stateLabel == nullptr) return;
    const std::string_view state = animator->CurrentStateName();
    if (state == shownState_) return;
    shownState_ = std::string(state);
    const std::string_view tag = animator->CurrentTag();
    stateLabel->SetText(fmt::format("State: {}\nTag: {}", state, tag.empty() ? "none" : tag));
}

void Gallery3DController::ShowStatus() {
    // shownBursts_ starts at -1, so a count of 0 is written too.
    if (status != nullptr && highway_ != nullptr && highway_->Bursts() != shownBursts_) {
        shownBursts_ = highway_->Bursts();
        status->SetText(fmt::format("Bursts: {}", shownBursts_));
    }
    if (video != nullptr && videoLabel != nullptr && video->State() != VideoState::Ended) {
        // Time is cut to whole tenths: 3.27 s gives 32 and shows as 3.2 s. -1 stands for not
        // playing, and shownVideoTenths_ starts there, so the label keeps its first text until
        // playback begins.
        const int tenths = video->IsPlaying() ? static_cast<int>(std::floor(video->Time() * 10.0)) : -1;
        if (tenths == shownVideoTenths_) return;
        shownVideoTenths_ = tenths;
        videoLabel->SetText(tenths < 0 ? std::string("Video: waiting")
                                       : fmt::format("Video: playing, {:.1f} s", tenths / 10.0));
    }
}

}  // namespace Velmora::Presentation
