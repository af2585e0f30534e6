#pragma once

#include <glm/glm.hpp>

#include "Foundation/Reactive/ObservableValue.h"
#include "Platform/Animation/AnimationCurve.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

class NoteView;
class INoteEffectSource;
class IPlayingSEPlayable;

// What a note controller needs besides its note; shared by every note of the play.
struct NoteMotion {
    float transitionTime = 1.0f;  // seconds from the start point to the judgement point
    const Platform::AnimationCurve* translationCurve = nullptr;
    IPlayingSEPlayable* playingSE = nullptr;
    INoteEffectSource* noteEffectSource = nullptr;
};

// Moves one note from its lane's start point to its judgement point by the music time, and
// shows its first judgement once: the hit effect at the judgement point and the sound. It only
// reads the judgement the rhythm engine wrote. Its view is borrowed while the note is near.
class NoteViewController {
public:
    NoteViewController(const INoteViewModel& viewModel, const NoteMotion& motion, glm::vec3 startPosition,
                       glm::vec3 endPosition);

    // Places the view at the start point with the note's face, hidden; null lets it go.
    void SetView(NoteView* view);
    void Activate();
    void Dismiss();
    void Update(float time);
    void UpdateNoteStatus();
    void UpdateViewPosition(float time);
    // Places the view on its lane's judgement point, where a held note stays.
    void Pin();
    void SetViewPosition(const glm::vec3& position);
    // Where the note stands at this music time (the curve is not clamped: it goes on past the line).
    glm::vec3 PositionAt(float time) const;

    NoteView* View() const { return view_; }
    const Foundation::ObservableValue<bool>& Visible() const { return visible_; }
    // Visible to listen to: the value at once, then each change.
    Foundation::IObservable<bool>& VisibleChanges() { return visible_; }
    const glm::vec3& StartPosition() const { return startPosition_; }
    const glm::vec3& EndPosition() const { return endPosition_; }
    float AppearingTime() const { return viewModel_.ScoringTime() - motion_.transitionTime; }
    bool Finished() const { return finished_; }
    const INoteViewModel& ViewModel() const { return viewModel_; }

private:
    void ShowJudgement(NoteResult result);

    const INoteViewModel& viewModel_;
    const NoteMotion& motion_;
    glm::vec3 startPosition_;
    glm::vec3 endPosition_;
    NoteView* view_ = nullptr;
    Foundation::ObservableValue<bool> visible_{false};
    bool finished_ = false;
};

}  // namespace Velmora::Presentation
