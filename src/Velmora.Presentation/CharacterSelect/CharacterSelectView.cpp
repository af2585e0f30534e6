/*
 * Arranges the screen's areas by setting their anchors from one of two fixed tables, chosen by
 * comparing the view's height with its width. ApplyLayout remembers the orientation it last
 * applied, so the repeated check from LateUpdate changes nothing until the view turns. Areas that
 * aren't assigned are skipped.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterSelectView.h"

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Velmora.Presentation/CharacterSelect/CharacterGraphic.h"
#include "Velmora.Presentation/CharacterSelect/CharacterRankStars.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectElement.h"

namespace Velmora::Presentation {

namespace {

// Anchors as fractions of the parent, from (0, 0) at the bottom left to (1, 1) at the top right.
struct Area {
    glm::vec2 min;
    glm::vec2 max;
};

// Below the header (its 84 units stay at the top in both layouts, as offsets of the areas).
struct Layout {
    Area picture, detail, elements, select;
};

// The picture takes 2% to 44% of the width at full height; details and elements share the column
// from 46% to 97%, with a gap between 0.465 and 0.48 of the height.
constexpr Layout kLandscape{{{0.02f, 0.0f}, {0.44f, 1.0f}},
                            {{0.46f, 0.48f}, {0.97f, 1.0f}},
                            {{0.46f, 0.125f}, {0.97f, 0.465f}},
                            {{0.62f, 0.0f}, {0.97f, 0.11f}}};
// Stacked from the bottom: select up to 0.07, elements 0.085 to 0.335, details 0.345 to 0.61,
// picture from 0.62 up.
constexpr Layout kPortrait{{{0.04f, 0.62f}, {0.96f, 1.0f}},
                           {{0.04f, 0.345f}, {0.96f, 0.61f}},
                           {{0.04f, 0.085f}, {0.96f, 0.335f}},
                           {{0.14f, 0.0f}, {0.86f, 0.07f}}};

// Changes the anchors alone, so whatever offsets the rect has carry over from one layout to the
// other.
void Place(Platform::Image* part, const Area& area) {
    if (part == nullptr) return;
    auto* rect = part->Owner().GetRectTransform();
    if (rect == nullptr) return;
    rect->SetAnchorMin(area.min);
    rect->SetAnchorMax(area.max);
}

}  // namespace

void CharacterSelectView::DescribeFields(Platform::FieldTable<CharacterSelectView>& table) {
    table.Field("elements", &CharacterSelectView::elements)
        .Field("characterGraphic", &CharacterSelectView::characterGraphic)
        .Field("potentialRankIcon", &CharacterSelectView::potentialRankIcon)
        .Field("hpRecoveryLabel", &CharacterSelectView::hpRecoveryLabel)
        .Field("characterNameText", &CharacterSelectView::characterNameText)
        .Field("characterDescriptionText", &CharacterSelectView::characterDescriptionText)
        .Field("lockText", &CharacterSelectView::lockText)
        .Field("selectButton", &CharacterSelectView::selectButton)
        .Field("backButton", &CharacterSelectView::backButton)
        .Field("characterPortraitButton", &CharacterSelectView::characterPortraitButton)
        .Field("achievementButton", &CharacterSelectView::achievementButton)
        .Field("localizedTexts", &CharacterSelectView::localizedTexts)
        .Field("localizedKeys", &CharacterSelectView::localizedKeys)
        .Field("pictureArea", &CharacterSelectView::pictureArea)
        .Field("detailArea", &CharacterSelectView::detailArea)
        .Field("elementArea", &CharacterSelectView::elementArea)
        .Field("selectArea", &CharacterSelectView::selectArea);
}

void CharacterSelectView::ApplyLayout() {
    auto* rect = Owner().GetRectTransform();
    // Leaves laidOut_ unset, so a later call tries again.
    if (rect == nullptr) return;
    const glm::vec2 size = rect->Size();
    // A square view counts as landscape.
    const bool portrait = size.y > size.x;
    // portrait_ starts false, so without laidOut_ a landscape view would look already arranged on
    // the first call.
    if (laidOut_ && portrait == portrait_) return;
    laidOut_ = true;
    portrait_ = portrait;
    const Layout& layout = portrait ? kPortrait : kLandscape;
    Place(pictureArea, layout.picture);
    Place(detailArea, layout.detail);
    Place(elementArea, layout.elements);
    Place(selectArea, layout.select);
}

void CharacterSelectView::LateUpdate() {
    ApplyLayout();
}

}  // namespace Velmora::Presentation
