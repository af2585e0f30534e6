#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "UIKit/Collection/UICollectionViewCell.h"
#include "UIKit/UIComponent.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// A best rank as lit stars: the first `value` stars show the active sprite, the others the
// inactive one (F lights none, SS all five).
class AchievementRankStars : public Platform::Reflected<AchievementRankStars, UIKit::UIComponent> {
public:
    static constexpr std::string_view TypeName = "AchievementRankStars";
    static void DescribeFields(Platform::FieldTable<AchievementRankStars>& table);

    void SetValue(int value);
    int Value() const { return value_; }

    std::vector<Platform::Image*> stars;
    std::string activeSprite;
    std::string inactiveSprite;

private:
    int value_ = -1;
};

// One difficulty row of a stage's cell.
class MusicStageAchievementCellItem : public Platform::Reflected<MusicStageAchievementCellItem, UIKit::UIComponent> {
public:
    static constexpr std::string_view TypeName = "MusicStageAchievementCellItem";
    static void DescribeFields(Platform::FieldTable<MusicStageAchievementCellItem>& table);

    void SetBestScore(int value);
    void SetBestRank(int value);
    void SetMaxCombo(int value);
    void EanbleMaxCombo(bool on);
    void EnableFullCombo(bool on);
    void EnableAllFantastic(bool on);

    Platform::Text* bestScoreText = nullptr;
    AchievementRankStars* rankStarIcon = nullptr;
    Platform::Text* maxComboText = nullptr;
    Platform::GameObject* fullCombooLabel = nullptr;
    Platform::GameObject* maxComboPanel = nullptr;
    Platform::GameObject* allFantasticLabel = nullptr;
};

// A stage of the record book: number, name, lock, the user rank it needs, completion, and one
// item view per difficulty.
class MusicStageAchievementCell : public Platform::Reflected<MusicStageAchievementCell, UIKit::UICollectionViewCell> {
public:
    static constexpr std::string_view TypeName = "MusicStageAchievementCell";
    static void DescribeFields(Platform::FieldTable<MusicStageAchievementCell>& table);

    void SetName(const std::string& name);
    void SetStageNumber(int stageId);
    void SetIsLock(bool locked);
    void EnableCompleted(bool on);
    void SetRequiredUserRank(int rank);

    Platform::Text* musicNameText = nullptr;
    Platform::Text* stageNumberText = nullptr;
    Platform::GameObject* lockPanel = nullptr;
    Platform::Text* userRankText = nullptr;
    Platform::GameObject* completeLabel = nullptr;
    std::vector<MusicStageAchievementCellItem*> items;
};

// 1234567 as "1,234,567".
std::string ToScoreFormat(int value);

}  // namespace Velmora::Presentation
