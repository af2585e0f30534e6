/*
 * Drives the result screen's view one frame at a time. Update places the panels, lets the
 * experience watchers react to the animator, lights queued rank icons and last runs the handler
 * its owner has set. Watchers and icons are both deferred work: a call records what is wanted, and
 * it happens once the animators have reached the right state. A missing component is skipped, and
 * without the experience layer no watcher fires.
 */
#include "Velmora.Presentation/PlayResult/PlayResultView.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/Animation/UIAnimatorObserver.h"
#include "Velmora.Presentation/PlayResult/AnimatableNumberText.h"

namespace Velmora::Presentation {

namespace {

// F, C, B, A, S, SS: the letter and its colour.
struct RankLook {
    const char* letter;
    const char* color;
};
// The index is the rank number, 0 for F up to 5 for SS, so the order of the entries must match it.
constexpr std::array<RankLook, 6> kRanks{
    {{"F", "#8088b0"}, {"C", "#5ce1ff"}, {"B", "#7cf29a"}, {"A", "#ffd166"}, {"S", "#ff6fae"}, {"SS", "#ffe9a8"}}};

// With zero offset and zero size delta the rect takes its extent from the two anchors alone and
// keeps following its parent's size.
void Place(Platform::RectTransform& rect, glm::vec2 min, glm::vec2 max) {
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
    rect.SetAnchoredPosition({0.0F, 0.0F});
    rect.SetSizeDelta({0.0F, 0.0F});
}

}  // namespace

// Pairs each component pointer with the string key it is known by. The keys are separate from the
// member names, so renaming a member does not change its key.
void PlayResultView::DescribeFields(Platform::FieldTable<PlayResultView>& t) {
    t.Field("musicTitleText", &PlayResultView::musicTitleText);
    t.Field("albumArt", &PlayResultView::albumArt);
    t.Field("characterGraphic", &PlayResultView::characterGraphic);
    t.Field("characterGraphicBack", &PlayResultView::characterGraphicBack);
    t.Field("messageText", &PlayResultView::messageText);
    t.Field("mainAnimator", &PlayResultView::mainAnimator);
    t.Field("scoreValueText", &PlayResultView::scoreValueText);
    t.Field("perfectValueText", &PlayResultView::perfectValueText);
    t.Field("greatValueText", &PlayResultView::greatValueText);
    t.Field("goodValueText", &PlayResultView::goodValueText);
    t.Field("badValueText", &PlayResultView::badValueText);
    t.Field("missValueText", &PlayResultView::missValueText);
    t.Field("maxComboValueText", &PlayResultView::maxComboValueText);
    t.Field("userExp", &PlayResultView::userExp);
    t.Field("charaExp", &PlayResultView::charaExp);
    t.Field("rank1Icon", &PlayResultView::rank1Icon);
    t.Field("rank2Icon", &PlayResultView::rank2Icon);
    t.Field("rank3Icon", &PlayResultView::rank3Icon);
    t.Field("rank4Icon", &PlayResultView::rank4Icon);
    t.Field("rank5Icon", &PlayResultView::rank5Icon);
    t.Field("musicNormalDifficulty", &PlayResultView::musicNormalDifficulty);
    t.Field("musicWizardDifficulty", &PlayResultView::musicWizardDifficulty);
    t.Field("musicUltimateDifficulty", &PlayResultView::musicUltimateDifficulty);
    t.Field("nextIconObject", &PlayResultView::nextIconObject);
    t.Field("newRecordObject", &PlayResultView::newRecordObject);
    t.Field("fullComboObject", &PlayResultView::fullComboObject);
    t.Field("allFantasticObject", &PlayResultView::allFantasticObject);
    t.Field("buttonsObject", &PlayResultView::buttonsObject);
    t.Field("rankLetterText", &PlayResultView::rankLetterText);
    t.Field("leftPanel", &PlayResultView::leftPanel);
    t.Field("rightPanel", &PlayResultView::rightPanel);
}

void PlayResultView::WatchUnitExpComplete(Watcher watcher, std::function<void()> action) {
    // The last seen state is kept, so an action armed while the layer rests in a state this
    // watcher has already seen waits for the next change.
    watchers_[static_cast<std::size_t>(watcher)].pending = std::move(action);
}

void PlayResultView::ClearWatchers() {
    for (auto& watcher : watchers_) watcher.pending = nullptr;
}

void PlayResultView::TriggerRankIconAnimator(UIKit::UIAnimatorObserver* icon, bool isNew, bool instant) {
    if (icon == nullptr) return;
    // Queued first and tried at once, so an icon whose turn has come lights within this call and
    // the others stay in line for Update.
    pendingIcons_.push_back({icon, isNew, instant});
    RunPendingIcons();
}

void PlayResultView::SetRankLetter(int rank) {
    if (rankLetterText == nullptr) return;
    // Out-of-range ranks are clamped: -1 shows F and 7 shows SS.
    const auto& look = kRanks[static_cast<std::size_t>(std::clamp(rank, 0, 5))];
    rankLetterText->SetText(look.letter);
    rankLetterText->SetColor(Platform::Color::FromHex(look.color));
}

void PlayResultView::Update() {
    Layout();
    // Watchers run before the frame handler, so a handler that a watcher's action installs is
    // already called in this same Update.
    RunWatchers();
    RunPendingIcons();
    if (frameHandler_) {
        // The handler may replace itself.
        auto handler = frameHandler_;
        // Running the copy keeps the closure's captures alive while the call overwrites or clears
        // frameHandler_.
        handler();
    }
}

int PlayResultView::UnitExpLayer() const {
    const auto* controller = mainAnimator != nullptr ? mainAnimator->Controller() : nullptr;
    if (controller == nullptr) return -1;
    const auto& layers = controller->Layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == UnitExpEffectLayer) return static_cast<int>(i);
    }
    // Also the answer when the animator or its controller is missing, so a result of 0 or more
    // proves mainAnimator is not null.
    return -1;
}

void PlayResultView::RunWatchers() {
    const int layer = UnitExpLayer();
    if (layer < 0) return;
    const std::string_view state = mainAnimator->CurrentStateName(layer);
    const bool complete = mainAnimator->IsTag(UIKit::UIAnimatorObserver::CompleteTag, layer);
    for (auto& watcher : watchers_) {
        // Each watcher compares names with its own memory and acts only on a change, so a layer
        // resting in a complete state fires once and not every frame.
        if (state == watcher.lastState) continue;
        // Stored before the action runs: an action that arms the same watcher again must wait for
        // the next state, not this one.
        watcher.lastState.assign(state);
        if (complete && watcher.pending) {
            auto action = std::move(watcher.pending);
            // Emptied before the call, because the action may arm this watcher anew and clearing
            // it afterwards would lose that.
            watcher.pending = nullptr;
            action();
        }
    }
}

void PlayResultView::RunPendingIcons() {
    // In order: an icon waits for its own machine to run and for the screen's first layer to
    // settle, so the icons never light while the screen is still coming in.
    while (!pendingIcons_.empty()) {
        // A copy, because the entry is erased before its values are used.
        const PendingIcon next = pendingIcons_.front();
        auto* animator = next.icon->GetComponent<Platform::Animator>();
        // An icon without an animator is dropped, otherwise it would block all those queued behind
        // it.
        if (animator == nullptr) {
            pendingIcons_.erase(pendingIcons_.begin());
            continue;
        }
        // A zero-length advance gives the icon's machine the chance to set itself up without
        // moving time. If "New" is still missing, the icon keeps its place and the next Update
        // tries again.
        if (!animator->HasParameter("New")) animator->Advance(0.0F);
        if (!animator->HasParameter("New")) return;
        if (mainAnimator != nullptr && mainAnimator->IsInTransition(0)) return;
        pendingIcons_.erase(pendingIcons_.begin());
        // Set before the animation starts, so that the state it enters already finds the right
        // mark.
        animator->SetBool("New", next.isNew);
        next.icon->Animate(next.instant ? "Skip" : "Appearing", {});
    }
}

void PlayResultView::Layout() {
    if (leftPanel == nullptr || rightPanel == nullptr) return;
    const auto* rect = dynamic_cast<const Platform::RectTransform*>(&GetTransform());
    if (rect == nullptr) return;
    const glm::vec2 size = rect->Size();
    // Only a taller rect counts as portrait: 1080 by 1920 gives 1, a square gives 0.
    const int portrait = size.y > size.x ? 1 : 0;
    // laidOut_ starts at -1, which matches neither value, so the first pass places the panels;
    // later ones do so only when the orientation flips.
    if (portrait == laidOut_) return;
    laidOut_ = portrait;
    if (portrait == 1) {
        Place(*leftPanel, {0.0F, 0.5F}, {1.0F, 1.0F});
        Place(*rightPanel, {0.0F, 0.0F}, {1.0F, 0.5F});
    } else {
        Place(*leftPanel, {0.0F, 0.0F}, {0.5F, 1.0F});
        Place(*rightPanel, {0.5F, 0.0F}, {1.0F, 1.0F});
    }
}

}  // namespace Velmora::Presentation
