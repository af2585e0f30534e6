#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "Platform/Scene/Component.h"

namespace Platform {
class GameObject;
}

namespace Velmora::Presentation {

// Lays the screen's columns side by side while it is wider than tall, as the template places
// them, and two to a row while it is taller (a portrait window, a phone-shaped display), scaled
// to fill it. Measured every frame, so resizing the window follows at once.
class PreferenceLayout : public Platform::Reflected<PreferenceLayout, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "PreferenceLayout";
    static void DescribeFields(Platform::FieldTable<PreferenceLayout>& table);

    Platform::GameObject* header = nullptr;
    std::vector<Platform::GameObject*> columns;
    float margin = 32.0f;
    float gap = 16.0f;

    bool IsPortrait() const { return portrait_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
    };
    void Apply(bool portrait);

    std::vector<Placement> landscape_;
    glm::vec2 size_{0.0f};
    bool portrait_ = false;
    bool applied_ = false;
};

}  // namespace Velmora::Presentation
