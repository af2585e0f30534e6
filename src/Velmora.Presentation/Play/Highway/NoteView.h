#pragma once

#include "Platform/Scene/Component.h"
#include "Velmora.Domain/Score/NoteAttributes.h"
#include "Velmora.Domain/Score/NoteDirection.h"

namespace Velmora::Presentation {

// A note's display object: it shows one of its three children.
class NoteView : public Platform::Reflected<NoteView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "NoteView";
    static void DescribeFields(Platform::FieldTable<NoteView>& table);

    // Skill shows the skill face, anything else the plain one.
    void ApplyAttributes(NoteAttributes attributes);
    // Up shows only the arrow (a skill flick too); Left and Right look like plain notes.
    void ApplyDirection(NoteDirection direction);

    Platform::GameObject* normalNote = nullptr;
    Platform::GameObject* skillNote = nullptr;
    Platform::GameObject* upArrow = nullptr;
};

}  // namespace Velmora::Presentation
