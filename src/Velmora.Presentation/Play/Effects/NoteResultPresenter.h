#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"

namespace Velmora::Presentation {

class INoteResultViewDelegate {
public:
    virtual ~INoteResultViewDelegate() = default;
    virtual Foundation::IObservable<NoteResult>& GameNoteResult() = 0;
};

// Every judgement the music score use case reports, passed on to the judgement label.
class NoteResultPresenter final : public INoteResultPresenter, public INoteResultViewDelegate {
public:
    void DisplayNoteResult(NoteResult noteResult) override { noteResultStream_.OnNext(noteResult); }
    Foundation::IObservable<NoteResult>& GameNoteResult() override { return noteResultStream_; }

private:
    Foundation::EventStream<NoteResult> noteResultStream_;
};

}  // namespace Velmora::Presentation
