#include "Velmora.Presentation/Play/Highway/ScoreViewController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"

namespace Velmora::Presentation {

ScoreViewController::ScoreViewController(Services services) : services_(std::move(services)) {
    if (!services_.presenter || !services_.musicTimeProvider || !services_.settings || !services_.noteGroupTemplate) {
        throw std::invalid_argument("the note highway needs its presenter, music clock, settings and group template");
    }
}

ScoreViewController::~ScoreViewController() = default;

void ScoreViewController::Initialize() {
    viewModel_ = services_.presenter->GetScore();
    transitionTime_ = services_.settings->TimeCurve.Evaluate(viewModel_->ScoreSpeed());
    // A curve that says no time at all would put every note on the line at once.
    if (!(transitionTime_ > 0.05f)) throw std::runtime_error("ScoreViewSettings: TimeCurve gives no transition time");
    NoteMotion motion{transitionTime_, &services_.settings->PositionCurve, services_.playingSE.get(),
                      services_.noteEffectSource.get()};
    factory_ = std::make_unique<NoteViewControllerFactory>(services_.view, motion);

    const auto& groups = viewModel_->NoteGroups();
    groups_.reserve(groups.size());
    int wayPoints = 0;
    for (const auto& group : groups) {
        auto controller = std::make_unique<NoteGroupViewController>();
        controller->Init(*group, transitionTime_, *factory_, noteViewControllerLookup_);
        NoteGroupViewController* raw = controller.get();
        subscriptions_ += controller->Behaviour().BehaviourCompleted().Subscribe(
            [this, raw](const Foundation::Unit&) { completed_.push_back(raw); });
        groups_.push_back(std::move(controller));
        wayPoints = std::max(wayPoints, static_cast<int>(group->WayPointNotes().size()));
    }
    queue_.reserve(groups_.size());
    for (const auto& group : groups_) queue_.push_back(group.get());
    std::stable_sort(queue_.begin(), queue_.end(),
                     [](const NoteGroupViewController* a, const NoteGroupViewController* b) {
                         return a->AppearanceTime() < b->AppearanceTime();
                     });
    queueHead_ = 0;

    const int poolSize = PoolSizeNeeded();
    services_.view.FillPool(*services_.noteGroupTemplate, poolSize, wayPoints);
    if (const Platform::Camera* camera = NotesCamera::Camera()) services_.view.PrepareGeometry(*camera);
    const auto capacity = static_cast<std::size_t>(poolSize) + 4;
    updatables_.reserve(capacity);
    live_.reserve(capacity);
    currentUpdatables_.reserve(capacity);
    completed_.reserve(capacity);
    completing_.reserve(capacity);
}

int ScoreViewController::PoolSizeNeeded() const {
    // The most groups whose windows (from their start to their retirement) overlap, by a sweep.
    std::vector<std::pair<float, int>> edges;
    edges.reserve(groups_.size() * 2);
    for (const auto& group : groups_) {
        edges.emplace_back(group->AppearanceTime() - StartAhead, 1);
        edges.emplace_back(group->EndTime() + RetireAfter, -1);
    }
    std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    int open = 0;
    int most = 0;
    for (const auto& [time, step] : edges) {
        open += step;
        most = std::max(most, open);
    }
    return most + 2;
}

void ScoreViewController::Tick() {
    if (!activated_) return;
    const float time = services_.musicTimeProvider->Time();

    // Completed in the previous frame: one last update at the group's end, then out.
    std::swap(completing_, completed_);
    completed_.clear();
    for (NoteGroupViewController* group : completing_) {
        group->Update(group->EndTime());
        Retire(*group);
    }
    completing_.clear();
    // Never judged (a result that did not come): let go long after its end.
    for (std::size_t i = 0; i < live_.size();) {
        if (time > live_[i]->EndTime() + RetireAfter) {
            Retire(*live_[i]);
        } else {
            ++i;
        }
    }

    StartDueGroups(time);

    currentUpdatables_.assign(updatables_.begin(), updatables_.end());
    for (ITimeUpdatable* updatable : currentUpdatables_) updatable->Update(time);
}

void ScoreViewController::StartDueGroups(float time) {
    for (int started = 0; started < 2 && queueHead_ < queue_.size(); ++started) {
        NoteGroupViewController* head = queue_[queueHead_];
        if (head->AppearanceTime() - time > StartAhead) break;
        NoteGroupView* view = services_.view.CreateNoteGroup();
        if (view == nullptr) break;  // the pool is lent out: it waits for a frame with a free view
        view->SetEffectSource(services_.noteEffectSource.get());
        head->AttachView(*view);
        updatables_.push_back(head);
        live_.push_back(head);
        ++queueHead_;
    }
}

void ScoreViewController::Retire(NoteGroupViewController& group) {
    const auto at = std::find(updatables_.begin(), updatables_.end(), &group);
    if (at == updatables_.end()) return;
    updatables_.erase(at);
    live_.erase(std::find(live_.begin(), live_.end(), &group));
    if (NoteGroupView* view = group.DetachView()) services_.view.ReleaseNoteGroup(*view);
}

void ScoreViewController::LaneEffect(int) {}

void ScoreViewController::Dispose() {
    // The scene's objects, the pooled views among them, are gone by now: only our own lists are dropped.
    subscriptions_.Dispose();
    queue_.clear();
    queueHead_ = 0;
    noteViewControllerLookup_.clear();
    updatables_.clear();
    live_.clear();
    currentUpdatables_.clear();
    completed_.clear();
    activated_ = false;
}

}  // namespace Velmora::Presentation
