#pragma once

#include <vector>

#include "UIKit/UIView.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

class CharacterGraphic;
class CharacterRankStars;
class CharacterSelectElement;

// The character select screen ("UI/CharacterSelect/CharacterSelectView"): the chosen
// variant's picture, its details, and one element per character. Wider than tall, the
// picture stands left of the details; taller than wide, above them.
class CharacterSelectView : public Platform::Reflected<CharacterSelectView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "CharacterSelectView";
    static void DescribeFields(Platform::FieldTable<CharacterSelectView>& table);

    std::vector<CharacterSelectElement*> elements;
    CharacterGraphic* characterGraphic = nullptr;
    CharacterRankStars* potentialRankIcon = nullptr;
    Platform::Text* hpRecoveryLabel = nullptr;
    Platform::Text* characterNameText = nullptr;
    Platform::Text* characterDescriptionText = nullptr;
    Platform::Text* lockText = nullptr;
    Platform::Button* selectButton = nullptr;
    Platform::Button* backButton = nullptr;
    Platform::Button* characterPortraitButton = nullptr;
    Platform::Button* achievementButton = nullptr;

    // Texts the screen fills from the language's table once, key by key.
    std::vector<Platform::Text*> localizedTexts;
    std::vector<std::string> localizedKeys;

    // The three areas the orientation arranges.
    Platform::Image* pictureArea = nullptr;
    Platform::Image* detailArea = nullptr;
    Platform::Image* elementArea = nullptr;
    Platform::Image* selectArea = nullptr;

    void ApplyLayout();
    bool IsPortraitLayout() const { return portrait_; }

protected:
    void LateUpdate() override;

private:
    bool portrait_ = false;
    bool laidOut_ = false;
};

}  // namespace Velmora::Presentation
