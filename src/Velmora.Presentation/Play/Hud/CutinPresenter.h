#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "UIKit/UIViewController.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Presentation/Play/Hud/CutinView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora::Presentation {

class CutinViewController;

// Shows the character's cut-in for each skill activation, a frame after it (the activation
// comes from inside the rhythm engine's tick), beside the lanes of the skill note. One cut-in
// of each type is made, by the factory, when the host is set, and is shown again for every
// skill of its side: a skill allocates nothing. A skill whose side is still showing its cut-in
// plays that one again from its start.
class CutinPresenter final : public ISkillPresenter, public ICutinViewDelegate {
public:
    using Factory = std::function<std::shared_ptr<CutinViewController>(CutinViewType)>;
    using FrameCounter = std::function<std::uint64_t()>;
    // The cut-in art of the play's character variant.
    using AssetPath = std::function<std::string()>;
    // Activations waiting for their frame; more in one frame than this are one cut-in anyway.
    static constexpr std::size_t MaxPending = 8;

    CutinPresenter(AssetPath assetPath, Factory factory, FrameCounter frames);

    // Makes the three cut-ins, hidden, as children of `host`; once. Until then skills show
    // nothing.
    void SetHost(UIKit::UIViewController<>& host);
    // Null before the host is set.
    const std::shared_ptr<CutinViewController>& Cutin(CutinViewType type) const {
        return cutins_[static_cast<std::size_t>(type)];
    }

    void SkillActivate(const SkillEvent& skillEvent) override;
    std::string GetCutinAssetPath() override;
    void Tick();

    int ShownCount() const { return shown_; }

private:
    struct Pending {
        int lane = 0;
        std::uint64_t frame = 0;
    };

    AssetPath assetPath_;
    Factory factory_;
    FrameCounter frames_;
    std::array<std::shared_ptr<CutinViewController>, 3> cutins_;  // by CutinViewType
    std::array<Pending, MaxPending> pending_{};
    std::size_t pendingCount_ = 0;
    int shown_ = 0;
};

// Cut-ins switched off: a skill shows nothing here (its recovery and effects happen elsewhere).
class NoCutInSkillPresenter final : public ISkillPresenter {
public:
    void SkillActivate(const SkillEvent&) override {}
};

}  // namespace Velmora::Presentation
