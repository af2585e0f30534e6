#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Scene/Component.h"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class Text;
class TweenService;
}  // namespace Platform

namespace Velmora::Presentation {

class CharacterSelectedLabel;
class CharacterVariantSelectElement;

// One owned character on the character select screen. Collapsed it shows its representative
// variant alone, and a tap on it opens the character; opened its variants fan out around it,
// each one tappable, with a focus ring on the one being looked at and the character's
// experience below.
class CharacterSelectElement : public Platform::Reflected<CharacterSelectElement, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "CharacterSelectElement";
    static void DescribeFields(Platform::FieldTable<CharacterSelectElement>& table);

    // Moves take 0.2 s easing out cubically, fades 0.1 s; without tweens, or not animated,
    // everything lands at once.
    static constexpr float MoveSeconds = 0.2f;
    static constexpr float FadeSeconds = 0.1f;

    // Records where each slot opens to for `variantCount` variants (the unused slots hidden),
    // and reports taps on the element and its slots.
    void Setup(int variantCount, Platform::TweenService* tweens, std::function<void(int mstCharacterId)> onOpen,
               std::function<void(int slot)> onFocus);

    void Open(bool animated);
    void Collapse(bool animated);
    // Moves the focus ring to the slot and draws it above the others.
    void Focus(int slot, bool animated);
    // Draws slot k on top, with the middle slot just below it.
    void Raise(int k);

    bool IsOpened() const { return isOpened; }
    int VariantCount() const { return variantCount_; }
    const std::vector<glm::vec2>& Positions() const { return positions; }

    Platform::Button* button = nullptr;
    Platform::CanvasGroup* expGroup = nullptr;
    Platform::Text* exp = nullptr;
    Platform::Image* focusIndicator = nullptr;
    Platform::CanvasGroup* focusGroup = nullptr;
    Platform::Image* tapTrigger = nullptr;
    CharacterSelectedLabel* selectedLabel = nullptr;
    std::vector<CharacterVariantSelectElement*> variants;

    std::vector<glm::vec2> positions;
    int representIndex = 0;
    bool isOpened = true;
    int Id = 0;

private:
    void CancelAnimations();
    void MoveTo(Platform::Component& target, const glm::vec2& to, bool animated, std::function<void()> done = {});
    void FadeGroup(Platform::CanvasGroup& group, bool in, bool animated);
    // The ring has one move at a time: a new focus overtakes the one still under way.
    void MoveIndicator(const glm::vec2& to, bool animated);

    Platform::TweenService* tweens_ = nullptr;
    int variantCount_ = 0;
    std::vector<Platform::Tween> running_;
    Platform::Tween indicatorMove_;
    Foundation::CompositeSubscription taps_;  // last: no tap arrives once the rest is gone
};

}  // namespace Velmora::Presentation
