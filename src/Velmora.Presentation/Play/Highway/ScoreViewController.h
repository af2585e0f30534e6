#pragma once

#include <memory>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Presentation/Play/Highway/INoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/IScorePresenter.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupViewController.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkViewController.h"
#include "Velmora.Presentation/Play/Highway/NoteViewControllerFactory.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewSettings.h"

namespace Platform {
class GameObject;
}  // namespace Platform

namespace Velmora::Presentation {

class ScoreView;
class IMusicTimeProvider;
class IPlayingSEPlayable;
class INoteEffectSource;

// The note highway of one play. Initialize makes a controller for every note group of the
// chart and fills the pool of group views once; from then on a frame visits only the groups
// near the judgement line: a moving window over the groups sorted by appearance time, at most
// two starting per frame half a second before they are due, each leaving one frame after its
// behaviour completed. The bars linking the notes of a chart line go the same way, from a queue
// of their own, leaving one frame after their line's time. Nothing in a frame allocates, and
// nothing grows with the chart.
class ScoreViewController {
public:
    struct Services {
        ScoreView& view;
        std::shared_ptr<IScorePresenter> presenter;
        std::shared_ptr<IMusicTimeProvider> musicTimeProvider;
        std::shared_ptr<IPlayingSEPlayable> playingSE;
        std::shared_ptr<INoteEffectSource> noteEffectSource;
        std::shared_ptr<const ScoreViewSettings> settings;
        // The note group view's template, copied into the pool.
        std::shared_ptr<const Platform::GameObject> noteGroupTemplate;
    };

    explicit ScoreViewController(Services services);
    ~ScoreViewController();
    ScoreViewController(const ScoreViewController&) = delete;
    ScoreViewController& operator=(const ScoreViewController&) = delete;

    void Initialize();
    // Notes move only once the play has started.
    void Activate() { activated_ = true; }
    void Tick();
    // The input layer's lane press; the lane flash joins with the hit effects.
    void LaneEffect(int index);
    void Dispose();

    float TransitionTime() const { return transitionTime_; }
    bool Activated() const { return activated_; }
    // For what shows and measures the window.
    std::size_t QueuedCount() const { return queue_.size() - queueHead_; }
    const std::vector<ITimeUpdatable*>& Updatables() const { return updatables_; }
    // The groups among them.
    const std::vector<NoteGroupViewController*>& LiveGroups() const { return live_; }
    const std::vector<std::unique_ptr<NoteGroupViewController>>& Groups() const { return groups_; }
    const NoteViewControllerLookup& Lookup() const { return noteViewControllerLookup_; }
    const std::vector<std::unique_ptr<NoteLinkViewController>>& Links() const { return links_; }
    std::size_t QueuedLinkCount() const { return linkQueue_.size() - linkQueueHead_; }

    // A group whose result never came is let go this long after its end time, so that its
    // pooled view comes back and the window stays bounded.
    static constexpr float RetireAfter = 2.0f;
    static constexpr float StartAhead = 0.5f;

private:
    void InitializeLinks();
    void StartDue(float time);
    bool StartGroup(float time);
    bool StartLink(float time);
    void Retire(NoteGroupViewController& group);
    void RetireLink(NoteLinkViewController& link);
    int PoolSizeNeeded() const;

    Services services_;
    std::unique_ptr<IScoreViewModel> viewModel_;
    std::unique_ptr<NoteViewControllerFactory> factory_;
    float transitionTime_ = 1.0f;
    std::vector<std::unique_ptr<NoteGroupViewController>> groups_;
    std::vector<NoteGroupViewController*> queue_;  // by appearance time; the head moves on
    std::size_t queueHead_ = 0;
    NoteViewControllerLookup noteViewControllerLookup_;
    std::vector<ITimeUpdatable*> updatables_;
    std::vector<NoteGroupViewController*> live_;  // the groups among updatables_
    std::vector<ITimeUpdatable*> currentUpdatables_;
    std::vector<NoteGroupViewController*> completed_;  // this frame's, handled in the next
    std::vector<NoteGroupViewController*> completing_;
    std::vector<std::unique_ptr<NoteLinkViewController>> links_;
    std::vector<NoteLinkViewController*> linkQueue_;  // by appearance time; the head moves on
    std::size_t linkQueueHead_ = 0;
    std::vector<NoteLinkViewController*> linksEnded_;  // this frame's, removed in the next
    std::vector<NoteLinkViewController*> linksEnding_;
    bool activated_ = false;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
