/*
 * Builds the playable chart model from a parsed chart record. The chart as a whole is checked
 * first, then notes are made one by one in file order, sorted into lanes and joined into groups. A
 * note maker owns the notes during the build, while lanes, groups and the look-up hold plain
 * pointers to them. At the end notes and groups are handed to the score together, so those
 * pointers stay valid.
 */
#include "Velmora.Data/Score/MusicScoreTranslator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>
#include "Foundation/Log/Log.h"

#include "Velmora.Domain/Rules/PlayLimits.h"
#include "Velmora.Domain/Score/SimpleScore.h"

namespace Velmora::Data {
namespace {

constexpr float kSamplesPerSecond = 44100.0f;
constexpr int kLongNoteType = 2;

// Makes notes in chart order and numbers the distinct line numbers as view groups.
class NoteMaker {
public:
    NoteMaker(const PlayerScoreWindowSettings& settings, float secondsPerBeat, float offsetTime, int laneCount)
        : settings(settings), secondsPerBeat(secondsPerBeat), offsetTime(offsetTime), laneCount(laneCount) {}

    // Checks one record, adds its note to the list and returns a pointer to it. The pointer stays
    // good as the list grows, because growth moves only the unique_ptrs and not the notes they
    // own.
    BasicNote* Make(const MusicDTO::Note& record, std::string_view where) {
        if (record.block < 0 || record.block >= laneCount) {
            throw std::runtime_error(
                fmt::format("{}: block {} is outside the lanes 0 to {}", where, record.block, laneCount - 1));
        }
        if (record.LPB <= 0) {
            throw std::runtime_error(fmt::format("{}: LPB must be positive, got {}", where, record.LPB));
        }
        // A missing direction counts as 0.
        const auto direction = static_cast<NoteDirection>(record.direction.value_or(0));
        const PlayerScoreWindow& window =
            direction == NoteDirection::None ? settings.SingleNoteWindow : settings.FlickNoteWindow;
        const float exactTime =
            secondsPerBeat / static_cast<float>(record.LPB) * static_cast<float>(record.num) + offsetTime;
        // Tested apart from the length limit because a NaN would slip through that comparison.
        if (!std::isfinite(exactTime)) {
            throw std::runtime_error(fmt::format("{}: note time out of range", where));
        }
        if (std::fabs(exactTime) > PlayLimits::MaxChartSeconds) {
            throw std::runtime_error(fmt::format("{}: a note at {:g} s lies beyond the {:g} s a chart may last", where,
                                                 exactTime, PlayLimits::MaxChartSeconds));
        }

        auto note = std::make_unique<BasicNote>(exactTime, window);
        note->SetBeatNumber(record.num / record.LPB);
        note->SetAttributes(static_cast<NoteAttributes>(record.attributes.value_or(0)));
        note->SetLineNum(record.num);
        note->SetViewGroup(ViewGroupOf(record.num));
        note->SetLaneIndex(record.block);
        note->SetDirection(direction);
        notes.push_back(std::move(note));
        return notes.back().get();
    }

    // Leaves the maker without its notes, so it is called once, after the last Make.
    std::vector<std::unique_ptr<BasicNote>> TakeNotes() { return std::move(notes); }

private:
    // The view group of the first note made on this line, else one past the largest so far.
    int ViewGroupOf(int lineNum) {
        const auto [it, isNew] = viewGroupOfLine.try_emplace(lineNum, 0);
        if (isNew) {
            it->second = largestViewGroup + 1;
            largestViewGroup = it->second;
        }
        return it->second;
    }

    // A reference, so the settings must outlive the maker. Translate meets this by passing its own
    // member to a local maker.
    const PlayerScoreWindowSettings& settings;
    float secondsPerBeat;
    float offsetTime;
    int laneCount;
    std::vector<std::unique_ptr<BasicNote>> notes;
    std::unordered_map<int, int> viewGroupOfLine;
    int largestViewGroup = 0;
};

void CheckChart(const MusicDTO::EditData& data) {
    if (data.maxBlock <= 0 || data.maxBlock > MusicScoreTranslator::MaxLaneCount) {
        throw std::runtime_error(
            fmt::format("maxBlock must be 1 to {}, got {}", MusicScoreTranslator::MaxLaneCount, data.maxBlock));
    }
    // Written as a negated comparison so that NaN is refused too. The last test catches tiny
    // tempos: 60 / 1e-38 overflows a float to infinity.
    if (!(data.BPM > 0.0f) || !std::isfinite(data.BPM) || !std::isfinite(60.0f / data.BPM)) {
        throw std::runtime_error(fmt::format("BPM {} is not a usable tempo", data.BPM));
    }
    // Counted before anything is made; follow-up notes are read only for type 2.
    std::size_t notes = 0;
    for (const auto& note : data.notes) {
        // A long note with three follow-up notes counts as four.
        notes += 1 + (note.type == kLongNoteType && note.notes ? note.notes->size() : 0);
    }
    if (notes > static_cast<std::size_t>(PlayLimits::MaxNotes)) {
        throw std::runtime_error(
            fmt::format("the chart has {} notes; a chart may have at most {}", notes, PlayLimits::MaxNotes));
    }
}

}  // namespace

MusicScoreTranslator::MusicScoreTranslator(PlayerScoreWindowSettings settings_) : settings(std::move(settings_)) {}

std::shared_ptr<IScore> MusicScoreTranslator::Translate(const MusicDTO::EditData& data) const {
    CheckChart(data);
    const auto laneCount = static_cast<std::size_t>(data.maxBlock);
    const float secondsPerBeat = 60.0f / data.BPM;
    const float offsetTime = static_cast<float>(data.offset) / kSamplesPerSecond;

    NoteMaker maker(settings, secondsPerBeat, offsetTime, data.maxBlock);
    std::vector<std::vector<INote*>> laneNotes(laneCount);
    std::vector<std::vector<std::unique_ptr<NoteGroup>>> laneGroups(laneCount);
    IScore::LookUp lookUp;

    for (std::size_t i = 0; i < data.notes.size(); ++i) {
        const MusicDTO::Note& record = data.notes[i];
        const std::string where = fmt::format("notes[{}]", i);
        BasicNote* head = maker.Make(record, where);
        // Make has checked the lane against the same lane count, so the index is in range.
        laneNotes[static_cast<std::size_t>(head->LaneIndex())].push_back(head);
        // Every top-level note gets a group, even a single one, whose group holds just itself.
        std::vector<INote*> groupNotes{head};
        if (record.type == kLongNoteType) {
            if (!record.notes || record.notes->empty()) {
                // A long note without follow-up notes does not stop the load; it goes on as a
                // group of its head alone.
                Foundation::Log::Error("Long Notes got no child : {}", record.num);
            } else {
                for (std::size_t j = 0; j < record.notes->size(); ++j) {
                    BasicNote* next = maker.Make((*record.notes)[j], fmt::format("{}.notes[{}]", where, j));
                    // A follow-up note goes to its own lane, which may differ from the head's.
                    laneNotes[static_cast<std::size_t>(next->LaneIndex())].push_back(next);
                    groupNotes.push_back(next);
                }
            }
        }
        auto group = std::make_unique<NoteGroup>(std::move(groupNotes));
        // Goes through the group's list, as groupNotes has been moved from. The group's address
        // stays the same when its unique_ptr is moved below, so the look-up remains correct.
        for (INote* note : group->Notes()) {
            lookUp[note] = group.get();
        }
        // The whole group is filed under the head's lane, wherever its other notes lie.
        laneGroups[static_cast<std::size_t>(head->LaneIndex())].push_back(std::move(group));
    }

    std::vector<std::unique_ptr<SimpleLane>> lanes;
    for (auto& notes : laneNotes) {
        lanes.push_back(std::make_unique<SimpleLane>());
        lanes.back()->SetTapKeyTriggers(std::move(notes));
    }
    std::vector<std::unique_ptr<NoteGroup>> longNotes;
    // Joins the groups lane by lane, in chart order within each. Heads in lanes 1, 0, 1 give the
    // lane 0 group first, then the two of lane 1.
    for (auto& groups : laneGroups) {
        std::move(groups.begin(), groups.end(), std::back_inserter(longNotes));
    }
    return std::make_shared<SimpleScore>(data.BPM, std::move(lanes), std::move(longNotes), maker.TakeNotes(),
                                         std::move(lookUp));
}

}  // namespace Velmora::Data
