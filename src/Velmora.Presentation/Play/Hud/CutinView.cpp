/*
 * Picks the side a cut-in stands on from the skill's lane, then shows that placement and its art.
 * Placement and picture are set independently, so their order does not matter.
 */
#include "Velmora.Presentation/Play/Hud/CutinView.h"

#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

// CutinViewController appends this name to its template name, so changing a string here changes
// which template it asks for.
std::string_view CutinViewTypeName(CutinViewType type) {
    switch (type) {
        case CutinViewType::Right:
            return "Right";
        case CutinViewType::Left:
            return "Left";
        case CutinViewType::Center:
            return "Center";
    }
    // Reached only by a value outside the enum.
    return "Center";
}

// The outer ranges are open: a negative lane gives Left, and 4 or anything above gives Right.
CutinViewType CutinViewTypeForLane(int lane) {
    if (lane <= 1) return CutinViewType::Left;
    if (lane <= 3) return CutinViewType::Center;
    return CutinViewType::Right;
}

void CharacterCutinGraphic::DescribeFields(Platform::FieldTable<CharacterCutinGraphic>& t) {
    t.Field("left", &CharacterCutinGraphic::left);
    t.Field("right", &CharacterCutinGraphic::right);
    t.Field("center", &CharacterCutinGraphic::center);
    t.Field("pictures", &CharacterCutinGraphic::pictures);
}

// Switches all three placements each time, so the one shown before goes off; one left unset is
// skipped.
void CharacterCutinGraphic::Apply(CutinViewType type) {
    if (left != nullptr) left->SetActive(type == CutinViewType::Left);
    if (right != nullptr) right->SetActive(type == CutinViewType::Right);
    if (center != nullptr) center->SetActive(type == CutinViewType::Center);
}

void CharacterCutinGraphic::SetPicture(const std::string& path) {
    // Without art the frame stays empty rather than showing a blank card.
    for (Platform::Image* picture : pictures) {
        if (picture == nullptr) continue;
        picture->SetSprite(path);
        picture->Owner().SetActive(!path.empty());
    }
}

void CutinView::DescribeFields(Platform::FieldTable<CutinView>& t) {
    t.Field("contentContainer", &CutinView::contentContainer);
    t.Field("graphic", &CutinView::graphic);
}

}  // namespace Velmora::Presentation
