/*
 * Draws one stage's cell and a difficulty button's two states. The cell's owner fills it with
 * Show, adjusts it with SetFocus as it moves, and hears of taps through the delegate. Parts that
 * are not set are skipped.
 */
#include "Velmora.Presentation/MusicSelect/MusicCollectionCell.h"

#include <algorithm>

#include <fmt/format.h>

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

void MusicCollectionCell::DescribeFields(Platform::FieldTable<MusicCollectionCell>& table) {
    table.Field("rectTransform", &MusicCollectionCell::rectTransform)
        .Field("musicNameText", &MusicCollectionCell::musicNameText)
        .Field("stageNumberText", &MusicCollectionCell::stageNumberText)
        .Field("lockPanel", &MusicCollectionCell::lockPanel)
        .Field("userRankText", &MusicCollectionCell::userRankText)
        .Field("completeLabel", &MusicCollectionCell::completeLabel)
        .Field("focusFrame", &MusicCollectionCell::focusFrame);
}

// Writes each part for locked and unlocked, completed and uncompleted stages alike, so a recycled
// cell keeps nothing of the stage it showed before.
void MusicCollectionCell::Show(const MusicStageSelectItem& item) {
    if (stageNumberText != nullptr)
        stageNumberText->SetText(LocalizeHelper::Format("home_stage_number", item.MstMusicStageId));
    if (musicNameText != nullptr) musicNameText->SetText(item.Name);
    if (lockPanel != nullptr) lockPanel->SetActive(item.IsLocked);
    if (userRankText != nullptr) userRankText->SetText(fmt::format("{}", item.RequiredUserRank));
    if (completeLabel != nullptr) completeLabel->SetActive(item.Completed);
}

void MusicCollectionCell::SetFocus(float distance, bool selected) {
    if (focusFrame != nullptr) focusFrame->SetActive(selected);
    if (rectTransform == nullptr) return;
    // Distances from 320 up count as the far end. An unselected cell at 160 has t = 0.5, hence
    // scale 0.88 and alpha 0.725. Selection fixes the scale at 1, but alpha still follows the
    // distance.
    const float t = std::clamp(distance / 320.0f, 0.0f, 1.0f);
    const float scale = selected ? 1.0f : 0.92f - 0.08f * t;
    rectTransform->SetScale2D({scale, scale});
    if (auto* group = Owner().GetComponent<Platform::CanvasGroup>()) group->SetAlpha(1.0f - 0.55f * t);
}

void MusicCollectionCell::OnPointerClick(Platform::PointerEventData& event) {
    (void)event;
    // Reports whatever Index holds at the time, so it must be kept up to date when the cell is
    // reused. Locked stages report their taps too.
    if (tapDdelegate != nullptr) tapDdelegate->OnTap(Index);
}

void DifficultyToggleImage::DescribeFields(Platform::FieldTable<DifficultyToggleImage>& table) {
    table.Field("on", &DifficultyToggleImage::on).Field("off", &DifficultyToggleImage::off);
}

// The two objects are switched in opposite directions, so one call leaves just one of them on.
void DifficultyToggleImage::SetOn(bool value) {
    if (on != nullptr) on->SetActive(value);
    if (off != nullptr) off->SetActive(!value);
}

}  // namespace Velmora::Presentation
