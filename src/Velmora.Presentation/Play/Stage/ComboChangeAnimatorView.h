#pragma once

#include <vector>

#include "Platform/Scene/Component.h"

namespace Platform {
class Animator;
}  // namespace Platform

namespace Velmora::Presentation {

// A part of a stage background that follows the combo: its state machines get the integer
// parameter "Combo" and choose their look from it (milestone pulses, a calmer look on a break).
class ComboChangeAnimatorView : public Platform::Reflected<ComboChangeAnimatorView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "ComboChangeAnimatorView";
    static void DescribeFields(Platform::FieldTable<ComboChangeAnimatorView>& table);

    void SetCombo(int count);

    std::vector<Platform::Animator*> animators;
};

}  // namespace Velmora::Presentation
