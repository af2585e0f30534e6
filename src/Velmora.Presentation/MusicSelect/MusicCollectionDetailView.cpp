/*
 * Fills the stage panel from the stage, its variants and the selected variant. Show writes
 * everything in one pass and keeps nothing between calls, so a caller repeats it after a change of
 * stage or difficulty. Each widget pointer is tested before use, so a panel with some widgets
 * unset still shows the rest. Animate is a separate call, which lets a change of difficulty refill
 * the panel without replaying the motion.
 */
#include "Velmora.Presentation/MusicSelect/MusicCollectionDetailView.h"

#include <fmt/format.h>

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionCell.h"
#include "Velmora.Presentation/MusicSelect/RankStarIcon.h"

namespace Velmora::Presentation {

namespace {

void SetText(Platform::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

// "{0:#,##0}": the score format of the play's display, which this screen shares.
std::string ScoreFormat(int value) {
    // Only the digits are grouped; the sign goes in front of them afterwards. Negating as long
    // long matters for the smallest int, whose positive value does not fit an int.
    const std::string digits = fmt::format("{}", value < 0 ? -static_cast<long long>(value) : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits still to come, this one included, are a
        // multiple of three. For 1234567 that is at i = 1 (6 left) and i = 4 (3 left), giving
        // 1,234,567; i > 0 keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void MusicCollectionDetailView::DescribeFields(Platform::FieldTable<MusicCollectionDetailView>& table) {
    table.Field("detailAnimator", &MusicCollectionDetailView::detailAnimator)
        .Field("musicNameText", &MusicCollectionDetailView::musicNameText)
        .Field("stageNumberText", &MusicCollectionDetailView::stageNumberText)
        .Field("requiredRankText", &MusicCollectionDetailView::requiredRankText)
        .Field("bestScoreText", &MusicCollectionDetailView::bestScoreText)
        .Field("rankStarIcon", &MusicCollectionDetailView::rankStarIcon)
        .Field("maxComboText", &MusicCollectionDetailView::maxComboText)
        .Field("completeLabel", &MusicCollectionDetailView::completeLabel)
        .Field("fullCombooLabel", &MusicCollectionDetailView::fullCombooLabel)
        .Field("allFantasticLabel", &MusicCollectionDetailView::allFantasticLabel)
        .Field("lockPanel", &MusicCollectionDetailView::lockPanel)
        .Field("normalButtonImage", &MusicCollectionDetailView::normalButtonImage)
        .Field("wizardButtonImage", &MusicCollectionDetailView::wizardButtonImage)
        .Field("ultimateButtonImage", &MusicCollectionDetailView::ultimateButtonImage)
        .Field("normalLevelText", &MusicCollectionDetailView::normalLevelText)
        .Field("wizerdLevelText", &MusicCollectionDetailView::wizerdLevelText)
        .Field("ultimateLevelText", &MusicCollectionDetailView::ultimateLevelText);
}

void MusicCollectionDetailView::Show(const MusicStageSelectItem& stage,
                                     const std::vector<MusicStageVariantSelectItem>& variants,
                                     const MusicStageVariantSelectItem& selected) {
    SetText(stageNumberText, LocalizeHelper::Format("home_stage_number", stage.MstMusicStageId));
    SetText(musicNameText, stage.Name);
    SetShown(lockPanel, stage.IsLocked);
    SetText(requiredRankText, fmt::format("{}", stage.RequiredUserRank));
    SetShown(completeLabel, stage.Completed);

    // A difficulty the stage lacks keeps level 0.
    Platform::Text* levels[] = {normalLevelText, wizerdLevelText, ultimateLevelText};
    for (Platform::Text* level : levels) SetText(level, LocalizeHelper::Format("home_level", 0));
    for (const auto& variant : variants) {
        // The enum's value is the index into levels, so the array's order must follow
        // GameDifficulty's. A value outside the three slots is skipped rather than written past
        // the end.
        const auto slot = static_cast<std::size_t>(variant.Difficulty);
        if (slot < std::size(levels))
            SetText(levels[slot], LocalizeHelper::Format("home_level", variant.DifficultyLevel));
    }

    if (rankStarIcon != nullptr) rankStarIcon->SetValue(static_cast<int>(selected.BestRank));
    SetText(bestScoreText, ScoreFormat(selected.BestScore));
    SetText(maxComboText, fmt::format("{}", selected.MaxCombo));

    if (normalButtonImage != nullptr) normalButtonImage->SetOn(selected.Difficulty == GameDifficulty::Normal);
    if (wizardButtonImage != nullptr) wizardButtonImage->SetOn(selected.Difficulty == GameDifficulty::Wizard);
    if (ultimateButtonImage != nullptr) ultimateButtonImage->SetOn(selected.Difficulty == GameDifficulty::Ultimate);

    // One of three is visible: the combo number, the full combo label or the all-fantastic label.
    // AllFantastic counts only together with FullComboAchieved; if it is set alone, the number
    // stays.
    if (maxComboText != nullptr) maxComboText->Owner().SetActive(!selected.FullComboAchieved);
    SetShown(fullCombooLabel, selected.FullComboAchieved && !selected.AllFantastic);
    SetShown(allFantasticLabel, selected.FullComboAchieved && selected.AllFantastic);
}

void MusicCollectionDetailView::Animate() {
    if (detailAnimator != nullptr) detailAnimator->SetTrigger("animate");
}

}  // namespace Velmora::Presentation
