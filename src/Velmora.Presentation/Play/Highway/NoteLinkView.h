#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Scene/Component.h"

namespace Platform {
class LineRenderer;
class Transform;
}  // namespace Platform

namespace Velmora::Presentation {

// The thin bar across the notes of one chart line. Late in every frame while shown it runs
// through the linked notes' views, as thick as `width` times their stretch in depth, so that it
// keeps to the notes' own thickness from the far end to the line. One note draws nothing.
class NoteLinkView : public Platform::Reflected<NoteLinkView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "NoteLinkView";
    static void DescribeFields(Platform::FieldTable<NoteLinkView>& table);

    // Room for this many linked notes, so that lending the view never allocates.
    void Prepare(int notes);
    void SetLinkTransforms(const Platform::Transform* const* transforms, std::size_t count);
    void SetActive(bool active);
    bool Shown() const;
    // Lays the bar through the linked transforms now.
    void Lay();
    const std::vector<glm::vec3>& Points() const { return points_; }

    Platform::LineRenderer* lineRenderer = nullptr;
    float width = 0.1f;

protected:
    void LateUpdate() override { Lay(); }

private:
    std::vector<const Platform::Transform*> linkTransforms_;
    std::vector<glm::vec3> points_;
};

}  // namespace Velmora::Presentation
