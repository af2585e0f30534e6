#include "Velmora.Presentation/Play/Hud/FeverPresenter.h"

#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Hud/FeverViewControllers.h"

namespace Velmora::Presentation {

namespace {
// A controller that already left (the banner dismisses itself) is not dismissed twice.
void DismissIfShown(const std::shared_ptr<UIKit::UIViewController<>>& controller) {
    if (controller && controller->IsViewLoaded() && !controller->IsBeingDismissed()) controller->Dismiss(true);
}
}  // namespace

FeverPresenter::FeverPresenter(ChanceFactory chanceFactory, EntryFactory entryFactory,
                               std::shared_ptr<IPlayingSEPlayable> sounds)
    : chanceFactory_(std::move(chanceFactory)), entryFactory_(std::move(entryFactory)), sounds_(std::move(sounds)) {}

void FeverPresenter::TriggerFeverChance(bool active) {
    if (!active) {
        DismissIfShown(chance_);
        return;
    }
    const auto host = host_.lock();
    if (!host || !chanceFactory_) return;
    chance_ = chanceFactory_();
    host->Show(chance_, true);
}

void FeverPresenter::TriggerFever(bool active) {
    if (entry_) {
        DismissIfShown(entry_);
        entry_.reset();
    }
    if (!active) return;
    if (const auto host = host_.lock(); host && entryFactory_) {
        entry_ = entryFactory_();
        host->Show(entry_, true);
    }
    if (sounds_) sounds_->PlayFeverEnter();
}

}  // namespace Velmora::Presentation
