#pragma once

#include "Velmora.Presentation/Play/Effects/NoteEffectKind.h"

namespace Velmora {
class IScore;
}  // namespace Velmora

namespace Velmora::Presentation {

// The most effects of each kind a chart can have on screen at once, so the pool is filled once
// with enough and never grows: for bursts, the most notes that may ask for the kind within one
// burst's life (a note may be judged Perfect or not, so it counts for both of its kinds); for
// held glows, the most holds at once. Each is capped at MaxPerKind, the most a play may need.
struct NoteEffectPoolSizing {
    static constexpr int MaxPerKind = 32;
    // A burst lives under a second; a late judgement (Bad) moves it by up to a few tenths more.
    static constexpr float BurstWindow = 1.2f;
    // A glow given back in the pool's next update, or a hold restarted after a miss in a slide.
    static constexpr int Margin = 2;

    static NoteEffectCounts FromScore(const IScore& score);
    static NoteEffectCounts Full();
};

}  // namespace Velmora::Presentation
