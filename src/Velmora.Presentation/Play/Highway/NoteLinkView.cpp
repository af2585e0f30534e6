/*
 * Draws a bar through a borrowed list of transforms. The owner sets the list, and Lay reads
 * positions and scales afresh each time, so the transforms must stay alive while they are linked.
 */
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"

#include "Platform/Render3D/LineRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Presentation {

void NoteLinkView::DescribeFields(Platform::FieldTable<NoteLinkView>& t) {
    t.Field("lineRenderer", &NoteLinkView::lineRenderer);
    t.Field("width", &NoteLinkView::width);
}

void NoteLinkView::Prepare(int notes) {
    // Zero or negative counts still reserve room for one.
    const auto n = static_cast<std::size_t>(notes > 0 ? notes : 1);
    linkTransforms_.reserve(n);
    points_.reserve(n);
    if (lineRenderer != nullptr) lineRenderer->points.reserve(n);
}

void NoteLinkView::SetLinkTransforms(const Platform::Transform* const* transforms, std::size_t count) {
    // Replaces the earlier list; a null pointer with a count of 0 empties it.
    linkTransforms_.assign(transforms, transforms + count);
}

void NoteLinkView::SetActive(bool active) {
    Owner().SetActive(active);
}

bool NoteLinkView::Shown() const {
    return Owner().ActiveSelf();
}

void NoteLinkView::Lay() {
    points_.clear();
    float depthScale = 0.0f;
    for (const Platform::Transform* linked : linkTransforms_) {
        points_.push_back(linked->Position());
        depthScale += linked->LocalScale().z;
    }
    if (!points_.empty()) {
        GetTransform().SetPosition(points_.front());
        // The mean depth stretch: scales of 2 and 4 give 3, so a width of 0.1 draws at 0.3. With
        // no links the sum stays 0 and the plain width is used.
        depthScale /= static_cast<float>(points_.size());
    }
    if (lineRenderer == nullptr) return;
    lineRenderer->SetPoints(points_.data(), points_.size());
    // The notes of one line stand at one depth, so one width serves the whole bar.
    lineRenderer->width = width * (depthScale > 0.0f ? depthScale : 1.0f);
}

}  // namespace Velmora::Presentation
