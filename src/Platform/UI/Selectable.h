#pragma once

#include "Platform/Input/PointerEvents.h"
#include "Platform/Render/ColorField.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Scene/Component.h"

namespace Platform {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
enum class Transition { None = 0, ColorTint = 1 };

// The base of every control: interactable or not (its own flag and every canvas group above
// it), and the state a pointer puts it in, shown by tinting its target graphic.
class Selectable : public Reflected<Selectable, Component>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static constexpr std::string_view TypeName = "Selectable";
    static void DescribeFields(FieldTable<Selectable>& table);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    SelectionState CurrentState() const { return state_; }

    // Re-reads interactability after a canvas group above changed.
    void RefreshState();
    // Every selectable under `root` re-reads its state.
    static void RefreshAll(const GameObject& root);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Transition transition = Transition::ColorTint;
    Platform::Color normalColor{1, 1, 1, 1};
    Platform::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Platform::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Platform::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // After the tint of the new state is applied; derived controls dim their own parts here.
    virtual void DoStateTransition(SelectionState) {}

private:
    void UpdateState();

    SelectionState state_ = SelectionState::Normal;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace Platform
