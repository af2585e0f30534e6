#pragma once

#include "Platform/Scene/Component.h"

#include <vector>

namespace Platform {

class Toggle;

// Makes the toggles that name it (their `group` field) a set of options: at most one is on,
// and turning one on turns the one that was on off. Unless `allowSwitchOff`, the one that is on
// cannot be turned off (by a click or by code): only choosing another changes the choice.
class ToggleGroup : public Reflected<ToggleGroup, Component> {
public:
    static constexpr std::string_view TypeName = "ToggleGroup";
    static void DescribeFields(FieldTable<ToggleGroup>& table);

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Turns every toggle off, whatever allowSwitchOff says (a reset of the form).
    void SetAllTogglesOff();

    // Kept by Toggle: the enabled toggles that name this group, in the order they were enabled.
    // One that comes in on while another is on (a template's mistake) goes off.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    // `toggle` has just been turned on: every other one goes off.
    void NotifyToggleOn(Toggle& toggle);
    // Whether `toggle`, now on, may go off.
    bool MaySwitchOff(const Toggle& toggle) const;

    bool allowSwitchOff = false;

protected:
    void OnDestroy() override;

private:
    std::vector<Toggle*> toggles_;
    bool forcingOff_ = false;
};

}  // namespace Platform
