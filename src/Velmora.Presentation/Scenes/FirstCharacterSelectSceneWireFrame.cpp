/*
 * Runs the first-run character select flow on one stack controller, created by ShowRoot and kept
 * until Dispose. Setup has to come first, because ShowRoot does nothing without a canvas and takes
 * the root screen from the factories stored there. Portrait pushes, the tutorial alert and the
 * back key all act on that stack and do nothing while it is absent.
 */
#include "Velmora.Presentation/Scenes/FirstCharacterSelectSceneWireFrame.h"

#include "UIKit/Alert/UIAlertController.h"
#include "UIKit/StackViewController.h"
#include "UIKit/UICanvas.h"
#include "Velmora.Presentation/Assets/Loc.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectScreens.h"

namespace Velmora::Presentation {

FirstCharacterSelectSceneWireFrame::~FirstCharacterSelectSceneWireFrame() = default;

void FirstCharacterSelectSceneWireFrame::Setup(UIKit::UICanvas& canvas,
                                               IFirstCharacterSelectSequenceDelegate& sequenceDelegate,
                                               Screens screens) {
    this->canvas = &canvas;
    this->sequenceDelegate = &sequenceDelegate;
    screens_ = std::move(screens);
}

void FirstCharacterSelectSceneWireFrame::ShowRoot() {
    // A repeated call while the stack exists is ignored, so the root screen and the back-key
    // controller are not built twice.
    if (canvas == nullptr || stackViewController) return;
    AddCharacterSelectViews();
    stackViewController = std::make_shared<UIKit::StackViewController>();
    stackViewController->SetTemplateName("CharacterSelectStackView");
    stackViewController->Init(screens_.characterSelect());
    canvas->RootViewController()->Show(stackViewController, true);
    // This object fills both the exit and the tap-sound role; the stack is passed as a raw
    // pointer.
    contextController = std::make_unique<UIKit::StackedContextController>(*this, *this, stackViewController.get());
}

void FirstCharacterSelectSceneWireFrame::Back() {
    if (contextController) contextController->Backward();
}

void FirstCharacterSelectSceneWireFrame::OnCharacterSelectCompleted() {
    if (sequenceDelegate != nullptr) sequenceDelegate->OnSequenceComplete();
}

void FirstCharacterSelectSceneWireFrame::ShowCharacterPortrait(int mstCharVariantId) {
    if (stackViewController) stackViewController->Push(screens_.characterPortrait(mstCharVariantId), true);
}

void FirstCharacterSelectSceneWireFrame::ShowCharacterSelectTutorial() {
    if (!stackViewController) return;
    se->PlaySE(SystemCue::VozorIziz);
    AddCharacterSelectViews();
    auto alert =
        UIKit::UIAlertController::WithTitleAndMessage("", Loc::Get("character_tutorial_message"), "VozorizizAlertView");
    alert->AddAction({Loc::Get("common_ok"), UIKit::UIAlertActionStyle::Default});
    stackViewController->PresentModally(alert, true);
}

void FirstCharacterSelectSceneWireFrame::Dispose() {
    // Goes before the stack, since it was built on a raw pointer to it.
    contextController.reset();
    stackViewController.reset();
    // Empties both factories and drops whatever they captured, so Setup must run again before
    // another ShowRoot.
    screens_ = {};
}

}  // namespace Velmora::Presentation
