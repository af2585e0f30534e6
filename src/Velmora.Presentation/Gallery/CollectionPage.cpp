/*
 * Shows a very long list of stages through a collection view that reuses its cells. Start makes
 * the page both data source and delegate, after which the view asks it for the row count and cells
 * and reports taps back. Keys and buttons scroll the list, while Update reads the scroll position
 * and refreshes the counters when they change. The selection lives in selectedRow_ rather than in
 * the cells, since a cell serves different rows over time.
 */
#include "Velmora.Presentation/Gallery/CollectionPage.h"

#include <SDL_keycode.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/UI/ScrollRect.h"
#include "UIKit/Collection/UICollectionTypes.h"
#include "UIKit/Collection/UICollectionView.h"

namespace Velmora::Presentation {

using namespace Platform;

namespace {

// Repeats down the list by row modulo 3, so rows 0 and 3 are both "Normal".
constexpr std::array<const char*, 3> kDifficulties = {"Normal", "Wizard", "Ultimate"};

// 10000 as "10,000".
std::string Grouped(int value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in "10000" that is at
        // index 2, with three left. The test for '-' keeps -100 from becoming "-,100".
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// Rows count from zero and names from one: row 9999 is "Stage 10,000".
std::string StageName(int row) {
    return "Stage " + Grouped(row + 1);
}

// A missing child or text component is skipped, and an unchanged text is not set again, which
// spares work when a cell is reused.
void SetLabel(GameObject& cell, std::string_view path, std::string text) {
    if (GameObject* object = cell.Find(path)) {
        if (auto* label = object->GetComponent<Text>(); label != nullptr && label->GetText() != text) {
            label->SetText(std::move(text));
        }
    }
}

}  // namespace

void CollectionPage::DescribeFields(FieldTable<CollectionPage>& t) {
    t.Field("collectionView", &CollectionPage::collectionView);
    t.Field("status", &CollectionPage::status);
    t.Field("inView", &CollectionPage::inView);
    t.Field("cellsMade", &CollectionPage::cellsMade);
    t.Field("position", &CollectionPage::position);
}

void CollectionPage::Start() {
    // The middle is a zero-based row: with 10000 stages it would be row 4999, "Stage 5,000".
    actions_.Add("OnJumpToMiddle", [this] { Jump(kStageCount / 2 - 1); })
        .Add("OnBackToTop", [this] { Jump(0); })
        .Add("OnToTheEnd", [this] { Jump(kStageCount - 1); });
    Subscriptions() += actions_.Bind(Owner());
    if (collectionView != nullptr) {
        collectionView->SetDataSource(this);
        collectionView->SetDelegate(this);
    }
}

void CollectionPage::ListenTo(Keyboard& keyboard) {
    Subscriptions() += keyboard.KeyDown().Subscribe([this](const KeyEvent& key) { OnKey(key); });
    Subscriptions() += keyboard.BackPressed().Subscribe(
        [this](const Foundation::Unit&) { Say("Back pressed: a screen would close here"); });
}

// Looks at root objects only; a page on a child object gets no keys.
void CollectionPage::ListenIn(Scene& scene, Keyboard& keyboard) {
    for (GameObject* root : scene.RootObjects()) {
        if (auto* page = root->GetComponent<CollectionPage>()) {
            page->ListenTo(keyboard);
        }
    }
}

void CollectionPage::OnKey(const KeyEvent& key) {
    ScrollRect* scroll = collectionView != nullptr ? collectionView->ScrollRect() : nullptr;
    if (scroll == nullptr) {
        return;
    }
    // A wheel step is two rows; a page keeps one row of the last page in view.
    const float rowsPerStep = 2.0f;
    // Counted in rows and at least one: a viewport of 800 with a step of 100 gives 7 rows, passed
    // on below as 3.5 wheel steps. Positive steps scroll up.
    const float page = std::max(1.0f, scroll->ViewportRect()->Size().y / collectionView->Layouter().Step() - 1.0f);
    switch (key.key) {
        case SDLK_UP:
            scroll->ScrollSteps({0, 1.0f / rowsPerStep});
            break;
        case SDLK_DOWN:
            scroll->ScrollSteps({0, -1.0f / rowsPerStep});
            break;
        case SDLK_PAGEUP:
            scroll->ScrollSteps({0, page / rowsPerStep});
            break;
        case SDLK_PAGEDOWN:
            scroll->ScrollSteps({0, -page / rowsPerStep});
            break;
        case SDLK_HOME:
            Jump(0);
            break;
        case SDLK_END:
            Jump(kStageCount - 1);
            break;
        default:
            break;
    }
}

// Does not check the row, so callers pass one from 0 to kStageCount - 1.
void CollectionPage::Jump(int row) {
    if (collectionView == nullptr) {
        return;
    }
    collectionView->ScrollToRowAt({0, row}, UIKit::ScrollPosition::Middle, false);
    Say(fmt::format("Scrolled {} to the middle", StageName(row)));
}

int CollectionPage::NumberOfItemsInSection(UIKit::UICollectionView&, int) {
    return kStageCount;
}

// A dequeued cell may still show another row, so everything that depends on the row is set here,
// including turning the selection off.
UIKit::UICollectionViewCell* CollectionPage::CellForItemAtIndexPath(UIKit::UICollectionView& view,
                                                                    UIKit::UIIndexPath indexPath) {
    UIKit::UICollectionViewCell* cell = view.DequeueReusableCell();
    if (cell == nullptr) {
        return nullptr;
    }
    const int row = indexPath.Row();
    SetLabel(cell->Owner(), "Label", StageName(row));
    SetLabel(cell->Owner(), "Difficulty", kDifficulties[static_cast<std::size_t>(row) % kDifficulties.size()]);
    cell->SetIsSelected(row == selectedRow_);
    if (GameObject* accent = cell->Owner().Find("Selected")) {
        accent->SetActive(row == selectedRow_);
    }
    return cell;
}

void CollectionPage::Select(int row) {
    // A row without a cell at the moment is skipped; it gets the right look from selectedRow_ when
    // its cell is next requested.
    auto show = [this](int r, bool on) {
        if (UIKit::UICollectionViewCell* cell = collectionView->CellForIndexPath({0, r})) {
            cell->SetIsSelected(on);
            if (GameObject* accent = cell->Owner().Find("Selected")) {
                accent->SetActive(on);
            }
        }
    };
    // The old row is cleared before selectedRow_ is overwritten. Tapping the selected row again
    // turns it off and on, so it stays selected.
    show(selectedRow_, false);
    selectedRow_ = row;
    show(selectedRow_, true);
}

void CollectionPage::DidSelectRowAtIndexPath(UIKit::UICollectionView&, UIKit::UIIndexPath indexPath) {
    Select(indexPath.Row());
    const auto difficulty = kDifficulties[static_cast<std::size_t>(indexPath.Row()) % kDifficulties.size()];
    Say(fmt::format("{} ({}) tapped", StageName(indexPath.Row()), difficulty));
}

// Reports the button only; the selection does not move.
void CollectionPage::AccessoryButtonTappedForRowWith(UIKit::UICollectionView&, UIKit::UIIndexPath indexPath,
                                                     const std::string& identifier) {
    Say(fmt::format("{}: {} button tapped", StageName(indexPath.Row()), identifier));
}

void CollectionPage::Say(std::string message) {
    if (status != nullptr) {
        status->SetText(std::move(message));
    }
}

void CollectionPage::Update() {
    if (collectionView == nullptr || collectionView->ScrollRect() == nullptr) {
        return;
    }
    ScrollRect& scroll = *collectionView->ScrollRect();
    const float step = collectionView->Layouter().Step();
    if (scroll.content == nullptr || step <= 0.0f) {
        return;
    }
    // The rows with any part in the viewport.
    const float top = scroll.content->AnchoredPosition().y - static_cast<float>(collectionView->padding.top);
    const float height = scroll.ViewportRect()->Size().y;
    // With a step of 100, top at 230 and a height of 600, first is 2 and last is floor(829 / 100)
    // = 8, shown as "3 – 9". Above the first row top is negative and first stays 0.
    const int first = std::clamp(static_cast<int>(std::floor(std::max(0.0f, top) / step)), 0, kStageCount - 1);
    // One unit is taken off so that a row starting exactly at the viewport's bottom edge is not
    // counted.
    const int last = std::clamp(static_cast<int>(std::floor((top + height - 1.0f) / step)), first, kStageCount - 1);
    if (first != shownFirst_ || last != shownLast_) {
        shownFirst_ = first;
        shownLast_ = last;
        if (inView != nullptr) {
            inView->SetText(fmt::format("{} – {}", Grouped(first + 1), Grouped(last + 1)));
        }
        if (position != nullptr) {
            // The first visible row once the list is at its end. With 10000 stages and 7 in view
            // it is 9993, so a first row of 4996 reads "49% down". "Top" is tested first, so a
            // list that fits entirely says that.
            const int lastFirst = kStageCount - (last - first + 1);
            position->SetText(first == 0           ? std::string("Top")
                              : first >= lastFirst ? std::string("Bottom")
                                                   : fmt::format("{}% down", 100 * first / std::max(1, lastFirst)));
        }
    }
    // Shows how few cells serve the whole list; the text is rebuilt only when another has been
    // created.
    if (collectionView->CreatedCellCount() != shownCells_ && cellsMade != nullptr) {
        shownCells_ = collectionView->CreatedCellCount();
        cellsMade->SetText(fmt::format("{} for {} rows", shownCells_, Grouped(kStageCount)));
    }
}

void RegisterCollectionPageTypes(TypeRegistry& registry) {
    UIKit::RegisterUICollectionTypes(registry);
    registry.Register<CollectionPage>();
}

}  // namespace Velmora::Presentation
