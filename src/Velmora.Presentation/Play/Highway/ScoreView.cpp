#include "Velmora.Presentation/Play/Highway/ScoreView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Platform/Render3D/Renderer3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"

namespace Velmora::Presentation {

void ScoreView::DescribeFields(Platform::FieldTable<ScoreView>& t) {
    t.Field("noteStartPoints", &ScoreView::noteStartPoints);
    t.Field("noteEndPoints", &ScoreView::noteEndPoints);
}

namespace {
glm::vec3 PointOf(const std::vector<Platform::GameObject*>& points, int lane, const char* what) {
    if (points.empty())
        throw std::runtime_error(std::string("ScoreView has no ") + what + "; the scene places one per lane");
    const auto index = std::min(static_cast<std::size_t>(std::max(lane, 0)), points.size() - 1);
    return points[index]->GetTransform().Position();
}
}  // namespace

glm::vec3 ScoreView::NoteStartPoint(int lane) const {
    return PointOf(noteStartPoints, lane, "noteStartPoints");
}

glm::vec3 ScoreView::NoteEndPoint(int lane) const {
    return PointOf(noteEndPoints, lane, "noteEndPoints");
}

void ScoreView::FillPool(const Platform::GameObject& groupTemplate, int count, int wayPoints) {
    if (groupTemplate.GetComponent<NoteGroupView>() == nullptr) {
        throw std::runtime_error(groupTemplate.Name() + ": the note group template has no NoteGroupView");
    }
    pool_.reserve(pool_.size() + static_cast<std::size_t>(count));
    free_.reserve(pool_.capacity());
    for (int i = 0; i < count; ++i) {
        auto copy = groupTemplate.Clone();
        copy->SetName("NoteGroup" + std::to_string(pool_.size()));
        copy->SetActive(false);
        auto* view = Owner().AddChild(std::move(copy)).GetComponent<NoteGroupView>();
        view->Prepare(wayPoints);
        pool_.push_back(view);
    }
    // Lent from the back; the first made goes first.
    free_.assign(pool_.rbegin(), pool_.rend());
}

void ScoreView::PrepareGeometry(const Platform::Camera& camera) {
    for (NoteGroupView* view : pool_) {
        for (auto* renderer : view->Owner().GetComponentsInChildren<Platform::Renderer3D>(true))
            renderer->Geometry(camera);
    }
}

NoteGroupView* ScoreView::CreateNoteGroup() {
    if (free_.empty()) return nullptr;
    NoteGroupView* view = free_.back();
    free_.pop_back();
    return view;
}

void ScoreView::ReleaseNoteGroup(NoteGroupView& view) {
    view.Release();
    view.Owner().SetActive(false);
    free_.push_back(&view);
}

}  // namespace Velmora::Presentation
