/*
 * Fills the cells of the record book. A cell shows the stage itself, and its items show the
 * results achieved. DescribeFields ties field names to the members that hold the widgets, and the
 * setters then write through those members, skipping a widget that is null.
 */
#include "Velmora.Presentation/Achievement/MusicStageAchievementCell.h"

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Assets/Loc.h"

namespace Velmora::Presentation {

namespace {

// Writes only when the text differs, so setting the same value again leaves the widget untouched.
void SetText(Platform::Text* text, std::string value) {
    if (text != nullptr && text->GetText() != value) text->SetText(std::move(value));
}

void Show(Platform::GameObject* object, bool on) {
    if (object != nullptr && object->ActiveSelf() != on) object->SetActive(on);
}

}  // namespace

// Groups the digits in threes and puts the sign back at the end, so that it never counts as a
// digit.
std::string ToScoreFormat(int value) {
    const bool negative = value < 0;
    // Widened before negating, because the negative of the smallest int does not fit in an int.
    std::string digits = std::to_string(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one before
        // index 1 and index 4, giving 1,234,567. The test on i keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

void AchievementRankStars::DescribeFields(Platform::FieldTable<AchievementRankStars>& t) {
    t.Field("stars", &AchievementRankStars::stars)
        .Field("activeSprite", &AchievementRankStars::activeSprite)
        .Field("inactiveSprite", &AchievementRankStars::inactiveSprite);
}

void AchievementRankStars::SetValue(int value) {
    // An unchanged value returns early, so stars or sprites swapped in later show only after the
    // value changes.
    if (value == value_) return;
    value_ = value;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // A value of 3 lights indexes 0 to 2. Zero or less lights none, and a value beyond the
        // list lights them all. An empty slot still uses up its index.
        if (stars[i] != nullptr) stars[i]->SetSprite(static_cast<int>(i) < value ? activeSprite : inactiveSprite);
    }
}

void MusicStageAchievementCellItem::DescribeFields(Platform::FieldTable<MusicStageAchievementCellItem>& t) {
    t.Field("bestScoreText", &MusicStageAchievementCellItem::bestScoreText)
        .Field("rankStarIcon", &MusicStageAchievementCellItem::rankStarIcon)
        .Field("maxComboText", &MusicStageAchievementCellItem::maxComboText)
        .Field("fullCombooLabel", &MusicStageAchievementCellItem::fullCombooLabel)
        .Field("maxComboPanel", &MusicStageAchievementCellItem::maxComboPanel)
        .Field("allFantasticLabel", &MusicStageAchievementCellItem::allFantasticLabel);
}

void MusicStageAchievementCellItem::SetBestScore(int value) {
    SetText(bestScoreText, ToScoreFormat(value));
}

void MusicStageAchievementCellItem::SetBestRank(int value) {
    if (rankStarIcon != nullptr) rankStarIcon->SetValue(value);
}

void MusicStageAchievementCellItem::SetMaxCombo(int value) {
    // Not grouped, unlike the score: 1234 stays 1234.
    SetText(maxComboText, std::to_string(value));
}

// The panel and the two labels are switched independently, so the caller decides which of them
// appear together.
void MusicStageAchievementCellItem::EanbleMaxCombo(bool on) {
    Show(maxComboPanel, on);
}

void MusicStageAchievementCellItem::EnableFullCombo(bool on) {
    Show(fullCombooLabel, on);
}

void MusicStageAchievementCellItem::EnableAllFantastic(bool on) {
    Show(allFantasticLabel, on);
}

void MusicStageAchievementCell::DescribeFields(Platform::FieldTable<MusicStageAchievementCell>& t) {
    t.Field("musicNameText", &MusicStageAchievementCell::musicNameText)
        .Field("stageNumberText", &MusicStageAchievementCell::stageNumberText)
        .Field("lockPanel", &MusicStageAchievementCell::lockPanel)
        .Field("userRankText", &MusicStageAchievementCell::userRankText)
        .Field("completeLabel", &MusicStageAchievementCell::completeLabel)
        .Field("items", &MusicStageAchievementCell::items);
}

void MusicStageAchievementCell::SetName(const std::string& name) {
    SetText(musicNameText, name);
}

void MusicStageAchievementCell::SetStageNumber(int stageId) {
    SetText(stageNumberText, Loc::Format("achievement_stage_number", stageId));
}

// Touches the lock panel alone; name, number and required rank keep their last values until they
// are set.
void MusicStageAchievementCell::SetIsLock(bool locked) {
    Show(lockPanel, locked);
}

void MusicStageAchievementCell::EnableCompleted(bool on) {
    Show(completeLabel, on);
}

void MusicStageAchievementCell::SetRequiredUserRank(int rank) {
    SetText(userRankText, std::to_string(rank));
}

}  // namespace Velmora::Presentation
