#pragma once

#include <vector>

#include "UIKit/UIView.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace UIKit {
class UIViewContext;
}

namespace Velmora::Presentation {

// The key binding panel ("UI/Preferences/KeyBindingsView"), presented over the preferences:
// one button per slot (presses of lanes 1 to 6, then their flicks), a message line, the game
// controller's layout.
class KeyBindingsView : public Platform::Reflected<KeyBindingsView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "KeyBindingsView";
    static void DescribeFields(Platform::FieldTable<KeyBindingsView>& table);

    std::vector<Platform::Text*> slotTexts;
    std::vector<Platform::Image*> slotBacks;
    Platform::Text* messageText = nullptr;
    Platform::Text* controllerText = nullptr;
    UIKit::UIViewContext* context = nullptr;
};

}  // namespace Velmora::Presentation
