#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"

namespace Velmora::Presentation {

class CustomLineRenderer;
class INoteEffectSource;

// The display object of one note group. Its note views are clones of its templates (indexed
// by lane; a lane beyond the list uses the last), made once when the pool is filled and reused
// by every group that borrows this view: Create* hands out the made view of that slot.
//
// Long notes and slides have head and end faces and bands of their own (a slide's falls back
// to the long note's where the view has none). Late in every frame the band is laid through
// the shown notes (the head, the way points never nearer than the head, then the end, or
// NextPoint while the end is not shown), and the held-note effect is moved to EffectPosition.
class NoteGroupView : public Platform::Reflected<NoteGroupView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "NoteGroupView";
    static void DescribeFields(Platform::FieldTable<NoteGroupView>& table);

    // Makes every view this object can hand out: a head of each kind and an end per template,
    // and `wayPoints` way points per way-point template. Called once, when the pool is filled.
    void Prepare(int wayPoints);

    NoteView* CreateStart(int lane);
    NoteView* CreateHoldStart(int lane);
    NoteView* CreateEnd(int lane);
    // A slide's head and end, with faces of their own when the view has them.
    NoteView* CreateSlideStart(int lane);
    NoteView* CreateSlideEnd(int lane);
    NoteView* CreateWayPoint(int lane);
    // Hides every note view and forgets which were handed out, for the next group.
    void Release();

    // Shows or hides the band.
    void EnableLink(bool enabled);
    // A slide's band has a look of its own; the long note's is the default.
    void UseSlideBand(bool slide);
    CustomLineRenderer* Band() const { return band_; }
    bool LinkEnabled() const { return linkEnabled_; }
    void PlayBeginLongPress(bool isPerfect);
    void PlayEndLongPress();
    void SetNextPoint(const glm::vec3& point) { nextPoint_ = point; }
    const glm::vec3& NextPoint() const { return nextPoint_; }
    void SetEffectPosition(const glm::vec3& point) { effectPosition_ = point; }
    const glm::vec3& EffectPosition() const { return effectPosition_; }
    void SetEffectSource(INoteEffectSource* source) { effectSource_ = source; }

    NoteView* StartView() const { return start_; }
    NoteView* EndView() const { return end_; }
    const std::vector<NoteView*>& WayPoints() const { return wpNotes_; }
    // The band's points of this frame, as the late update lays them.
    const std::vector<glm::vec3>& BandPoints() const { return positionList_; }
    Platform::GameObject* LongPressEffectObject() const { return longPressEffectObject_; }
    void LayBand();

    std::vector<NoteView*> noteTemplates;
    std::vector<NoteView*> holdNoteTemplates;
    std::vector<NoteView*> endNoteTemplates;
    std::vector<NoteView*> wpNoteTemplates;
    std::vector<NoteView*> slideNoteTemplates;
    std::vector<NoteView*> slideEndNoteTemplates;
    CustomLineRenderer* customLineRenderer = nullptr;
    CustomLineRenderer* slideLineRenderer = nullptr;

protected:
    void LateUpdate() override { LayBand(); }

private:
    enum Slot { TapSlot, HoldSlot, EndSlot, SlideSlot, SlideEndSlot, SlotCount };
    NoteView* Take(Slot slot, int lane);
    NoteView* MakeCopy(const NoteView& from);

    std::array<std::vector<NoteView*>, SlotCount> made_;  // by template index
    std::vector<std::vector<NoteView*>> madeWayPoints_;   // by template index, then order
    std::vector<int> wayPointsTaken_;
    std::vector<NoteView*> wpNotes_;
    std::vector<glm::vec3> positionList_;
    CustomLineRenderer* band_ = nullptr;
    NoteView* start_ = nullptr;
    NoteView* end_ = nullptr;
    INoteEffectSource* effectSource_ = nullptr;
    Platform::GameObject* longPressEffectObject_ = nullptr;
    glm::vec3 nextPoint_{0.0f};
    glm::vec3 effectPosition_{0.0f};
    bool linkEnabled_ = false;
};

}  // namespace Velmora::Presentation
