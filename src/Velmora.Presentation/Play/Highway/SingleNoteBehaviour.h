#pragma once

#include <memory>

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Presentation/Play/Highway/INoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/NoteViewControllerFactory.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

// A tap or flick: its one note moves from on-screen time before its exact time until the
// rhythm engine judges it, then shows the judgement once and is dismissed.
class SingleNoteBehaviour final : public INoteBehaviour {
public:
    SingleNoteBehaviour(const INoteGroupViewModel& viewModel, const NoteViewControllerFactory& factory)
        : viewModel_(viewModel), factory_(factory) {}

    void Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) override;
    void AttachView(NoteGroupView& view) override;
    void DetachView() override;
    void Update(float time) override;
    Foundation::IObservable<Foundation::Unit>& BehaviourCompleted() override { return completedSubject_; }

    NoteViewController& Controller() const { return *singleNoteVC_; }

private:
    const INoteGroupViewModel& viewModel_;
    const NoteViewControllerFactory& factory_;
    std::unique_ptr<NoteViewController> singleNoteVC_;
    NoteGroupView* view_ = nullptr;
    float onScreenTime_ = 1.0f;
    bool finished_ = false;
    Foundation::EventStream<Foundation::Unit> completedSubject_;
};

}  // namespace Velmora::Presentation
