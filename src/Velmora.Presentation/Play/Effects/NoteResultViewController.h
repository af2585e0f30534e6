#pragma once

#include <memory>

namespace Velmora::Presentation {

class NoteResultView;
class INoteResultViewDelegate;

// The judgement label's controller, made by the play view with its part of the play view:
// from ViewDidLoad each judgement of the delegate's stream is shown, until the view goes.
class NoteResultViewController {
public:
    NoteResultViewController(NoteResultView& view, std::shared_ptr<INoteResultViewDelegate> viewDelegate);
    void ViewDidLoad();

private:
    NoteResultView& view_;
    std::shared_ptr<INoteResultViewDelegate> viewDelegate_;
};

}  // namespace Velmora::Presentation
