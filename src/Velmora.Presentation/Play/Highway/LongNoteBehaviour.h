#pragma once

#include <memory>

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Presentation/Play/Highway/HeldNoteEffect.h"
#include "Velmora.Presentation/Play/Highway/INoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/NoteViewControllerFactory.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

// A head and an end in one lane. While the head is held it stays pinned on the judgement point
// with its glow and sound, and the band runs from it to the approaching end, so it shortens
// until the end arrives. A missed head leaves the end to come on its own.
class LongNoteBehaviour final : public INoteBehaviour {
public:
    LongNoteBehaviour(const INoteGroupViewModel& viewModel, const NoteViewControllerFactory& factory)
        : viewModel_(viewModel), factory_(factory), effect_(factory.Motion().playingSE) {}

    void Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) override;
    void AttachView(NoteGroupView& view) override;
    void DetachView() override;
    void Update(float time) override;
    Foundation::IObservable<Foundation::Unit>& BehaviourCompleted() override { return completedSubject_; }

    NoteViewController& StartController() const { return *startVC_; }
    NoteViewController& EndController() const { return *endVC_; }
    bool Holding() const { return effect_.Running(); }

private:
    void UpdateHead(float time);
    void UpdateEnd(float time);

    const INoteGroupViewModel& viewModel_;
    const NoteViewControllerFactory& factory_;
    std::unique_ptr<NoteViewController> startVC_;
    std::unique_ptr<NoteViewController> endVC_;
    NoteGroupView* view_ = nullptr;
    HeldNoteEffect effect_;
    float onScreenTime_ = 1.0f;
    bool finished_ = false;
    Foundation::EventStream<Foundation::Unit> completedSubject_;
};

}  // namespace Velmora::Presentation
