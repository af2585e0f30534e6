#pragma once

#include <unordered_map>

#include "Foundation/Reactive/Observable.h"
#include "Velmora.Presentation/Play/Highway/ITimeUpdatable.h"

namespace Velmora::Presentation {

class INoteViewModel;
class NoteGroupView;
class NoteViewController;

// The head and end controllers of every group, shared with the links between notes.
using NoteViewControllerLookup = std::unordered_map<const INoteViewModel*, NoteViewController*>;

// How one note group is presented: a single note, a long note or a slide. Its controllers are
// made by Init, before play; its group's view is lent by AttachView while the group is near
// the judgement line and taken back by DetachView.
class INoteBehaviour : public ITimeUpdatable {
public:
    virtual void Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) = 0;
    virtual void AttachView(NoteGroupView& view) = 0;
    virtual void DetachView() = 0;
    // Emits once, when the group's presentation is over.
    virtual Foundation::IObservable<Foundation::Unit>& BehaviourCompleted() = 0;
};

}  // namespace Velmora::Presentation
