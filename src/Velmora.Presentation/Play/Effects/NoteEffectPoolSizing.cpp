/*
 * Works out from a chart how many copies of each effect the pool needs. Note times are split into
 * tap, flick and skill lists, and a sliding window finds the densest stretch of each; a sweep over
 * starts and ends finds the most holds open together. Sized adds the margin and the cap, and the
 * perfect and great kinds both get the result.
 */
#include "Velmora.Presentation/Play/Effects/NoteEffectPoolSizing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Velmora.Domain/Score/IScore.h"

namespace Velmora::Presentation {

namespace {

// The most times of the sorted list within any span of `window`.
int MostWithin(std::vector<float>& times, float window) {
    std::sort(times.begin(), times.end());
    int most = 0;
    // This index only moves forward: with times 0, 0.5, 1.0, 1.5 and a window of 1.2, the last
    // time pushes it on to 0.5, leaving 3 notes.
    std::size_t first = 0;
    for (std::size_t last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] > window) ++first;
        most = std::max(most, static_cast<int>(last - first + 1));
    }
    return most;
}

// Zero stays zero, so the pool needs no template for an unused kind; 3 becomes 5, and 31 is capped
// at 32.
int Sized(int needed) {
    return needed == 0 ? 0 : std::min(needed + NoteEffectPoolSizing::Margin, NoteEffectPoolSizing::MaxPerKind);
}

}  // namespace

std::string_view NoteEffectKindName(NoteEffectKind kind) {
    static constexpr std::array<std::string_view, NoteEffectKindCount> names{
        "Perfect",      "Great",      "FlickPerfect",     "FlickGreat",
        "SkillPerfect", "SkillGreat", "LongPressPerfect", "LongPressGreat"};
    return names.at(Index(kind));
}

NoteEffectCounts NoteEffectPoolSizing::Full() {
    NoteEffectCounts counts{};
    counts.fill(MaxPerKind);
    return counts;
}

NoteEffectCounts NoteEffectPoolSizing::FromScore(const IScore& score) {
    std::vector<float> tap, flick, skill;
    std::vector<std::pair<float, int>> holds;  // start +1, end -1
    for (const INoteGroup* group : score.LongNotes()) {
        for (const INote* note : group->Notes()) {
            // Attributes win over direction: a note with both counts as skill only.
            if (note->Attributes() != NoteAttributes::None)
                skill.push_back(note->ExactTime());
            else if (note->Direction() != NoteDirection::None)
                flick.push_back(note->ExactTime());
            else
                tap.push_back(note->ExactTime());
        }
        if (group->Notes().size() > 1) {
            holds.emplace_back(group->Start().ExactTime(), 1);
            holds.emplace_back(group->End().ExactTime(), -1);
        }
    }
    std::sort(holds.begin(), holds.end(), [](const auto& a, const auto& b) {
        // Starts sort before ends at the same time, so a hold ending at 4.0 and one starting at
        // 4.0 count as two open.
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    int open = 0;
    int mostHolds = 0;
    for (const auto& [time, step] : holds) {
        open += step;
        mostHolds = std::max(mostHolds, open);
    }
    NoteEffectCounts counts{};
    const int taps = Sized(MostWithin(tap, BurstWindow));
    const int flicks = Sized(MostWithin(flick, BurstWindow));
    const int skills = Sized(MostWithin(skill, BurstWindow));
    counts[Index(NoteEffectKind::Perfect)] = counts[Index(NoteEffectKind::Great)] = taps;
    counts[Index(NoteEffectKind::FlickPerfect)] = counts[Index(NoteEffectKind::FlickGreat)] = flicks;
    counts[Index(NoteEffectKind::SkillPerfect)] = counts[Index(NoteEffectKind::SkillGreat)] = skills;
    counts[Index(NoteEffectKind::LongPressPerfect)] = counts[Index(NoteEffectKind::LongPressGreat)] = Sized(mostHolds);
    return counts;
}

}  // namespace Velmora::Presentation
