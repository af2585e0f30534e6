#pragma once

#include <string_view>

#include "UIKit/UIView.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// The notice of a newly unlocked character variant: its name and picture, the unit experience
// it needed, its expected rank as stars and its life recovery. Tapped anywhere.
class PlayResultCharacterUnlockView : public Platform::Reflected<PlayResultCharacterUnlockView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "PlayResultCharacterUnlockView";
    static void DescribeFields(Platform::FieldTable<PlayResultCharacterUnlockView>& table);

    Platform::Text* characterNameText = nullptr;
    Platform::Image* characterGraphic = nullptr;
    Platform::Text* expText = nullptr;
    Platform::Text* potentialRankIcon = nullptr;
    Platform::Text* hpRecoveryLabel = nullptr;
};

// The notice of a newly unlocked stage: its name, number, album art and the stars it needed.
class PlayResultStageUnlockView : public Platform::Reflected<PlayResultStageUnlockView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "PlayResultStageUnlockView";
    static void DescribeFields(Platform::FieldTable<PlayResultStageUnlockView>& table);

    Platform::Text* stageNameText = nullptr;
    Platform::Text* stageNumberText = nullptr;
    Platform::Image* artwork = nullptr;
    Platform::Text* expText = nullptr;
};

// Every character variant of the unit is owned: the celebration, tapped away.
class PlayResultUnitCompleteView : public Platform::Reflected<PlayResultUnitCompleteView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "PlayResultUnitCompleteView";
};

}  // namespace Velmora::Presentation
