#pragma once

#include "Platform/Input/PointerEvents.h"
#include "Platform/Render/ColorField.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Scene/Component.h"

namespace Platform {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
enum class Transition { None = 0, ColorTint = 1 };
// The arrow keys, as focus moves and as controls that use them read them.
enum class MoveDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

class FocusNavigator;

// The base of every control: interactable or not (its own flag and every canvas group above
// it), and the state a pointer puts it in, shown by tinting its target graphic. The keyboard's
// focus (FocusNavigator) rests on one selectable at a time; a focused control looks hovered.
class Selectable : public Reflected<Selectable, Component>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static constexpr std::string_view TypeName = "Selectable";
    static void DescribeFields(FieldTable<Selectable>& table);

    Selectable() = default;
    ~Selectable() override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    SelectionState CurrentState() const { return state_; }
    bool IsFocused() const { return focusedBy_ != nullptr; }
    // An arrow key while focused: true when the control used it (a slider along its axis),
    // false to let the focus move on.
    virtual bool OnMove(MoveDirection direction) {
        (void)direction;
        return false;
    }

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
    friend class FocusNavigator;
    void UpdateState();
    void SetFocusedBy(FocusNavigator* navigator);

    SelectionState state_ = SelectionState::Normal;
    bool hovered_ = false;
    bool pressed_ = false;
    FocusNavigator* focusedBy_ = nullptr;
};

}  // namespace Platform
