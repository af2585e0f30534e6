#pragma once

#include <vector>

#include "Velmora.Domain/Score/ILane.h"

namespace Velmora {

class SimpleLane final : public ILane {
public:
    const std::vector<INote*>& TapKeyTriggers() const override { return taps; }
    // Replaces the previous set of notes and keeps the lane ordered by StartTime.
    void SetTapKeyTriggers(std::vector<INote*> notes) override;
    INote* Current() const override;
    void Advance() override;
    void Reset() override { cursor = 0; }
    void Dispose();

    // The lane's notes in judging order.
    const std::vector<INote*>& Scorables() const { return scorables; }

private:
    int cursor = -1;
    std::vector<INote*> scorables;
    std::vector<INote*> taps;
};

}  // namespace Velmora
