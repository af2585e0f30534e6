#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/Component.h"
#include "UIKit/UIView.h"

namespace Platform {
class Image;
}

namespace Velmora::Presentation {

enum class CutinViewType : std::int32_t { Right = 0, Left = 1, Center = 2 };

std::string_view CutinViewTypeName(CutinViewType type);
// Lanes 0 and 1 to Left, 2 and 3 to Center, 4 and 5 to Right: the cut-in stands beside the
// lanes of the skill note, never over the notes still coming.
CutinViewType CutinViewTypeForLane(int lane);

// The three placements of a character's cut-in, each with the pictures that show the
// character's cut-in art.
class CharacterCutinGraphic : public Platform::Reflected<CharacterCutinGraphic, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "CharacterCutinGraphic";
    static void DescribeFields(Platform::FieldTable<CharacterCutinGraphic>& table);

    void Apply(CutinViewType type);
    void SetPicture(const std::string& path);

    Platform::GameObject* left = nullptr;
    Platform::GameObject* right = nullptr;
    Platform::GameObject* center = nullptr;
    std::vector<Platform::Image*> pictures;
};

class CutinView : public Platform::Reflected<CutinView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "CutinView";
    static void DescribeFields(Platform::FieldTable<CutinView>& table);

    Platform::GameObject* contentContainer = nullptr;
    CharacterCutinGraphic* graphic = nullptr;
};

}  // namespace Velmora::Presentation
