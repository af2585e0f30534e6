#include "Velmora.Domain/Score/SimpleLane.h"

#include <algorithm>

namespace Velmora {

void SimpleLane::SetTapKeyTriggers(std::vector<INote*> notes) {
    std::erase_if(scorables, [this](INote* note) { return std::find(taps.begin(), taps.end(), note) != taps.end(); });
    scorables.insert(scorables.end(), notes.begin(), notes.end());
    // Stable, so notes whose windows open together keep the order in which the chart made them.
    std::stable_sort(scorables.begin(), scorables.end(),
                     [](const INote* a, const INote* b) { return a->StartTime() < b->StartTime(); });
    taps = std::move(notes);
}

INote* SimpleLane::Current() const {
    if (cursor < 0 || cursor >= static_cast<int>(scorables.size())) {
        return nullptr;
    }
    return scorables[static_cast<std::size_t>(cursor)];
}

void SimpleLane::Advance() {
    // Stop one past the end so that any number of further advances keeps Current empty.
    if (cursor < static_cast<int>(scorables.size())) {
        ++cursor;
    }
}

void SimpleLane::Dispose() {
    taps.clear();
    scorables.clear();
}

}  // namespace Velmora
