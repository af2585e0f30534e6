/*
 * Connects a page of sample controls to text and gauges that show what each one did. Start
 * subscribes to the buttons, toggles, slider and list that are set, and a control left null is
 * skipped. Most handlers end in Say, which replaces the single status line, so only the latest
 * message is visible. The slider and the list write to labels of their own instead. The file also
 * registers the component types that the gallery's scenes use.
 */
#include "Velmora.Presentation/Gallery/GalleryController.h"

#include "UIKit/UIKitTypes.h"
#include "Velmora.Presentation/Gallery/AlertsPage.h"
#include "Velmora.Presentation/Gallery/CollectionPage.h"
#include "Velmora.Presentation/Gallery/PresentationPage.h"

#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "Platform/Video/VideoPlayer.h"
#include "Velmora.Presentation/Gallery/Gallery3DController.h"
#include "Velmora.Presentation/Gallery/GalleryPageBar.h"
#include "Velmora.Presentation/Gallery/GalleryTapArea.h"
#include "Velmora.Presentation/Gallery/HighwayDemo.h"

#include <fmt/format.h>

#include <cmath>

namespace Velmora::Presentation {

using namespace Platform;

void GalleryController::DescribeFields(FieldTable<GalleryController>& t) {
    t.Field("status", &GalleryController::status);
    t.Field("speedSlider", &GalleryController::speedSlider);
    t.Field("speedValue", &GalleryController::speedValue);
    t.Field("gauge", &GalleryController::gauge);
    t.Field("meter", &GalleryController::meter);
    t.Field("ring", &GalleryController::ring);
    t.Field("ringValue", &GalleryController::ringValue);
    t.Field("tapSound", &GalleryController::tapSound);
    t.Field("cutIn", &GalleryController::cutIn);
    t.Field("stageList", &GalleryController::stageList);
    t.Field("stageRows", &GalleryController::stageRows);
    t.Field("listPosition", &GalleryController::listPosition);
}

void GalleryController::Say(std::string message) {
    if (status != nullptr) status->SetText(std::move(message));
}

// The label shows the slider's own value, while the three images and the percentage use its
// normalised position. A position of 0.456 fills the images to 0.456 and reads 46%. Without a
// slider the position counts as 0.
void GalleryController::ShowSpeed(float value) {
    if (speedValue != nullptr) speedValue->SetText(fmt::format("{:.1f}", value));
    float t = speedSlider != nullptr ? speedSlider->NormalizedValue() : 0.0f;
    for (Image* image : {gauge, meter, ring}) {
        if (image != nullptr) image->SetFillAmount(t);
    }
    if (ringValue != nullptr) ringValue->SetText(fmt::format("{}%", static_cast<int>(std::lround(t * 100))));
}

void GalleryController::Start() {
    // The counter goes up before it is printed, so the first press reads 1.
    actions_.Add("OnPlay", [this] { Say(fmt::format("Play pressed ({})", ++plays_)); }).Add("OnOptions", [this] {
        Say("Options pressed");
    });
    Subscriptions() += actions_.Bind(Owner());

    // Handlers capture this helper by copy because they outlive Start, where it is a local.
    auto onOff = [](bool on) { return on ? "on" : "off"; };
    if (tapSound != nullptr) {
        Subscriptions() += tapSound->ValueChanged().Subscribe(
            [this, onOff](const bool& on) { Say(fmt::format("Tap sound: {}", onOff(on))); });
    }
    if (cutIn != nullptr) {
        Subscriptions() += cutIn->ValueChanged().Subscribe(
            [this, onOff](const bool& on) { Say(fmt::format("Character cut-ins: {}", onOff(on))); });
    }
    if (speedSlider != nullptr) {
        Subscriptions() += speedSlider->ValueChanged().Subscribe([this](const float& v) { ShowSpeed(v); });
        // The subscription reports later changes only, so the labels and gauges get their first
        // values here.
        ShowSpeed(speedSlider->Value());
    }
    if (stageRows != nullptr) {
        static constexpr const char* kDifficulties[] = {"Normal", "Wizard", "Ultimate"};
        for (std::size_t i = 0; i < stageRows->ChildCount(); ++i) {
            GameObject& row = stageRows->Child(i);
            std::string name = fmt::format("Stage {}", i + 1);
            // The difficulties repeat every three rows: Stage 1 and Stage 4 are Normal, Stage 5 is
            // Wizard.
            const char* difficulty = kDifficulties[i % 3];
            if (GameObject* label = row.Find("Label")) {
                if (auto* text = label->GetComponent<Text>()) text->SetText(name);
            }
            if (GameObject* level = row.Find("Difficulty")) {
                if (auto* text = level->GetComponent<Text>()) text->SetText(difficulty);
            }
            if (auto* button = row.GetComponent<Button>()) {
                // The name is captured by value, since the local string is gone after this pass of
                // the loop. The difficulty is a pointer to a string literal, which lasts as long
                // as the program.
                Subscriptions() += button->OnClick().Subscribe([this, name, difficulty](const Foundation::Unit&) {
                    Say(fmt::format("{} ({}) selected", name, difficulty));
                });
            }
        }
    }
    if (stageList != nullptr && listPosition != nullptr) {
        // The vertical position runs from 1 at the top to 0 at the bottom, so it is turned round
        // for display: 0.75 reads 25%. The small margins at both ends let a list that stops just
        // short of an end still read Top or Bottom.
        Subscriptions() += stageList->ValueChanged().Subscribe([this](const glm::vec2& p) {
            listPosition->SetText(p.y >= 0.999f   ? std::string("Top")
                                  : p.y <= 0.001f ? std::string("Bottom")
                                                  : fmt::format("{}%", static_cast<int>(std::lround((1 - p.y) * 100))));
        });
    }
}

// Kept apart from Start because the keyboard is handed in from outside; without this call the page
// ignores the back key.
void GalleryController::ListenTo(Keyboard& keyboard) {
    Subscriptions() += keyboard.BackPressed().Subscribe(
        [this](const Foundation::Unit&) { Say("Back pressed: a screen would close here"); });
}

// A new page component has to be added here, directly or through its page's own register function,
// for scenes that use it to load.
void RegisterGalleryTypes(TypeRegistry& registry) {
    // The pages show a film as well as controls.
    RegisterVideoTypes(registry);
    registry.Register<GalleryController>();
    registry.Register<GalleryPageBar>();
    registry.Register<GalleryTapArea>();
    registry.Register<HighwayDemo>();
    registry.Register<Gallery3DController>();
    // Every page's own types, so that any page's scene loads wherever the gallery's types are.
    UIKit::RegisterUIKitTypes(registry);
    RegisterCollectionPageTypes(registry);
    RegisterPresentationPageTypes(registry);
    RegisterAlertsPageTypes(registry);
}

}  // namespace Velmora::Presentation
