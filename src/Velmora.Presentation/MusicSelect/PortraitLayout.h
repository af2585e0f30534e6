#pragma once

#include <glm/vec2.hpp>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"

namespace Velmora::Presentation {

// A second placement of the rectangle on the same object for a screen taller than wide: the
// template's own values are the landscape ones, these the portrait ones, swapped whenever the
// screen's shape crosses over.
class PortraitLayout : public Platform::Reflected<PortraitLayout, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "PortraitLayout";
    static void DescribeFields(Platform::FieldTable<PortraitLayout>& table);

    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{0.0f};

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    void Apply(const Placement& placement);

    Placement landscape_{};
    int portrait_ = -1;  // unknown until the first frame
};

}  // namespace Velmora::Presentation
