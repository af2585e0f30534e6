#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Score/INote.h"
#include "Velmora.Domain/Score/INoteGroup.h"
#include "Velmora.Domain/Score/IScore.h"

namespace Velmora::Presentation {

// One note as the highway reads it; the judgement is read live from the chart model, which
// the rhythm engine writes in the same frame loop.
class INoteViewModel {
public:
    virtual ~INoteViewModel() = default;
    virtual int Lane() const = 0;
    virtual NoteAttributes Attributes() const = 0;
    virtual float ScoringTime() const = 0;
    virtual int LinkId() const = 0;
    virtual NoteDirection FlickDirection() const = 0;
    virtual Velmora::NoteResult NoteResult() const = 0;
    virtual bool IsScored() const = 0;
};

class NoteViewModel final : public INoteViewModel {
public:
    explicit NoteViewModel(const INote& note) : note_(note) {}
    int Lane() const override { return note_.LaneIndex(); }
    NoteAttributes Attributes() const override { return note_.Attributes(); }
    float ScoringTime() const override { return note_.ExactTime(); }
    int LinkId() const override { return note_.ViewGroup(); }
    NoteDirection FlickDirection() const override { return note_.Direction(); }
    Velmora::NoteResult NoteResult() const override { return note_.Result(); }
    bool IsScored() const override { return note_.Result() != Velmora::NoteResult::None; }

private:
    const INote& note_;
};

class INoteGroupViewModel {
public:
    virtual ~INoteGroupViewModel() = default;
    virtual const std::vector<const INoteViewModel*>& Notes() const = 0;
    virtual const INoteViewModel& BeginNote() const = 0;
    virtual const INoteViewModel& EndNote() const = 0;
    virtual bool IsSlide() const = 0;
    virtual int NoteCount() const = 0;
    virtual float StartTime() const = 0;
    virtual float EndTime() const = 0;
    virtual const std::vector<const INoteViewModel*>& WayPointNotes() const = 0;
};

// Made from one note group of the chart; owns its notes' view models.
class NoteGroupViewModel final : public INoteGroupViewModel {
public:
    explicit NoteGroupViewModel(const INoteGroup& group);
    const std::vector<const INoteViewModel*>& Notes() const override { return notes_; }
    const INoteViewModel& BeginNote() const override { return *notes_.front(); }
    const INoteViewModel& EndNote() const override { return *notes_.back(); }
    bool IsSlide() const override;
    int NoteCount() const override { return static_cast<int>(notes_.size()); }
    float StartTime() const override { return startTime_; }
    float EndTime() const override { return endTime_; }
    const std::vector<const INoteViewModel*>& WayPointNotes() const override { return wayPoints_; }

private:
    std::vector<std::unique_ptr<NoteViewModel>> owned_;
    std::vector<const INoteViewModel*> notes_;
    std::vector<const INoteViewModel*> wayPoints_;
    float startTime_;
    float endTime_;
};

// The notes of one chart line (one view group) that a bar joins while they approach: the heads
// and ends of groups, never way points.
class INoteLinkViewModel {
public:
    virtual ~INoteLinkViewModel() = default;
    virtual const std::vector<const INoteViewModel*>& LinkedNotes() const = 0;
    virtual int LinkID() const = 0;
    // The exact time of the link's chart line.
    virtual float ScoreTime() const = 0;
};

class NoteLinkViewModel final : public INoteLinkViewModel {
public:
    NoteLinkViewModel(int linkId, float scoreTime) : linkId_(linkId), scoreTime_(scoreTime) {}
    void Add(const INoteViewModel& note) { linkedNotes_.push_back(&note); }
    const std::vector<const INoteViewModel*>& LinkedNotes() const override { return linkedNotes_; }
    int LinkID() const override { return linkId_; }
    float ScoreTime() const override { return scoreTime_; }

private:
    std::vector<const INoteViewModel*> linkedNotes_;
    int linkId_;
    float scoreTime_;
};

class IScoreViewModel {
public:
    virtual ~IScoreViewModel() = default;
    virtual const std::vector<std::unique_ptr<INoteGroupViewModel>>& NoteGroups() const = 0;
    virtual const std::vector<std::unique_ptr<INoteLinkViewModel>>& LinkViewModels() const = 0;
    virtual float ScoreSpeed() const = 0;
};

class ScoreViewModel final : public IScoreViewModel {
public:
    // The notes' view models read the chart, which the view model keeps.
    ScoreViewModel(std::shared_ptr<const IScore> score, std::vector<std::unique_ptr<INoteGroupViewModel>> groups,
                   float speed, std::vector<std::unique_ptr<INoteLinkViewModel>> links = {})
        : score_(std::move(score)), groups_(std::move(groups)), links_(std::move(links)), speed_(speed) {}
    const std::vector<std::unique_ptr<INoteGroupViewModel>>& NoteGroups() const override { return groups_; }
    const std::vector<std::unique_ptr<INoteLinkViewModel>>& LinkViewModels() const override { return links_; }
    float ScoreSpeed() const override { return speed_; }

private:
    std::shared_ptr<const IScore> score_;
    std::vector<std::unique_ptr<INoteGroupViewModel>> groups_;
    std::vector<std::unique_ptr<INoteLinkViewModel>> links_;
    float speed_;
};

// The chart as the highway shows it: a group view model per note group in the chart's order,
// and a link per view group that got a head or an end, timed by the first of its notes met
// lane by lane.
std::unique_ptr<IScoreViewModel> BuildScoreViewModel(std::shared_ptr<const IScore> score, float speed);

}  // namespace Velmora::Presentation
