/*
 * Lays out a character's variant slots as a stack that opens into a fan and closes again. Setup()
 * decides how many slots are used, computes their fan positions and connects taps, so it has to
 * come before Open(), Collapse() or Focus() can do anything with the slots. Open() and Collapse()
 * cancel the running tweens, then start new ones through MoveTo() and FadeGroup(), which change
 * things at once when there is no tween service or no animation is asked for. Taps are only passed
 * to the callbacks; opening and focusing are left to the caller.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterSelectElement.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Velmora.Presentation/CharacterSelect/CharacterVariantSelectElement.h"

namespace Velmora::Presentation {

namespace {

// The fan: an arc above the element's centre, its slots spread wider the more there are; a
// fourth slot or more continues the arc.
glm::vec2 FanPosition(int index, int count) {
    // A single slot sits straight above the centre; the formula below would divide by zero for it.
    if (count <= 1) return {0.0f, 52.0f};
    const float spread = count == 2 ? 40.0f : 62.0f;  // degrees either side of straight up
    const float t = static_cast<float>(index) / static_cast<float>(count - 1);
    // The first slot is leftmost. With three slots the angles are 152, 90 and 28 degrees, which
    // puts the middle one at about (0, 54); with two they are 130 and 50.
    const float radians = (90.0f + spread - 2.0f * spread * t) * std::numbers::pi_v<float> / 180.0f;
    constexpr float radius = 88.0f;
    return {radius * std::cos(radians), radius * std::sin(radians) - 34.0f};
}

Platform::RectTransform& RectOf(Platform::Component& c) {
    auto* rect = c.Owner().GetRectTransform();
    if (rect == nullptr) throw std::logic_error(c.Owner().Path() + ": a character select part needs a rect");
    return *rect;
}

}  // namespace

void CharacterSelectElement::DescribeFields(Platform::FieldTable<CharacterSelectElement>& table) {
    table.Field("button", &CharacterSelectElement::button)
        .Field("expGroup", &CharacterSelectElement::expGroup)
        .Field("exp", &CharacterSelectElement::exp)
        .Field("focusIndicator", &CharacterSelectElement::focusIndicator)
        .Field("focusGroup", &CharacterSelectElement::focusGroup)
        .Field("tapTrigger", &CharacterSelectElement::tapTrigger)
        .Field("selectedLabel", &CharacterSelectElement::selectedLabel)
        .Field("variants", &CharacterSelectElement::variants);
}

void CharacterSelectElement::Setup(int variantCount, Platform::TweenService* tweens,
                                   std::function<void(int mstCharacterId)> onOpen,
                                   std::function<void(int slot)> onFocus) {
    // Checked before anything changes, so a count that doesn't fit leaves the earlier setup whole.
    if (variantCount > static_cast<int>(variants.size())) {
        throw std::logic_error(Owner().Path() + ": " + std::to_string(variantCount) + " variants for " +
                               std::to_string(variants.size()) + " slots");
    }
    tweens_ = tweens;
    variantCount_ = variantCount;
    positions.clear();
    // Drops the subscriptions of an earlier Setup(), or one tap would call back twice.
    taps_.Dispose();
    for (int i = 0; i < static_cast<int>(variants.size()); ++i) {
        CharacterVariantSelectElement& slot = *variants[static_cast<std::size_t>(i)];
        slot.Owner().SetActive(i < variantCount);
        if (i >= variantCount) continue;
        // The used slots come first, so positions stays indexed by slot number.
        positions.push_back(FanPosition(i, variantCount));
        if (slot.button != nullptr) {
            taps_.Add(slot.button->OnClick().Subscribe([onFocus, i](Foundation::Unit) { onFocus(i); }));
        }
    }
    if (button != nullptr) {
        taps_.Add(button->OnClick().Subscribe([this, onOpen](Foundation::Unit) { onOpen(Id); }));
    }
}

void CharacterSelectElement::CancelAnimations() {
    // Sequences can end in steps that hide groups or enable buttons; left running, a collapse's
    // last step would hide a group that a quick reopening has just shown.
    for (auto& tween : running_) tween.Cancel();
    running_.clear();
    indicatorMove_.Cancel();
}

void CharacterSelectElement::MoveIndicator(const glm::vec2& to, bool animated) {
    if (focusIndicator == nullptr) return;
    // The indicator's tween is kept out of running_ so that Focus() can redirect it without
    // stopping slots still on their way.
    indicatorMove_.Cancel();
    Platform::RectTransform& rect = RectOf(*focusIndicator);
    if (!animated || tweens_ == nullptr) {
        rect.SetAnchoredPosition(to);
        return;
    }
    indicatorMove_ = tweens_->Play(Platform::Tweens::MoveAnchored(rect, to, MoveSeconds, Platform::Ease::OutCubic));
}

void CharacterSelectElement::MoveTo(Platform::Component& target, const glm::vec2& to, bool animated,
                                    std::function<void()> done) {
    Platform::RectTransform& rect = RectOf(target);
    if (!animated || tweens_ == nullptr) {
        rect.SetAnchoredPosition(to);
        if (done) done();
        return;
    }
    std::vector<Platform::TweenStep> steps{
        Platform::Tweens::MoveAnchored(rect, to, MoveSeconds, Platform::Ease::OutCubic)};
    // Runs once the move is over, just as the branch above runs it right after placing the target.
    if (done) steps.push_back(Platform::Tweens::Call(std::move(done)));
    running_.push_back(tweens_->Sequence(std::move(steps)));
}

void CharacterSelectElement::FadeGroup(Platform::CanvasGroup& group, bool in, bool animated) {
    // A group has to be active before it fades in, but is switched off only after fading out.
    if (in) group.Owner().SetActive(true);
    const float to = in ? 1.0f : 0.0f;
    if (!animated || tweens_ == nullptr) {
        group.SetAlpha(to);
        if (!in) group.Owner().SetActive(false);
        return;
    }
    std::vector<Platform::TweenStep> steps{Platform::Tweens::Fade(group, to, FadeSeconds)};
    if (!in) {
        steps.push_back(Platform::Tweens::Call([&group] { group.Owner().SetActive(false); }));
    }
    running_.push_back(tweens_->Sequence(std::move(steps)));
}

void CharacterSelectElement::Raise(int k) {
    const int count = variantCount_;
    if (k < 0 || k >= count) return;
    // A later sibling is drawn on top, so k ends up frontmost with the middle slot just behind.
    // Slots 0, 1, 2 with k = 0 end in the order 2, 1, 0.
    variants[static_cast<std::size_t>(count / 2)]->Owner().SetAsLastSibling();
    variants[static_cast<std::size_t>(k)]->Owner().SetAsLastSibling();
}

void CharacterSelectElement::Open(bool animated) {
    if (isOpened) return;
    isOpened = true;
    if (tapTrigger != nullptr) tapTrigger->Owner().SetActive(false);
    CancelAnimations();
    Raise(representIndex);
    if (representIndex < variantCount_) MoveIndicator(positions[static_cast<std::size_t>(representIndex)], animated);
    if (focusGroup != nullptr) FadeGroup(*focusGroup, true, animated);
    if (expGroup != nullptr) FadeGroup(*expGroup, true, animated);
    for (int i = 0; i < variantCount_; ++i) {
        CharacterVariantSelectElement* slot = variants[static_cast<std::size_t>(i)];
        // Not tappable until it reaches its place; without animation, MoveTo() turns this back on
        // at once.
        if (slot->button != nullptr) slot->button->SetInteractable(false);
        Platform::Button* slotButton = slot->button;
        MoveTo(*slot, positions[static_cast<std::size_t>(i)], animated, [slotButton] {
            if (slotButton != nullptr) slotButton->SetInteractable(true);
        });
        if (slot->group != nullptr) FadeGroup(*slot->group, true, animated);
    }
}

void CharacterSelectElement::Collapse(bool animated) {
    if (!isOpened) return;
    isOpened = false;
    if (tapTrigger != nullptr) tapTrigger->Owner().SetActive(true);
    CancelAnimations();
    MoveIndicator({0.0f, 0.0f}, animated);
    if (focusGroup != nullptr) FadeGroup(*focusGroup, false, animated);
    if (expGroup != nullptr) FadeGroup(*expGroup, false, animated);
    for (int i = 0; i < variantCount_; ++i) {
        CharacterVariantSelectElement* slot = variants[static_cast<std::size_t>(i)];
        if (slot->button != nullptr) slot->button->SetInteractable(false);
        MoveTo(*slot, {0.0f, 0.0f}, animated);
        // The slots all return to the centre, but only the one at representIndex stays visible;
        // the others fade out and are switched off.
        if (slot->group != nullptr) FadeGroup(*slot->group, i == representIndex, animated);
    }
}

void CharacterSelectElement::Focus(int slot, bool animated) {
    // An index outside the used slots is ignored. representIndex isn't changed here, so the next
    // Open() starts from that slot again.
    if (slot < 0 || slot >= variantCount_) return;
    MoveIndicator(positions[static_cast<std::size_t>(slot)], animated);
    Raise(slot);
}

}  // namespace Velmora::Presentation
