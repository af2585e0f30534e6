#pragma once

#include "UIKit/UIView.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform
namespace UIKit {
class UICollectionView;
}

namespace Velmora::Presentation {

// The record book ("UI/Achievement/MusicStageAchievementView"): the user rank against the
// maximum above a list of every stage.
class MusicStageAchievementView : public Platform::Reflected<MusicStageAchievementView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "MusicStageAchievementView";
    static void DescribeFields(Platform::FieldTable<MusicStageAchievementView>& table);

    Platform::Text* userRankText = nullptr;
    Platform::Text* maxUserRankText = nullptr;
    UIKit::UICollectionView* collectionView = nullptr;
    // The share of the maximum reached, as a filled bar and a percentage.
    Platform::Image* rankGauge = nullptr;
    Platform::Text* rankPercentText = nullptr;
};

}  // namespace Velmora::Presentation
