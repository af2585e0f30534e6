/*
 * Switches a note's child objects so that one face fits its attribute and flick direction;
 * children that are not assigned are skipped.
 */
#include "Velmora.Presentation/Play/Highway/NoteView.h"

#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

namespace {
void Show(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
}  // namespace

void NoteView::DescribeFields(Platform::FieldTable<NoteView>& t) {
    t.Field("normalNote", &NoteView::normalNote);
    t.Field("skillNote", &NoteView::skillNote);
    t.Field("upArrow", &NoteView::upArrow);
}

void NoteView::ApplyAttributes(NoteAttributes attributes) {
    const bool skill = attributes == NoteAttributes::Skill;
    Show(skillNote, skill);
    Show(normalNote, !skill);
}

// Call this after ApplyAttributes. Up hides both faces, while any other direction only hides the
// arrow and does not bring a face back, which matters when a view is reused.
void NoteView::ApplyDirection(NoteDirection direction) {
    if (direction == NoteDirection::Up) {
        Show(upArrow, true);
        Show(normalNote, false);
        Show(skillNote, false);
    } else {
        Show(upArrow, false);
    }
}

}  // namespace Velmora::Presentation
