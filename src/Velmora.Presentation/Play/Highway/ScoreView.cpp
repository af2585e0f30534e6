/*
 * Answers where a lane's notes start and end from marker objects in the scene, and keeps two pools
 * of cloned views, one for note groups and one for link bars. Each pool is a full list plus a free
 * list used as a stack: lending pops the back, releasing hides the view and pushes it again. The
 * pools are filled first, then the geometry is prepared, since that pass visits only views already
 * pooled. After that, lending and releasing create no objects.
 */
#include "Velmora.Presentation/Play/Highway/ScoreView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Platform/Render3D/LineRenderer.h"
#include "Platform/Render3D/Renderer3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"

namespace Velmora::Presentation {

void ScoreView::DescribeFields(Platform::FieldTable<ScoreView>& t) {
    t.Field("noteStartPoints", &ScoreView::noteStartPoints);
    t.Field("noteEndPoints", &ScoreView::noteEndPoints);
    t.Field("noteLinkTemplate", &ScoreView::noteLinkTemplate);
}

namespace {
glm::vec3 PointOf(const std::vector<Platform::GameObject*>& points, int lane, const char* what) {
    if (points.empty())
        throw std::runtime_error(std::string("ScoreView has no ") + what + "; the scene places one per lane");
    // An out-of-range lane is clamped to the nearest marker: with five points, lane -1 reads index
    // 0 and lane 7 reads index 4. The negative case must be cut off before the cast, which would
    // otherwise make it a huge index and pick the last point.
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
    // The free list gets room for the whole pool, so giving views back during play does not
    // reallocate. It is rebuilt from the entire pool below, so filling must happen while no view
    // is lent out.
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

void ScoreView::FillLinkPool(int count, int notes) {
    // Without a template the link pool stays empty, and LinkPoolSize() of 0 tells the caller that
    // links run without a bar.
    if (noteLinkTemplate == nullptr) return;
    noteLinkTemplate->Owner().SetActive(false);
    linkPool_.reserve(linkPool_.size() + static_cast<std::size_t>(count));
    freeLinks_.reserve(linkPool_.capacity());
    for (int i = 0; i < count; ++i) {
        auto copy = noteLinkTemplate->Owner().Clone();
        copy->SetName("NoteLink" + std::to_string(linkPool_.size()));
        copy->SetActive(false);
        auto* view = Owner().AddChild(std::move(copy)).GetComponent<NoteLinkView>();
        view->Prepare(notes);
        linkPool_.push_back(view);
    }
    freeLinks_.assign(linkPool_.rbegin(), linkPool_.rend());
}

NoteLinkView* ScoreView::CreateLink() {
    if (freeLinks_.empty()) return nullptr;
    NoteLinkView* view = freeLinks_.back();
    freeLinks_.pop_back();
    return view;
}

void ScoreView::ReleaseLink(NoteLinkView& view) {
    // A view must come back once per lending; a second release would put it on the free list twice
    // and lend it to two links.
    view.SetActive(false);
    freeLinks_.push_back(&view);
}

void ScoreView::PrepareGeometry(const Platform::Camera& camera) {
    for (NoteGroupView* view : pool_) {
        for (auto* renderer : view->Owner().GetComponentsInChildren<Platform::Renderer3D>(true))
            renderer->Geometry(camera);
    }
    // A bar's strip is sized by its points: drawn once through as many as it may link.
    for (NoteLinkView* view : linkPool_) {
        Platform::LineRenderer* line = view->lineRenderer;
        if (line == nullptr) continue;
        // The points are filled only up to the capacity reserved earlier, and clearing them keeps
        // that capacity, so the bar starts play empty but with its room intact.
        const std::size_t room = line->points.capacity();
        for (std::size_t i = 0; i < room; ++i) line->points.emplace_back(static_cast<float>(i), 0.0f, 1.0f);
        line->Geometry(camera);
        line->points.clear();
    }
}

NoteGroupView* ScoreView::CreateNoteGroup() {
    if (free_.empty()) return nullptr;
    // The view is still inactive here; the borrower has to attach it to a group.
    NoteGroupView* view = free_.back();
    free_.pop_back();
    return view;
}

void ScoreView::ReleaseNoteGroup(NoteGroupView& view) {
    // The view lets go of its group's state before it is hidden and can be lent again.
    view.Release();
    view.Owner().SetActive(false);
    free_.push_back(&view);
}

}  // namespace Velmora::Presentation
