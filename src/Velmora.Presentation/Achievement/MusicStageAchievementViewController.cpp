/*
 * Fills the record book's header once, when the view loads, and then serves the list its cells on
 * request. ViewDidLoad takes one view model from the delegate, and the header, the gauge and later
 * cell requests read that same snapshot. Key presses come in through a subscription that ends when
 * the view unloads.
 */
#include "Velmora.Presentation/Achievement/MusicStageAchievementViewController.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "UIKit/Collection/UICollectionView.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementCell.h"

namespace Velmora::Presentation {

void MusicStageAchievementView::DescribeFields(Platform::FieldTable<MusicStageAchievementView>& t) {
    t.Field("userRankText", &MusicStageAchievementView::userRankText)
        .Field("maxUserRankText", &MusicStageAchievementView::maxUserRankText)
        .Field("collectionView", &MusicStageAchievementView::collectionView)
        .Field("rankGauge", &MusicStageAchievementView::rankGauge)
        .Field("rankPercentText", &MusicStageAchievementView::rankPercentText);
}

MusicStageAchievementViewController::MusicStageAchievementViewController(
    std::shared_ptr<IMusicStageAchievementViewDelegate> viewDelegate, Platform::Keyboard* keyboard)
    : viewDelegate(std::move(viewDelegate)), keyboard_(keyboard) {
    // The lambda goes through this-> because the bare name would mean the constructor's parameter,
    // which has already been moved from.
    RegisterAction("OnBackButton", [this] { this->viewDelegate->OnBackButton(); });
}

void MusicStageAchievementViewController::ViewDidUnload() {
    // The key handler captures this and reads the view, so it is cut off before the base class
    // unloads the view.
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

void MusicStageAchievementViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    MusicStageAchievementView& view = *ActualView();
    viewModel = viewDelegate->GetMusicStageAchievementViewModel();
    if (view.userRankText != nullptr) view.userRankText->SetText(std::to_string(viewModel->CurrentUserRank()));
    if (view.maxUserRankText != nullptr) view.maxUserRankText->SetText(std::to_string(viewModel->MaxUserRank()));
    const int max = viewModel->MaxUserRank();
    // A maximum of 0 gives an empty gauge instead of a division by zero, and the clamp keeps a
    // rank above the maximum from overfilling it. A rank of 30 out of 120 gives 0.25.
    const float share = max > 0 ? std::clamp(static_cast<float>(viewModel->CurrentUserRank()) / max, 0.0f, 1.0f) : 0.0f;
    if (view.rankGauge != nullptr) view.rankGauge->SetFillAmount(share);
    if (view.rankPercentText != nullptr) {
        // Rounded down so that a nearly full gauge does not read as complete: 199 of 200 is a
        // share of 0.995 and shows 99%.
        view.rankPercentText->SetText(std::to_string(static_cast<int>(std::floor(share * 100.0f))) + "%");
    }
    // The model is assigned before the list learns of its data source, because the cell callback
    // reads the model without a check.
    if (view.collectionView != nullptr) view.collectionView->SetDataSource(this);
    // The keyboard is optional; without one the screen works but follows no keys.
    if (keyboard_ != nullptr) {
        subscriptions_ += keyboard_->KeyDown().Subscribe([this](const Platform::KeyEvent& key) { OnKey(key); });
    }
}

int MusicStageAchievementViewController::NumberOfItemsInSection(UIKit::UICollectionView&, int) {
    // With no model yet the list is empty, which also keeps it from asking for cells.
    return viewModel ? static_cast<int>(viewModel->CellItems().size()) : 0;
}

UIKit::UICollectionViewCell* MusicStageAchievementViewController::CellForItemAtIndexPath(UIKit::UICollectionView& view,
                                                                                         UIKit::UIIndexPath indexPath) {
    // A reused cell may still show another stage, so the stage's fields are all set again below,
    // whatever their values.
    auto* cell = view.DequeueReusableCell<MusicStageAchievementCell>();
    if (cell == nullptr) return nullptr;
    // The row is the index into CellItems, and at() throws for a row outside it.
    const auto& model = viewModel->CellItems().at(static_cast<std::size_t>(indexPath.Row()));
    cell->SetName(model.Name());
    cell->SetStageNumber(model.StageId());
    cell->SetIsLock(model.IsLocked());
    cell->EnableCompleted(model.IsCompleted());
    cell->SetRequiredUserRank(model.RequiredUserRank());
    // Item views past the model's rows are left as they were: the cell template has one per
    // difficulty, and every stage has them all.
    const std::size_t rows = std::min(model.Items().size(), cell->items.size());
    for (std::size_t i = 0; i < rows; ++i) {
        MusicStageAchievementCellItem* item = cell->items[i];
        if (item == nullptr) continue;
        const auto& row = model.Items()[i];
        item->SetBestScore(row.BestScore());
        item->SetBestRank(row.BestRank());
        item->SetMaxCombo(row.MaxCombo());
        // Exactly one of the three is switched on for a row: the max combo without a full combo,
        // the all-fantastic label when both flags are set, and the full combo label when only
        // IsFullCombo is.
        item->EanbleMaxCombo(!row.IsFullCombo());
        item->EnableAllFantastic(row.IsFullCombo() && row.AllFantastic());
        item->EnableFullCombo(row.IsFullCombo() && !row.AllFantastic());
    }
    return cell;
}

void MusicStageAchievementViewController::OnKey(const Platform::KeyEvent& key) {
    if (!IsViewLoaded()) return;
    MusicStageAchievementView* view = ActualView();
    UIKit::UICollectionView* list = view != nullptr ? view->collectionView : nullptr;
    Platform::ScrollRect* scroll = list != nullptr ? list->ScrollRect() : nullptr;
    // Keys still arrive while the view is loaded but hidden, and must not scroll a list that is
    // not on screen.
    if (scroll == nullptr || !view->Owner().ActiveInHierarchy()) return;
    // At least 1, since the next line divides by it.
    const float step = std::max(1.0f, list->Layouter().Step());
    // A page is one step less than the viewport holds, so that a row of the old page can stay in
    // sight. A viewport 600 high with steps of 100 gives 5; one shorter than two steps still gives
    // 1.
    const float page = std::max(1.0f, scroll->ViewportRect()->Size().y / step - 1.0f);
    const int count = NumberOfItemsInSection(*list, 0);
    switch (key.key) {
        case SDLK_PAGEUP:
            // Positive steps go towards the top and negative ones towards the end, half a page
            // value for each press.
            scroll->ScrollSteps({0, page / 2.0f});
            break;
        case SDLK_PAGEDOWN:
            scroll->ScrollSteps({0, -page / 2.0f});
            break;
        case SDLK_HOME:
            list->ScrollToRowAt({0, 0}, UIKit::ScrollPosition::Middle, false);
            break;
        case SDLK_END:
            // An empty list has no last row; without the check the target would be row -1.
            if (count > 0) list->ScrollToRowAt({0, count - 1}, UIKit::ScrollPosition::Middle, false);
            break;
        default:
            break;
    }
}

}  // namespace Velmora::Presentation
