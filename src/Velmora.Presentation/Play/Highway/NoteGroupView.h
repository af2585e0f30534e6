#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"

namespace Velmora::Presentation {

class INoteEffectSource;

// The display object of one note group. Its note views are clones of its templates (indexed
// by lane; a lane beyond the list uses the last), made once when the pool is filled and reused
// by every group that borrows this view: Create* hands out the made view of that slot.
//
// Held groups use their own head and end faces; the band through the notes and the held-note
// effect (EnableLink, PlayBeginLongPress, PlayEndLongPress, NextPoint, EffectPosition) are
// kept here for the long-note and slide behaviours.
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
    NoteView* CreateWayPoint(int lane);
    // Hides every note view and forgets which were handed out, for the next group.
    void Release();

    void EnableLink(bool enabled) { linkEnabled_ = enabled; }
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

    std::vector<NoteView*> noteTemplates;
    std::vector<NoteView*> holdNoteTemplates;
    std::vector<NoteView*> endNoteTemplates;
    std::vector<NoteView*> wpNoteTemplates;

private:
    enum Slot { TapSlot, HoldSlot, EndSlot, SlotCount };
    NoteView* Take(Slot slot, int lane);
    NoteView* MakeCopy(const NoteView& from);

    std::array<std::vector<NoteView*>, SlotCount> made_;  // by template index
    std::vector<std::vector<NoteView*>> madeWayPoints_;   // by template index, then order
    std::vector<int> wayPointsTaken_;
    std::vector<NoteView*> wpNotes_;
    NoteView* start_ = nullptr;
    NoteView* end_ = nullptr;
    INoteEffectSource* effectSource_ = nullptr;
    Platform::GameObject* longPressEffectObject_ = nullptr;
    glm::vec3 nextPoint_{0.0f};
    glm::vec3 effectPosition_{0.0f};
    bool linkEnabled_ = false;
};

}  // namespace Velmora::Presentation
