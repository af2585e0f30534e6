#pragma once

#include "Platform/Scene/Component.h"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// One variant slot of a character's fan: its icon, and while locked a panel with the
// experience it needs. `group` fades the whole slot.
class CharacterVariantSelectElement : public Platform::Reflected<CharacterVariantSelectElement, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "CharacterVariantSelectElement";
    static void DescribeFields(Platform::FieldTable<CharacterVariantSelectElement>& table);

    Platform::Button* button = nullptr;
    Platform::Image* icon = nullptr;
    Platform::Image* lockPanel = nullptr;
    Platform::Text* requiredExpText = nullptr;
    Platform::CanvasGroup* group = nullptr;
    int Id = 0;
};

// A marker that sits on its target, a sibling in the same element, late in every frame.
class CharacterSelectedLabel : public Platform::Reflected<CharacterSelectedLabel, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "CharacterSelectedLabel";

    Platform::Component* Target() const { return target_; }
    void SetTarget(Platform::Component* target) { target_ = target; }

protected:
    void LateUpdate() override;

private:
    Platform::Component* target_ = nullptr;
};

}  // namespace Velmora::Presentation
