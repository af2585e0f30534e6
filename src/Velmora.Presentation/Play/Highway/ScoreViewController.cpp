/*
 * Runs the chart's note groups and link bars through a moving time window. Initialize builds the
 * controllers, sorts them into queues by appearance time, and sizes the pools and per-frame lists
 * from the largest overlap of their windows. Each Tick first retires what ended, then starts what
 * is due, then updates everything live at the current music time. Completion callbacks only record
 * a pointer, and the next Tick acts on it. Initialize must run before the first Tick, and Tick
 * does nothing until Activate.
 */
#include "Velmora.Presentation/Play/Highway/ScoreViewController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"

namespace Velmora::Presentation {

namespace {
// The most of these time windows (from, to) that are open at once, by a sweep.
int MostOverlapping(const std::vector<std::pair<float, float>>& windows) {
    // Each window becomes +1 at its start and -1 at its end; the highest running sum is the
    // answer. For (0, 3), (1, 2) and (2, 4) the sum runs 1, 2, 1, 2, 1, 0, so the result is 2. No
    // windows give 0.
    std::vector<std::pair<float, int>> edges;
    edges.reserve(windows.size() * 2);
    for (const auto& [from, to] : windows) {
        edges.emplace_back(from, 1);
        edges.emplace_back(to, -1);
    }
    std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) {
        // At equal times the ends sort before the starts, so windows that only touch, such as (0,
        // 2) and (2, 3), count as one open at a time.
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    int open = 0;
    int most = 0;
    for (const auto& [time, step] : edges) {
        open += step;
        most = std::max(most, open);
    }
    return most;
}

// A bar leaves one frame after its line's time; this covers the slowest frame it waits for.
constexpr float kLinkLeaves = 0.25f;
}  // namespace

ScoreViewController::ScoreViewController(Services services) : services_(std::move(services)) {
    // The sound player and the effect source are not required here; they are handed on as raw
    // pointers that may be null.
    if (!services_.presenter || !services_.musicTimeProvider || !services_.settings || !services_.noteGroupTemplate) {
        throw std::invalid_argument("the note highway needs its presenter, music clock, settings and group template");
    }
}

ScoreViewController::~ScoreViewController() = default;

void ScoreViewController::Initialize() {
    viewModel_ = services_.presenter->GetScore();
    // The check below is written as a negated comparison so that a NaN from the curve is rejected
    // too.
    transitionTime_ = services_.settings->TimeCurve.Evaluate(viewModel_->ScoreSpeed());
    // A curve that says no time at all would put every note on the line at once.
    if (!(transitionTime_ > 0.05f)) throw std::runtime_error("ScoreViewSettings: TimeCurve gives no transition time");
    // The motion holds raw pointers into objects that `services_` shares ownership of, so
    // `services_` must keep them for as long as the note controllers run.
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
        // The raw pointer stays valid when `groups_` grows, because the vector moves only the
        // owning pointers. The callback just records the group: retiring it at once would change
        // the lists while Tick may be walking them.
        subscriptions_ += controller->Behaviour().BehaviourCompleted().Subscribe(
            [this, raw](const Foundation::Unit&) { completed_.push_back(raw); });
        groups_.push_back(std::move(controller));
        // Any pooled view may be lent to any group, so each one is prepared for the largest way
        // point count in the chart.
        wayPoints = std::max(wayPoints, static_cast<int>(group->WayPointNotes().size()));
    }
    queue_.reserve(groups_.size());
    for (const auto& group : groups_) queue_.push_back(group.get());
    // The stable sort keeps groups with equal appearance times in chart order.
    std::stable_sort(queue_.begin(), queue_.end(),
                     [](const NoteGroupViewController* a, const NoteGroupViewController* b) {
                         return a->AppearanceTime() < b->AppearanceTime();
                     });
    queueHead_ = 0;

    const int poolSize = PoolSizeNeeded();
    services_.view.FillPool(*services_.noteGroupTemplate, poolSize, wayPoints);
    const auto capacity = static_cast<std::size_t>(poolSize) + 4;
    live_.reserve(capacity);
    completed_.reserve(capacity);
    completing_.reserve(capacity);

    // The links find their notes' controllers in the lookup the groups have filled.
    InitializeLinks();
    // This has to follow both pool fills, as it visits only pooled views. Without a notes camera
    // the step is skipped.
    if (const Platform::Camera* camera = NotesCamera::Camera()) services_.view.PrepareGeometry(*camera);
}

void ScoreViewController::InitializeLinks() {
    const auto& models = viewModel_->LinkViewModels();
    links_.reserve(models.size());
    std::vector<std::pair<float, float>> all;
    std::vector<std::pair<float, float>> drawn;
    all.reserve(models.size());
    int mostNotes = 0;
    for (const auto& model : models) {
        auto link = std::make_unique<NoteLinkViewController>();
        link->Init(*model, transitionTime_, noteViewControllerLookup_);
        NoteLinkViewController* raw = link.get();
        subscriptions_ +=
            link->OnRoleEnded().Subscribe([this, raw](const Foundation::Unit&) { linksEnded_.push_back(raw); });
        // A link appearing at 10.0 and checked at 11.0 occupies 9.5 to 11.25. Windows that need a
        // bar decide the size of the link pool; all windows together decide the room in the update
        // lists, since a link without a bar is updated as well.
        const std::pair<float, float> window{link->AppearanceTime() - StartAhead, link->CheckTime() + kLinkLeaves};
        all.push_back(window);
        if (link->NeedsView()) {
            drawn.push_back(window);
            mostNotes = std::max(mostNotes, static_cast<int>(model->LinkedNotes().size()));
        }
        links_.push_back(std::move(link));
    }
    linkQueue_.reserve(links_.size());
    for (const auto& link : links_) linkQueue_.push_back(link.get());
    std::stable_sort(linkQueue_.begin(), linkQueue_.end(),
                     [](const NoteLinkViewController* a, const NoteLinkViewController* b) {
                         return a->AppearanceTime() < b->AppearanceTime();
                     });
    linkQueueHead_ = 0;
    if (!drawn.empty()) services_.view.FillLinkPool(MostOverlapping(drawn) + 2, mostNotes);

    // Room for the most groups and links expected at once, plus a margin, keeps the per-frame
    // lists from reallocating in play.
    const auto capacity = static_cast<std::size_t>(PoolSizeNeeded() + MostOverlapping(all)) + 8;
    updatables_.reserve(capacity);
    currentUpdatables_.reserve(capacity);
    linksEnded_.reserve(capacity);
    linksEnding_.reserve(capacity);
}

int ScoreViewController::PoolSizeNeeded() const {
    // The most groups whose windows (from their start to their retirement) overlap.
    std::vector<std::pair<float, float>> windows;
    windows.reserve(groups_.size());
    for (const auto& group : groups_)
        windows.emplace_back(group->AppearanceTime() - StartAhead, group->EndTime() + RetireAfter);
    // A group appearing at 10.0 and ending at 11.0 is counted from 9.5 to 13.0, the latest it
    // should be held if no result comes. Two views are added as a reserve; should the pool still
    // run out, StartGroup waits.
    return MostOverlapping(windows) + 2;
}

void ScoreViewController::Tick() {
    if (!activated_) return;
    const float time = services_.musicTimeProvider->Time();

    // Completed in the previous frame: one last update at the group's end, then out.
    std::swap(completing_, completed_);
    completed_.clear();
    // A completion raised by these updates lands in `completed_`, not in the list being walked,
    // and is handled in the next frame.
    for (NoteGroupViewController* group : completing_) {
        group->Update(group->EndTime());
        Retire(*group);
    }
    completing_.clear();
    std::swap(linksEnding_, linksEnded_);
    linksEnded_.clear();
    // Links get no closing update, unlike groups; they only leave the list and return their bar.
    for (NoteLinkViewController* link : linksEnding_) RetireLink(*link);
    linksEnding_.clear();
    // Never judged (a result that did not come): let go long after its end.
    for (std::size_t i = 0; i < live_.size();) {
        if (time > live_[i]->EndTime() + RetireAfter) {
            // Retire removes the entry at i, so the index stays put to look at the one that moved
            // up. The loop relies on every group in `live_` also being in `updatables_`; otherwise
            // Retire would return early and the entry would never go.
            Retire(*live_[i]);
        } else {
            ++i;
        }
    }

    // Starting comes after retiring, so views given back in this frame can be lent again at once,
    // and before the updates, so a new group is placed in the frame it starts.
    StartDue(time);

    // The updates walk a copy, so a change to `updatables_` during an update cannot invalidate the
    // loop.
    currentUpdatables_.assign(updatables_.begin(), updatables_.end());
    for (ITimeUpdatable* updatable : currentUpdatables_) updatable->Update(time);
}

void ScoreViewController::StartDue(float time) {
    // Twice: a group, then a link; only the queues' heads are looked at.
    bool groups = true;
    bool links = true;
    // Once a kind fails to start it is not tried again in this frame. If three groups are due
    // together, two start now and the third in the next frame.
    for (int round = 0; round < 2; ++round) {
        groups = groups && StartGroup(time);
        links = links && StartLink(time);
    }
}

bool ScoreViewController::StartGroup(float time) {
    if (queueHead_ >= queue_.size()) return false;
    NoteGroupViewController* head = queue_[queueHead_];
    // A group appearing at 12.0 may start from 11.5 on. The time is checked before a view is
    // borrowed, so no view is taken for a group that is not due. Since the queue is sorted, a head
    // that is too early means the rest are too.
    if (head->AppearanceTime() - time > StartAhead) return false;
    NoteGroupView* view = services_.view.CreateNoteGroup();
    if (view == nullptr) return false;  // the pool is lent out: it waits for a frame with a free view
    view->SetEffectSource(services_.noteEffectSource.get());
    head->AttachView(*view);
    updatables_.push_back(head);
    // Both lists are extended together here and shortened together in Retire; that pairing must be
    // kept.
    live_.push_back(head);
    ++queueHead_;
    return true;
}

bool ScoreViewController::StartLink(float time) {
    if (linkQueueHead_ >= linkQueue_.size()) return false;
    NoteLinkViewController* head = linkQueue_[linkQueueHead_];
    if (head->AppearanceTime() - time > StartAhead) return false;
    // A link that draws no bar, or a scene without a link pool, starts without a view. When the
    // pool exists but is lent out, the link stays at the head and is tried again in the next
    // frame.
    if (head->NeedsView() && services_.view.LinkPoolSize() > 0) {
        NoteLinkView* view = services_.view.CreateLink();
        if (view == nullptr) return false;
        head->AttachView(*view);
    }
    updatables_.push_back(head);
    ++linkQueueHead_;
    return true;
}

void ScoreViewController::RetireLink(NoteLinkViewController& link) {
    const auto at = std::find(updatables_.begin(), updatables_.end(), &link);
    if (at != updatables_.end()) updatables_.erase(at);
    // A link that ran without a bar has nothing to give back.
    if (NoteLinkView* view = link.DetachView()) services_.view.ReleaseLink(*view);
}

void ScoreViewController::Retire(NoteGroupViewController& group) {
    const auto at = std::find(updatables_.begin(), updatables_.end(), &group);
    // A group already retired is ignored, so its view is not released twice if it is reported
    // again after leaving.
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
    linkQueue_.clear();
    linkQueueHead_ = 0;
    linksEnded_.clear();
    linksEnding_.clear();
    noteViewControllerLookup_.clear();
    updatables_.clear();
    live_.clear();
    currentUpdatables_.clear();
    completed_.clear();
    activated_ = false;
}

}  // namespace Velmora::Presentation
