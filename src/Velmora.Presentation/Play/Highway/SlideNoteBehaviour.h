#pragma once

#include <memory>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Presentation/Play/Highway/HeldNoteEffect.h"
#include "Velmora.Presentation/Play/Highway/INoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/NoteViewControllerFactory.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

// A head, way points and an end across lanes. The first note judged better than a miss becomes
// the held point, which glides along the judgement line from lane to lane in time with the
// chart; each later note fires its effect and vanishes as it is passed, so the band runs from
// the held point through what is left. Notes are taken one a frame, in order; a miss drops the
// held point and the next good note holds again. An end not judged yet waits on the line.
class SlideNoteBehaviour final : public INoteBehaviour {
public:
    SlideNoteBehaviour(const INoteGroupViewModel& viewModel, const NoteViewControllerFactory& factory)
        : viewModel_(viewModel), factory_(factory), effect_(factory.Motion().playingSE) {}

    void Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) override;
    void AttachView(NoteGroupView& view) override;
    void DetachView() override;
    void Update(float time) override;
    Foundation::IObservable<Foundation::Unit>& BehaviourCompleted() override { return completedSubject_; }

    // In the group's note order: head, way points, end.
    NoteViewController& Controller(std::size_t index) const { return *noteDic_.at(index); }
    // The note whose view is the held point, if any.
    const INoteViewModel* HoldNote() const { return At(holdNote_); }
    const INoteViewModel* NextNote() const { return At(nextNote_); }

private:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    const INoteViewModel* At(std::size_t index) const;
    void Appear(float time);
    void UpdateStatus();
    void UpdatePositions(float time);

    const INoteGroupViewModel& viewModel_;
    const NoteViewControllerFactory& factory_;
    std::vector<std::unique_ptr<NoteViewController>> noteDic_;  // by index into the group's notes
    NoteGroupView* view_ = nullptr;
    HeldNoteEffect effect_;
    std::size_t holdNote_ = None;
    std::size_t nextNote_ = 0;
    std::size_t lastScoredNote_ = None;
    float onScreenTime_ = 1.0f;
    bool finished_ = false;
    Foundation::EventStream<Foundation::Unit> completedSubject_;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
