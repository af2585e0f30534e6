#pragma once

#include <functional>
#include <memory>

#include "UIKit/UIViewController.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"

namespace Velmora::Presentation {

class FeverChanceViewController;
class FeverEntryViewController;
class IPlayingSEPlayable;

// Shows the fever chance gauge while the chance is open and the banner when the fever starts,
// in the host controller's view (the play view's). Each is made once, by its factory, when the
// host is set, and is shown and hidden from then on: a fever allocates nothing.
class FeverPresenter final : public IFeverOutput {
public:
    using ChanceFactory = std::function<std::shared_ptr<FeverChanceViewController>()>;
    using EntryFactory = std::function<std::shared_ptr<FeverEntryViewController>()>;

    FeverPresenter(ChanceFactory chanceFactory, EntryFactory entryFactory, std::shared_ptr<IPlayingSEPlayable> sounds);

    // Makes the gauge and the banner, hidden, as children of `host`; once. Until then the fever
    // is heard but not shown.
    void SetHost(UIKit::UIViewController<>& host);

    void TriggerFeverChance(bool active) override;
    void TriggerFever(bool active) override;

    const std::shared_ptr<FeverChanceViewController>& FeverChance() const { return chance_; }
    const std::shared_ptr<FeverEntryViewController>& FeverEntry() const { return entry_; }

private:
    ChanceFactory chanceFactory_;
    EntryFactory entryFactory_;
    std::shared_ptr<IPlayingSEPlayable> sounds_;
    std::shared_ptr<FeverChanceViewController> chance_;
    std::shared_ptr<FeverEntryViewController> entry_;
};

}  // namespace Velmora::Presentation
