#pragma once

#include "UIKit/UIView.h"

namespace Platform {
class Image;
}

namespace Velmora::Presentation {

// The rank gauge: a bar that fills towards 110% of the SS score, with a star mark at each of
// the B, A, S and SS scores that lights once the score has passed it.
class GameScoreRankView : public Platform::Reflected<GameScoreRankView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "GameScoreRankView";
    static void DescribeFields(Platform::FieldTable<GameScoreRankView>& table);

    // Each mark at its fraction of the frame's width, its height kept.
    void PlaceStars(float b, float a, float s, float ss);
    void SetFill(float amount);
    // The first `count` marks lit (their child "Lit" shown).
    void LightStars(int count);

    Platform::Image* slider = nullptr;
    Platform::GameObject* referenceTransform = nullptr;
    Platform::GameObject* Star2RankImageTransform = nullptr;
    Platform::GameObject* Star3RankImageTransform = nullptr;
    Platform::GameObject* Star4RankImageTransform = nullptr;
    Platform::GameObject* Star5RankImageTransform = nullptr;

private:
    int lit_ = -1;
};

}  // namespace Velmora::Presentation
