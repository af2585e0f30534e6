/*
 * Lays out and updates the rank gauge: the star marks are placed along a reference frame, the bar
 * is filled, and the marks are lit by count. It knows no scores; GameScoreRankViewController turns
 * them into fractions and a count first. Parts missing from the template are passed over.
 */
#include "Velmora.Presentation/Play/Hud/GameScoreRankView.h"

#include <array>

#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

void GameScoreRankView::DescribeFields(Platform::FieldTable<GameScoreRankView>& t) {
    t.Field("slider", &GameScoreRankView::slider);
    t.Field("referenceTransform", &GameScoreRankView::referenceTransform);
    t.Field("Star2RankImageTransform", &GameScoreRankView::Star2RankImageTransform);
    t.Field("Star3RankImageTransform", &GameScoreRankView::Star3RankImageTransform);
    t.Field("Star4RankImageTransform", &GameScoreRankView::Star4RankImageTransform);
    t.Field("Star5RankImageTransform", &GameScoreRankView::Star5RankImageTransform);
}

void GameScoreRankView::PlaceStars(float b, float a, float s, float ss) {
    auto* frame = referenceTransform != nullptr ? referenceTransform->GetRectTransform() : nullptr;
    if (frame == nullptr) return;
    // The width is read at the moment of the call, so a frame resized later needs PlaceStars
    // again.
    const float width = frame->Size().x;
    const std::array<std::pair<Platform::GameObject*, float>, 4> marks{{{Star2RankImageTransform, b},
                                                                        {Star3RankImageTransform, a},
                                                                        {Star4RankImageTransform, s},
                                                                        {Star5RankImageTransform, ss}}};
    for (const auto& [mark, fraction] : marks) {
        auto* rect = mark != nullptr ? mark->GetRectTransform() : nullptr;
        if (rect == nullptr) continue;
        // A fraction of 0.5 in a frame 400 wide puts the mark 200 from its anchor.
        rect->SetAnchoredPosition({width * fraction, rect->AnchoredPosition().y});
    }
}

void GameScoreRankView::SetFill(float amount) {
    if (slider != nullptr) slider->SetFillAmount(amount);
}

void GameScoreRankView::LightStars(int count) {
    // Called on score changes, most of which light nothing new, so the child lookups are spared.
    // As lit_ starts at -1, a first count of 0 still goes through and puts all the marks out.
    if (count == lit_) return;
    lit_ = count;
    const std::array<Platform::GameObject*, 4> marks{Star2RankImageTransform, Star3RankImageTransform,
                                                     Star4RankImageTransform, Star5RankImageTransform};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] == nullptr) continue;
        // A count of 2 lights indexes 0 and 1 and puts out 2 and 3, so a falling count works as
        // well.
        if (Platform::GameObject* lit = marks[i]->Find("Lit")) lit->SetActive(static_cast<int>(i) < count);
    }
}

}  // namespace Velmora::Presentation
