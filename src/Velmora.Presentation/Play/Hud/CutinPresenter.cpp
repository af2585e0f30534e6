/*
 * Queues skill activations by frame and presents their cut-ins from Tick once a later frame has
 * come. The cut-ins exist only after SetHost; an activation that falls due earlier is dropped.
 */
#include "Velmora.Presentation/Play/Hud/CutinPresenter.h"

#include "Velmora.Presentation/Play/Hud/CutinViewController.h"

namespace Velmora::Presentation {

CutinPresenter::CutinPresenter(AssetPath assetPath, Factory factory, FrameCounter frames)
    : assetPath_(std::move(assetPath)), factory_(std::move(factory)), frames_(std::move(frames)) {}

void CutinPresenter::SetHost(UIKit::UIViewController<>& host) {
    // Right has index 0 and is made first, so a filled first slot means the host was already set.
    if (!factory_ || cutins_[0]) return;
    Platform::GameObject& place = host.View()->Owner();
    for (CutinViewType type : {CutinViewType::Right, CutinViewType::Left, CutinViewType::Center}) {
        auto& cutin = cutins_[static_cast<std::size_t>(type)];
        cutin = factory_(type);
        host.AddChild(cutin);
        cutin->Build(place);
    }
}

void CutinPresenter::SkillActivate(const SkillEvent& skillEvent) {
    const std::uint64_t now = frames_ ? frames_() : 0;
    // Several skills of one frame stand in one place; the last lane wins.
    for (std::size_t i = 0; i < pendingCount_; ++i) {
        if (pending_[i].frame == now) {
            pending_[i].lane = skillEvent.LaneIndex;
            return;
        }
    }
    if (pendingCount_ == pending_.size()) return;
    pending_[pendingCount_++] = {skillEvent.LaneIndex, now};
}

void CutinPresenter::Tick() {
    if (pendingCount_ == 0) return;
    // Without a frame counter activations are stamped 0 and now is 1, so the next Tick shows them.
    const std::uint64_t now = frames_ ? frames_() : 1;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingCount_; ++i) {
        const Pending pending = pending_[i];
        // An activation stamped 120 is kept by a Tick in frame 120 and shown in 121. Kept entries
        // move to the front in place; kept never passes i, so no unread entry is overwritten.
        if (pending.frame >= now) {
            pending_[kept++] = pending;
            continue;
        }
        const auto& cutin = Cutin(CutinViewTypeForLane(pending.lane));
        if (!cutin) continue;
        cutin->Present();
        ++shown_;
    }
    pendingCount_ = kept;
}

std::string CutinPresenter::GetCutinAssetPath() {
    return assetPath_ ? assetPath_() : std::string();
}

}  // namespace Velmora::Presentation
