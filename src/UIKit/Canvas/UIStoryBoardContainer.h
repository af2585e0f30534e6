#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "Platform/Scene/Component.h"

namespace UIKit {

class UIComponent;

// Fixed design sizes a screen can be laid out in, width x height.
enum class Aspect {
    InheritParent = 0,
    Fix640x1136 = 1,
    Fix640x960 = 2,
    Fix768x1024 = 3,
    Fix1136x640 = 4,
    Fix960x640 = 5,
    Fix1024x768 = 6,
};

// The size of a fixed aspect; the screen's size for InheritParent.
glm::vec2 AspectSize(Aspect aspect);

// Holds a screen laid out for a fixed design size: every frame it takes its anchors and size
// from its parent (when it has one) or from its own anchors and aspect, and notes the first UI
// component inside it.
class UIStoryBoardContainer : public Platform::Reflected<UIStoryBoardContainer, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UIStoryBoardContainer";
    static void DescribeFields(Platform::FieldTable<UIStoryBoardContainer>& table);

    // What Update does; for tests and for a layout that must hold before the first frame.
    void Apply();
    UIComponent* UI() const { return ui_; }

    glm::vec2 anchorMin{0.0F, 0.0F};
    glm::vec2 anchorMax{1.0F, 1.0F};
    glm::vec2 childAnchorMin{0.5F, 0.5F};
    glm::vec2 childAnchorMax{0.5F, 0.5F};
    // A UI component whose rectangle gives the size; the aspect is then ignored.
    UIComponent* parent = nullptr;
    Aspect aspect = Aspect::InheritParent;

protected:
    void Update() override { Apply(); }

private:
    UIComponent* ui_ = nullptr;
};

}  // namespace UIKit
