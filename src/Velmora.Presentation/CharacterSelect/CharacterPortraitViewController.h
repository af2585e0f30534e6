/*
 * Declares the portrait screen as a view that only holds references to its parts and a controller
 * that fills them through a delegate. The controller is given just a variant id; name and picture
 * arrive when the view has loaded, and the back button goes straight to the delegate.
 */
#pragma once

#include <memory>

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectViewDelegate.h"

namespace Platform {
class Text;
}

namespace Velmora::Presentation {

class CharacterGraphic;

// A variant's picture at full size, with its name ("UI/CharacterSelect/CharacterPortraitView").
class CharacterPortraitView : public Platform::Reflected<CharacterPortraitView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "CharacterPortraitView";
    static void DescribeFields(Platform::FieldTable<CharacterPortraitView>& table);

    // These are exposed by name through DescribeFields() and not set by the controller, which
    // checks each for null before use.
    CharacterGraphic* characterGraphic = nullptr;
    Platform::Text* nameText = nullptr;
    Platform::Text* backText = nullptr;
};

class CharacterPortraitViewController : public UIKit::UIViewController<CharacterPortraitView> {
public:
    CharacterPortraitViewController(int displayVariantId,
                                    std::shared_ptr<ICharacterPortraitViewDelegate> characterPortraitViewDelegate);

    void LoadView() override;
    void ViewDidLoad() override;
    void OnBackButtonPressed() { characterPortraitViewDelegate->Return(); }

    int DisplayVariantId() const { return displayVariantId; }

private:
    CharacterPortraitViewModel viewModel;
    int displayVariantId;
    std::shared_ptr<ICharacterPortraitViewDelegate> characterPortraitViewDelegate;
};

}  // namespace Velmora::Presentation
