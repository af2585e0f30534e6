/*
 * Counts a shown score towards a target: CountTo fixes the target and the pace, Step advances once
 * a frame, and Write renders the whole part.
 */
#include "Velmora.Presentation/Play/Hud/GameScoreView.h"

#include <algorithm>

#include "Platform/Render/Text.h"
#include "Velmora.Presentation/Play/Hud/HudDigits.h"
#include "Velmora.Presentation/Play/Hud/PresentationUtility.h"

namespace Velmora::Presentation {

void GameScoreView::DescribeFields(Platform::FieldTable<GameScoreView>& t) {
    t.Field("scoreText", &GameScoreView::scoreText);
    t.Field("elementTemplate", &GameScoreView::elementTemplate);
}

void GameScoreView::ShowImmediately(int total) {
    virtualScore = static_cast<float>(total);
    score = virtualScore;
    step = 0.0f;
    Write();
}

void GameScoreView::CountTo(int total) {
    virtualScore = static_cast<float>(total);
    // From 0 to 3000 the step is 100, for 30 frames; from 0 to 15 it is raised from 0.5 to 1, for
    // 15 frames.
    step = std::clamp((virtualScore - score) / 30.0f, 1.0f, 1000000.0f);
}

void GameScoreView::Step() {
    // A lower target is reached in one step. The inner max keeps the bounds in order for a
    // negative total.
    score = std::clamp(score + step, 0.0f, std::max(0.0f, virtualScore));
    Write();
}

void GameScoreView::Write() {
    const int shown = static_cast<int>(score);
    if (shown == lastScore) return;
    lastScore = shown;
    if (scoreText != nullptr)
        scoreText->SetText(PresentationUtility::ToScoreFormat(shown));  // within the short-string buffer
}

}  // namespace Velmora::Presentation
