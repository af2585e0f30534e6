/*
 * Keeps one note group's display objects ready and draws the band between them. Prepare clones the
 * templates up front, the Create calls then hand out those copies by lane without making new ones,
 * and Release hides them and resets the counts for the next group. LayBand reads the current
 * positions of the notes handed out, so it has to run after they have moved. The long-press object
 * comes from the effect source and is only moved and hidden here.
 */
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"

#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/CustomLineRenderer.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"

namespace Velmora::Presentation {

void NoteGroupView::DescribeFields(Platform::FieldTable<NoteGroupView>& t) {
    t.Field("noteTemplates", &NoteGroupView::noteTemplates);
    t.Field("holdNoteTemplates", &NoteGroupView::holdNoteTemplates);
    t.Field("endNoteTemplates", &NoteGroupView::endNoteTemplates);
    t.Field("wpNoteTemplates", &NoteGroupView::wpNoteTemplates);
    t.Field("slideNoteTemplates", &NoteGroupView::slideNoteTemplates);
    t.Field("slideEndNoteTemplates", &NoteGroupView::slideEndNoteTemplates);
    t.Field("customLineRenderer", &NoteGroupView::customLineRenderer);
    t.Field("slideLineRenderer", &NoteGroupView::slideLineRenderer);
}

namespace {
// Clamps the lane to the templates there are: with 7 of them lane -1 gives 0 and lane 9 gives 6.
// The count must not be zero, or count - 1 wraps; callers test for empty first.
std::size_t TemplateIndex(int lane, std::size_t count) {
    return std::min(static_cast<std::size_t>(std::max(lane, 0)), count - 1);
}
}  // namespace

// The clone becomes a child of this object, which owns it from then on; the returned pointer is
// only borrowed.
NoteView* NoteGroupView::MakeCopy(const NoteView& from) {
    auto copy = from.Owner().Clone();
    copy->SetActive(false);
    Platform::GameObject& added = Owner().AddChild(std::move(copy));
    return added.GetComponent<NoteView>();
}

void NoteGroupView::Prepare(int wayPoints) {
    // made_ is indexed by Slot, so this order has to match the enum's.
    const std::vector<NoteView*>* templates[SlotCount] = {&noteTemplates, &holdNoteTemplates, &endNoteTemplates,
                                                          &slideNoteTemplates, &slideEndNoteTemplates};
    for (int slot = 0; slot < SlotCount; ++slot) {
        made_[slot].clear();
        for (const NoteView* from : *templates[slot]) made_[slot].push_back(MakeCopy(*from));
    }
    madeWayPoints_.assign(wpNoteTemplates.size(), {});
    for (std::size_t i = 0; i < wpNoteTemplates.size(); ++i) {
        // All way points may fall in one lane, so each template gets the full number: 3 way points
        // and 7 templates make 21 copies.
        for (int n = 0; n < wayPoints; ++n) madeWayPoints_[i].push_back(MakeCopy(*wpNoteTemplates[i]));
    }
    wayPointsTaken_.assign(wpNoteTemplates.size(), 0);
    wpNotes_.reserve(static_cast<std::size_t>(std::max(wayPoints, 0)));
    // Two more than the way points, for the head and the end.
    positionList_.reserve(static_cast<std::size_t>(std::max(wayPoints, 0)) + 2);
    for (CustomLineRenderer* band : {customLineRenderer, slideLineRenderer}) {
        if (band == nullptr) continue;
        band->Reserve(std::max(wayPoints, 0) + 2);
        band->Owner().SetActive(false);
    }
    band_ = customLineRenderer;
    // The templates themselves stay hidden: they are only copied.
    for (auto* list : templates) {
        for (NoteView* view : *list) view->Owner().SetActive(false);
    }
    for (NoteView* view : wpNoteTemplates) view->Owner().SetActive(false);
}

NoteView* NoteGroupView::Take(Slot slot, int lane) {
    const auto& made = made_[slot];
    return made.empty() ? nullptr : made[TemplateIndex(lane, made.size())];
}

NoteView* NoteGroupView::CreateStart(int lane) {
    start_ = Take(TapSlot, lane);
    return start_;
}

NoteView* NoteGroupView::CreateHoldStart(int lane) {
    // Without faces of its own a held head looks like a tap.
    start_ = made_[HoldSlot].empty() ? Take(TapSlot, lane) : Take(HoldSlot, lane);
    return start_;
}

NoteView* NoteGroupView::CreateEnd(int lane) {
    end_ = made_[EndSlot].empty() ? Take(TapSlot, lane) : Take(EndSlot, lane);
    return end_;
}

// Falls back in steps: slide faces, then hold faces, then tap faces.
NoteView* NoteGroupView::CreateSlideStart(int lane) {
    if (made_[SlideSlot].empty()) return CreateHoldStart(lane);
    start_ = Take(SlideSlot, lane);
    return start_;
}

NoteView* NoteGroupView::CreateSlideEnd(int lane) {
    if (made_[SlideEndSlot].empty()) return CreateEnd(lane);
    end_ = Take(SlideEndSlot, lane);
    return end_;
}

// Hands out the lane's copies in turn and gives null once they are used up. wpNotes_ keeps the
// order of the calls, and the band follows it, so way points have to be asked for in note order.
NoteView* NoteGroupView::CreateWayPoint(int lane) {
    if (madeWayPoints_.empty()) return nullptr;
    const std::size_t index = TemplateIndex(lane, madeWayPoints_.size());
    auto& taken = wayPointsTaken_[index];
    if (taken >= static_cast<int>(madeWayPoints_[index].size())) return nullptr;
    NoteView* view = madeWayPoints_[index][static_cast<std::size_t>(taken++)];
    wpNotes_.push_back(view);
    return view;
}

void NoteGroupView::Release() {
    for (const auto& slot : made_) {
        for (NoteView* view : slot) view->Owner().SetActive(false);
    }
    for (const auto& list : madeWayPoints_) {
        for (NoteView* view : list) view->Owner().SetActive(false);
    }
    std::fill(wayPointsTaken_.begin(), wayPointsTaken_.end(), 0);
    wpNotes_.clear();
    start_ = nullptr;
    end_ = nullptr;
    PlayEndLongPress();
    EnableLink(false);
    positionList_.clear();
    // Emptied before the switch below, while band_ is still the ribbon this group used.
    if (band_ != nullptr) band_->SetLinePoints(positionList_);
    UseSlideBand(false);
}

// Without a slide ribbon the ordinary one serves both kinds.
void NoteGroupView::UseSlideBand(bool slide) {
    CustomLineRenderer* chosen = slide && slideLineRenderer != nullptr ? slideLineRenderer : customLineRenderer;
    if (chosen == band_) return;
    if (band_ != nullptr) band_->Owner().SetActive(false);
    band_ = chosen;
    // The new ribbon takes over the shown or hidden state; Release turns the link off first, so
    // there it stays hidden.
    EnableLink(linkEnabled_);
}

void NoteGroupView::EnableLink(bool enabled) {
    linkEnabled_ = enabled;
    if (band_ != nullptr) band_->Owner().SetActive(enabled);
}

void NoteGroupView::LayBand() {
    positionList_.clear();
    const auto shown = [](const NoteView* view) { return view != nullptr && view->Owner().ActiveSelf(); };
    if (shown(start_)) positionList_.push_back(start_->GetTransform().Position());
    // A way point is never drawn nearer than the head, which stands pinned on the line.
    const float headZ = start_ != nullptr ? start_->GetTransform().Position().z : -1e30f;
    for (const NoteView* point : wpNotes_) {
        if (!shown(point)) continue;
        glm::vec3 at = point->GetTransform().Position();
        at.z = std::max(at.z, headZ);
        positionList_.push_back(at);
    }
    // An end not yet shown is replaced by the point from SetNextPoint, so the band has a far end
    // before the end note appears.
    if (end_ != nullptr) positionList_.push_back(shown(end_) ? end_->GetTransform().Position() : nextPoint_);
    if (band_ != nullptr && linkEnabled_) band_->SetLinePoints(positionList_);
    if (longPressEffectObject_ != nullptr) longPressEffectObject_->GetTransform().SetPosition(effectPosition_);
}

void NoteGroupView::PlayBeginLongPress(bool isPerfect) {
    // The glow is placed at the head, so one of the Create start calls has to come first.
    if (effectSource_ == nullptr || start_ == nullptr) return;
    const glm::vec3 at = start_->GetTransform().Position();
    longPressEffectObject_ =
        isPerfect ? effectSource_->GenerateLongNotePerfectEffect(at) : effectSource_->GenerateLongNoteGreatEffect(at);
}

void NoteGroupView::PlayEndLongPress() {
    // Dropping the pointer makes repeated calls do nothing and stops LayBand from moving an object
    // that is no longer this group's.
    if (longPressEffectObject_ == nullptr) return;
    longPressEffectObject_->SetActive(false);
    longPressEffectObject_ = nullptr;
}

}  // namespace Velmora::Presentation
