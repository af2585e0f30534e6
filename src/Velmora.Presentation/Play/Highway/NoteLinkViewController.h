#pragma once

#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Presentation/Play/Highway/INoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Platform {
class Transform;
}  // namespace Platform

namespace Velmora::Presentation {

class NoteLinkView;

// The bar of one chart line: shown from a transition time before its first note's exact time
// until the line's time, while every linked note is in view and none is judged; its role ends
// at the line's time. Only links of two notes or more draw, so only they borrow a view.
class NoteLinkViewController final : public ITimeUpdatable {
public:
    // The linked notes' controllers come from the lookup, which the groups have filled.
    void Init(const INoteLinkViewModel& viewModel, float transitionTime, const NoteViewControllerLookup& lookup);
    bool NeedsView() const { return controllers_.size() > 1; }
    void AttachView(NoteLinkView& view);
    NoteLinkView* DetachView();
    void Update(float time) override;

    // Emits once, at the line's time.
    Foundation::IObservable<Foundation::Unit>& OnRoleEnded() { return roleEndedSubject_; }
    float StartTime() const { return startTime_; }
    float AppearanceTime() const { return startTime_ - transitionTime_; }
    float CheckTime() const { return checkTime_; }
    bool Completed() const { return completed_; }
    NoteLinkView* View() const { return view_; }
    const INoteLinkViewModel& ViewModel() const { return *viewModel_; }

private:
    bool Show(float time);

    const INoteLinkViewModel* viewModel_ = nullptr;
    std::vector<const NoteViewController*> controllers_;
    std::vector<const Platform::Transform*> transforms_;  // this frame's, reused
    NoteLinkView* view_ = nullptr;
    float transitionTime_ = 1.0f;
    float checkTime_ = 0.0f;
    float startTime_ = 0.0f;
    bool completed_ = false;
    Foundation::EventStream<Foundation::Unit> roleEndedSubject_;
};

}  // namespace Velmora::Presentation
