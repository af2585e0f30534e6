#pragma once

#include <string_view>

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// The licence list: a scrolling column of texts made from a hidden text template.
class LicenseView : public Platform::Reflected<LicenseView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "LicenseView";
    static void DescribeFields(Platform::FieldTable<LicenseView>& table);

    void ExecuteInitialize() override;
    // A copy of the text template, shown, under `content`.
    Platform::Text& CreateText();

    Platform::RectTransform* content = nullptr;
    Platform::Text* templete = nullptr;
};

// Every text resource under "Licenses", by name: "■ <name>", a blank line, then the text.
class LicenseViewController : public UIKit::UIViewController<LicenseView> {
public:
    static constexpr std::string_view LicenseFolder = "Licenses";
    // One picture per block of this many lines: a whole licence would be taller than a texture
    // may be.
    static constexpr int LinesPerText = 60;

    LicenseViewController();
    void ViewDidLoad() override;
    void OnClose() { Dismiss(true); }
};

}  // namespace Velmora::Presentation
