#pragma once

#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectItems.h"

namespace Platform {
class Animator;
class GameObject;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

class DifficultyToggleImage;
class RankStarIcon;

// The selected stage's panel beside the wheel: what it is, whether it is open, and the
// player's best at the selected difficulty.
class MusicCollectionDetailView : public Platform::Reflected<MusicCollectionDetailView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "MusicCollectionDetailView";
    static void DescribeFields(Platform::FieldTable<MusicCollectionDetailView>& table);

    void Show(const MusicStageSelectItem& stage, const std::vector<MusicStageVariantSelectItem>& variants,
              const MusicStageVariantSelectItem& selected);
    // The panel's "animate" trigger: it plays when the wheel moves on to another stage.
    void Animate();

    Platform::Animator* detailAnimator = nullptr;
    Platform::Text* musicNameText = nullptr;
    Platform::Text* stageNumberText = nullptr;
    Platform::Text* requiredRankText = nullptr;
    Platform::Text* bestScoreText = nullptr;
    RankStarIcon* rankStarIcon = nullptr;
    Platform::Text* maxComboText = nullptr;
    Platform::GameObject* completeLabel = nullptr;
    Platform::GameObject* fullCombooLabel = nullptr;
    Platform::GameObject* allFantasticLabel = nullptr;
    Platform::GameObject* lockPanel = nullptr;
    DifficultyToggleImage* normalButtonImage = nullptr;
    DifficultyToggleImage* wizardButtonImage = nullptr;
    DifficultyToggleImage* ultimateButtonImage = nullptr;
    Platform::Text* normalLevelText = nullptr;
    Platform::Text* wizerdLevelText = nullptr;
    Platform::Text* ultimateLevelText = nullptr;
};

}  // namespace Velmora::Presentation
