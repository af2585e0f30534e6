/*
 * Turns the fever signals of the play into showing and hiding two overlays, and sounds the start
 * of a fever. SetHost has to run before anything can be seen; the trigger methods pass over an
 * overlay that does not exist yet.
 */
#include "Velmora.Presentation/Play/Hud/FeverPresenter.h"

#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Hud/FeverViewControllers.h"

namespace Velmora::Presentation {

FeverPresenter::FeverPresenter(ChanceFactory chanceFactory, EntryFactory entryFactory,
                               std::shared_ptr<IPlayingSEPlayable> sounds)
    : chanceFactory_(std::move(chanceFactory)), entryFactory_(std::move(entryFactory)), sounds_(std::move(sounds)) {}

void FeverPresenter::SetHost(UIKit::UIViewController<>& host) {
    // Either overlay being there means the host was set before; going on would add a second pair
    // of children.
    if (chance_ || entry_) return;
    Platform::GameObject& place = host.View()->Owner();
    if (chanceFactory_) {
        chance_ = chanceFactory_();
        host.AddChild(chance_);
        chance_->Build(place);
    }
    if (entryFactory_) {
        entry_ = entryFactory_();
        host.AddChild(entry_);
        entry_->Build(place);
    }
}

void FeverPresenter::TriggerFeverChance(bool active) {
    if (!chance_) return;
    if (active)
        chance_->Present();
    else
        chance_->Withdraw(true);
}

void FeverPresenter::TriggerFever(bool active) {
    if (entry_) {
        // A second start while the banner is up plays it again from its start.
        if (active)
            entry_->Present();
        else
            entry_->Withdraw(true);
    }
    // Kept outside the banner's test, so a fever without a banner still sounds, and its end is
    // silent.
    if (active && sounds_) sounds_->PlayFeverEnter();
}

}  // namespace Velmora::Presentation
