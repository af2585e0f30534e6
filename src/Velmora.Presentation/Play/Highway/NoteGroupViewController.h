#pragma once

#include <memory>

#include "Velmora.Presentation/Play/Highway/INoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

class NoteGroupView;
class NoteViewControllerFactory;

// One note is a single note; more are a slide when IsSlide, else a long note.
std::unique_ptr<INoteBehaviour> MakeNoteBehaviour(const INoteGroupViewModel& viewModel,
                                                  const NoteViewControllerFactory& factory);

// One note group: its view is shown from its appearance time (its head's exact time less the
// transition time) until the group's end time, and its behaviour moves its notes.
class NoteGroupViewController final : public ITimeUpdatable {
public:
    void Init(const INoteGroupViewModel& viewModel, float transitionTime, const NoteViewControllerFactory& factory,
              NoteViewControllerLookup& lookup);
    // Lends the group a view from the pool, hidden; DetachView gives it back to the caller.
    void AttachView(NoteGroupView& view);
    NoteGroupView* DetachView();
    void Update(float time) override;

    float AppearanceTime() const { return appearanceTime_; }
    float EndTime() const { return endTime_; }
    NoteGroupView* View() const { return view_; }
    INoteBehaviour& Behaviour() const { return *noteBehaviour_; }
    const INoteGroupViewModel& ViewModel() const { return *viewModel_; }

private:
    bool Shown() const;
    void Show(bool shown);

    const INoteGroupViewModel* viewModel_ = nullptr;
    std::unique_ptr<INoteBehaviour> noteBehaviour_;
    NoteGroupView* view_ = nullptr;
    float appearanceTime_ = 0.0f;
    float endTime_ = 0.0f;
};

}  // namespace Velmora::Presentation
