/*
 * Enforces the single choice over a list of toggles it does not own. It changes them through
 * Toggle::SetIsOn, which calls back into MaySwitchOff, so forcingOff_ is raised around the group's
 * own switch-offs to let them pass.
 */
#include "Platform/UI/ToggleGroup.h"

#include "Platform/UI/Toggle.h"

#include <algorithm>

namespace Platform {

void ToggleGroup::DescribeFields(FieldTable<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    // If several are on for a moment, the one registered first is returned.
    auto on = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
    return on == toggles_.end() ? nullptr : *on;
}

void ToggleGroup::SetAllTogglesOff() {
    forcingOff_ = true;
    // A toggle's listener may unregister toggles: walk a copy.
    std::vector<Toggle*> toggles = toggles_;
    for (Toggle* toggle : toggles) toggle->SetIsOn(false);
    forcingOff_ = false;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) != toggles_.end()) return;
    toggles_.push_back(&toggle);
    if (toggle.IsOn()) {
        for (Toggle* other : toggles_) {
            if (other != &toggle && other->IsOn()) {
                forcingOff_ = true;
                // The newcomer yields, not the toggle already on. Without forcingOff_,
                // MaySwitchOff would refuse and two would stay on.
                toggle.SetIsOn(false);
                forcingOff_ = false;
                break;
            }
        }
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    forcingOff_ = true;
    // Each SetIsOn(false) runs listeners that may register or unregister toggles, which would
    // invalidate iterators into toggles_.
    std::vector<Toggle*> toggles = toggles_;
    for (Toggle* other : toggles) {
        if (other != &toggle) other->SetIsOn(false);
    }
    forcingOff_ = false;
}

bool ToggleGroup::MaySwitchOff(const Toggle& toggle) const {
    return allowSwitchOff || forcingOff_ || !toggle.IsOn();
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must not reach back into it.
    for (Toggle* toggle : toggles_) toggle->group = nullptr;
    toggles_.clear();
}

}  // namespace Platform
