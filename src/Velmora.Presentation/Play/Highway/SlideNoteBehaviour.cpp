/*
 * Moves a group of several notes and its band across the highway. Until the group finishes, each
 * Update places the notes in view, takes in at most one new judgement and then moves the held
 * point, so the glide already uses the note just judged. Init must come before AttachView, which
 * hands views to the controllers Init creates.
 */
#include "Velmora.Presentation/Play/Highway/SlideNoteBehaviour.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"

namespace Velmora::Presentation {

// None is the largest size_t, so the bounds check turns it into null too.
const INoteViewModel* SlideNoteBehaviour::At(std::size_t index) const {
    return index < viewModel_.Notes().size() ? viewModel_.Notes()[index] : nullptr;
}

void SlideNoteBehaviour::Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) {
    const auto& notes = viewModel_.Notes();
    noteDic_.clear();
    subscriptions_.Dispose();
    for (const INoteViewModel* note : notes) noteDic_.push_back(factory_.Create(*note));
    // Heads and ends are what the links between notes find; way points join none.
    noteVcLookup[notes.front()] = noteDic_.front().get();
    noteVcLookup[notes.back()] = noteDic_.back().get();
    finished_ = false;
    onScreenTime_ = onScreenTime;
    // As a note comes into view the band reaches on to where the following one will come from.
    for (std::size_t i = 0; i + 1 < noteDic_.size(); ++i) {
        const NoteViewController* following = noteDic_[i + 1].get();
        // The callback reads view_ when it fires, so subscribing before a view is attached is
        // fine.
        subscriptions_ += noteDic_[i]->VisibleChanges().Subscribe([this, following](const bool& visible) {
            if (visible && view_ != nullptr) view_->SetNextPoint(following->StartPosition());
        });
    }
    holdNote_ = None;
    lastScoredNote_ = None;
    nextNote_ = 0;
}

void SlideNoteBehaviour::AttachView(NoteGroupView& view) {
    view_ = &view;
    view.UseSlideBand(true);
    const auto& notes = viewModel_.Notes();
    const std::size_t last = notes.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const int lane = notes[i]->Lane();
        NoteView* made = i == 0      ? view.CreateSlideStart(lane)
                         : i == last ? view.CreateSlideEnd(lane)
                                     : view.CreateWayPoint(lane);
        noteDic_[i]->SetView(made);
    }
}

void SlideNoteBehaviour::DetachView() {
    // Comes before view_ is cleared, since the effect is released on that view.
    effect_.Release(view_);
    for (auto& controller : noteDic_) controller->SetView(nullptr);
    view_ = nullptr;
}

void SlideNoteBehaviour::Update(float time) {
    if (finished_) {
        for (auto& controller : noteDic_) controller->Dismiss();
        if (view_ != nullptr) view_->EnableLink(false);
        effect_.Release(view_);
        return;
    }
    Appear(time);
    UpdateStatus();
    UpdatePositions(time);
    if (time > viewModel_.EndTime()) {
        // The event fires once; dismissing the controllers is left to the next Update.
        finished_ = true;
        completedSubject_.OnNext();
    }
}

void SlideNoteBehaviour::Appear(float time) {
    const auto& notes = viewModel_.Notes();
    const std::size_t last = notes.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const INoteViewModel& note = *notes[i];
        // Judged notes are skipped, so the held point keeps the position UpdatePositions gives it.
        if (note.IsScored() || !(onScreenTime_ > note.ScoringTime() - time)) continue;
        noteDic_[i]->Activate();
        // An end not judged yet waits on the line while the rest carries on past it.
        const bool endWaits = i == last && time > note.ScoringTime();
        noteDic_[i]->Update(endWaits ? note.ScoringTime() : time);
    }
}

// Takes judgements strictly in note order. For good, miss, good over three notes: note 0 becomes
// the held point, the miss on note 1 dismisses both, and note 2 becomes the held point but, being
// the last, is dismissed in the same call.
void SlideNoteBehaviour::UpdateStatus() {
    const INoteViewModel* next = At(nextNote_);
    if (next == nullptr || !next->IsScored()) return;
    const std::size_t n = nextNote_;
    const NoteResult result = next->NoteResult();
    NoteViewController& c = *noteDic_[n];
    c.Pin();
    if (view_ != nullptr) view_->SetEffectPosition(c.EndPosition());
    if (result == NoteResult::Miss) {
        c.Dismiss();
        if (holdNote_ != None) {
            noteDic_[holdNote_]->Dismiss();
            holdNote_ = None;
        }
        effect_.Release(view_);
    } else {
        c.UpdateNoteStatus();
        if (holdNote_ != None) {
            c.Dismiss();  // passed: the held point carries on without it
        } else {
            holdNote_ = n;
            effect_.Start(view_, result);
        }
    }
    lastScoredNote_ = n;
    nextNote_ = n + 1 < noteDic_.size() ? n + 1 : None;
    if (nextNote_ == None) {
        if (holdNote_ != None) {
            noteDic_[holdNote_]->UpdateNoteStatus();
            noteDic_[holdNote_]->Dismiss();
        }
        c.Dismiss();
        effect_.Release(view_);
    }
}

void SlideNoteBehaviour::UpdatePositions(float time) {
    if (time > noteDic_.front()->AppearingTime() && !noteDic_.back()->Finished() && view_ != nullptr)
        view_->EnableLink(true);
    const INoteViewModel* last = At(lastScoredNote_);
    const INoteViewModel* next = At(nextNote_);
    // holdNote_ stays set after a good last note; it is the null next note that ends the glide.
    if (holdNote_ == None || next == nullptr || last == nullptr) return;
    const float span = next->ScoringTime() - last->ScoringTime();
    // Between notes at 10.0 and 12.0, time 10.5 gives 0.25. The clamp keeps the point on the last
    // note after an early hit and on the next one while its judgement is late. Two notes at the
    // same time would divide by zero, so the point goes straight to the next.
    const float u = span > 0.0f ? std::clamp((time - last->ScoringTime()) / span, 0.0f, 1.0f) : 1.0f;
    // The path starts at the last judged note, which may come after the note whose view is being
    // moved.
    const glm::vec3 from = noteDic_[lastScoredNote_]->EndPosition();
    const glm::vec3 to = noteDic_[nextNote_]->EndPosition();
    const glm::vec3 p = from + (to - from) * u;
    noteDic_[holdNote_]->SetViewPosition(p);
    if (view_ != nullptr) view_->SetEffectPosition(p);
}

}  // namespace Velmora::Presentation
