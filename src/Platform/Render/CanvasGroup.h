#pragma once

#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// Fades and locks a subtree: alpha multiplies every graphic below it; a group that is not
// interactable turns its controls off; one that does not block ray casts lets pointers
// through to whatever lies beneath.
class CanvasGroup : public Reflected<CanvasGroup, Component> {
public:
    static constexpr std::string_view TypeName = "CanvasGroup";
    static void DescribeFields(FieldTable<CanvasGroup>& table);

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);

    // Whether every enabled group from the object up lets controls work.
    static bool AllowsInteraction(const GameObject& object);

    // Told when a group's interactable flag changes, so the controls below can show it; the UI
    // layer installs it.
    static inline void (*interactableChanged)(const GameObject& group) = nullptr;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Clips the drawing and the ray casts of its children to its own rectangle (scroll viewports).
class RectMask : public Reflected<RectMask, Component> {
public:
    static constexpr std::string_view TypeName = "RectMask";

protected:
    void OnEnable() override { UIVersion::Bump(Owner()); }
    void OnDisable() override { UIVersion::Bump(Owner()); }
};

}  // namespace Platform
