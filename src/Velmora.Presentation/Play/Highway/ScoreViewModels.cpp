/*
 * Turns a chart into the view models the highway draws from. Each link is created at the first
 * note met of its view group, then filled with heads and ends as the groups are built. Links point
 * at notes the groups own, and those notes read the chart, so one score view model takes all three
 * and keeps them alive together.
 */
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

#include <unordered_map>

#include "Velmora.Domain/Score/ILane.h"

namespace Velmora::Presentation {

NoteGroupViewModel::NoteGroupViewModel(const INoteGroup& group)
    : startTime_(group.StartTime()), endTime_(group.EndTime()) {
    for (const INote* note : group.Notes()) {
        // Each note sits on the heap, so the raw pointers in notes_ stay valid when owned_ grows.
        owned_.push_back(std::make_unique<NoteViewModel>(*note));
        notes_.push_back(owned_.back().get());
    }
    // Adding to i, not subtracting from the size, keeps an empty group from wrapping round; four
    // notes give way points 1 and 2.
    for (std::size_t i = 1; i + 1 < notes_.size(); ++i) wayPoints_.push_back(notes_[i]);
}

bool NoteGroupViewModel::IsSlide() const {
    return notes_.size() > 2 || BeginNote().Lane() != EndNote().Lane();
}

std::unique_ptr<IScoreViewModel> BuildScoreViewModel(std::shared_ptr<const IScore> score, float speed) {
    std::vector<std::unique_ptr<NoteLinkViewModel>> links;
    std::unordered_map<int, NoteLinkViewModel*> byId;
    for (const ILane* lane : score->Lanes()) {
        for (const INote* note : lane->TapKeyTriggers()) {
            auto [at, added] = byId.try_emplace(note->ViewGroup(), nullptr);
            if (!added) continue;
            links.push_back(std::make_unique<NoteLinkViewModel>(note->ViewGroup(), note->ExactTime()));
            at->second = links.back().get();
        }
    }
    const auto join = [&byId](const INoteViewModel& note) {
        if (const auto at = byId.find(note.LinkId()); at != byId.end()) at->second->Add(note);
    };
    std::vector<std::unique_ptr<INoteGroupViewModel>> groups;
    groups.reserve(score->LongNotes().size());
    for (const INoteGroup* group : score->LongNotes()) {
        groups.push_back(std::make_unique<NoteGroupViewModel>(*group));
        const INoteGroupViewModel& made = *groups.back();
        join(made.BeginNote());
        // A lone note is both head and end; joining it twice would list it twice in its link.
        if (made.NoteCount() > 1) join(made.EndNote());
    }
    std::vector<std::unique_ptr<INoteLinkViewModel>> kept;
    kept.reserve(links.size());
    for (auto& link : links) {
        if (!link->LinkedNotes().empty()) kept.push_back(std::move(link));
    }
    return std::make_unique<ScoreViewModel>(std::move(score), std::move(groups), speed, std::move(kept));
}

}  // namespace Velmora::Presentation
