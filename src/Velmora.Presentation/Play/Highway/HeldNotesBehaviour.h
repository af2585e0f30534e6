#pragma once

#include <memory>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Presentation/Play/Highway/INoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/NoteViewControllerFactory.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

// A long note or a slide shown as its notes alone: the head, the way points and the end each
// travel and show their judgement as a single note does. The band between them, the pinned
// head and the gliding held point belong to LongNoteBehaviour and SlideNoteBehaviour, which
// take this one's place in MakeNoteBehaviour.
class HeldNotesBehaviour final : public INoteBehaviour {
public:
    HeldNotesBehaviour(const INoteGroupViewModel& viewModel, const NoteViewControllerFactory& factory)
        : viewModel_(viewModel), factory_(factory) {}

    void Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) override;
    void AttachView(NoteGroupView& view) override;
    void DetachView() override;
    void Update(float time) override;
    Foundation::IObservable<Foundation::Unit>& BehaviourCompleted() override { return completedSubject_; }

private:
    const INoteGroupViewModel& viewModel_;
    const NoteViewControllerFactory& factory_;
    std::vector<std::unique_ptr<NoteViewController>> controllers_;  // in the group's note order
    float onScreenTime_ = 1.0f;
    bool finished_ = false;
    Foundation::EventStream<Foundation::Unit> completedSubject_;
};

// The behaviour for a group: one note is a single note, more a held group.
std::unique_ptr<INoteBehaviour> MakeNoteBehaviour(const INoteGroupViewModel& viewModel,
                                                  const NoteViewControllerFactory& factory);

}  // namespace Velmora::Presentation
