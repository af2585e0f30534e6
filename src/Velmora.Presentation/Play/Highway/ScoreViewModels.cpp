#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

NoteGroupViewModel::NoteGroupViewModel(const INoteGroup& group)
    : startTime_(group.StartTime()), endTime_(group.EndTime()) {
    for (const INote* note : group.Notes()) {
        owned_.push_back(std::make_unique<NoteViewModel>(*note));
        notes_.push_back(owned_.back().get());
    }
    for (std::size_t i = 1; i + 1 < notes_.size(); ++i) wayPoints_.push_back(notes_[i]);
}

bool NoteGroupViewModel::IsSlide() const {
    return notes_.size() > 2 || BeginNote().Lane() != EndNote().Lane();
}

}  // namespace Velmora::Presentation
