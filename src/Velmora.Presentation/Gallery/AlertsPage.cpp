/*
 * Runs a demonstration page whose buttons open alerts, start a timed busy indicator and change a
 * few controls, each reporting to a status text. The installer supplies the missing services and
 * the back key first; Start then binds the buttons and sets the opening state. Update picks the
 * layout from the page's proportions, centres it and counts the busy time down. Layout and
 * CentreVertically share shift_ and portrait_: the one places the panels with them, the other
 * recomputes the shift and asks for a new layout when it differs.
 */
#include "Velmora.Presentation/Gallery/AlertsPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Platform/Animation/AnimationTime.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Render/CanvasScaler.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/Alert/UIAlertController.h"
#include "UIKit/Animation/UIAnimation.h"
#include "UIKit/Controls/UIActivityIndicatorView.h"
#include "UIKit/Controls/UISelectableImage.h"
#include "UIKit/Controls/UITitledButton.h"
#include "UIKit/TemplateAssetSource.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

using Platform::RectTransform;
using UIKit::UIAlertAction;
using UIKit::UIAlertActionStyle;
using UIKit::UIAlertController;

namespace {
// Y grows upwards, so blocks further down the page have more negative positions.
struct Block {
    glm::vec2 position;  // of the top centre, from the top centre of the page
    glm::vec2 size;
};

// Landscape: three panels in a row over a band. Portrait: two panels side by side, the third
// under them, then the band. Both fit their reference size, which the scaler keeps on screen.
constexpr Block kLandscape[] = {
    {{-418, -120}, {380, 420}}, {{0, -120}, {380, 420}}, {{418, -120}, {380, 420}}, {{0, -556}, {1216, 132}}};
// Both tables keep the order alerts, busy, controls, band, because Layout picks blocks by index.
// Blocks are 16 apart vertically: the upper panels end at -120 - 420 = -540 and the next block
// starts at -556.
constexpr Block kPortrait[] = {
    {{-168, -120}, {320, 420}}, {{168, -120}, {320, 420}}, {{0, -556}, {656, 420}}, {{0, -992}, {656, 132}}};

// From the top of the first panel to the bottom of the band.
constexpr float kLandscapeHeight = 568.0F;
// The band ends at -992 - 132 = -1124 and the first panel starts at -120, which leaves 1004.
// Change this together with the table, or the centring drifts.
constexpr float kPortraitHeight = 1004.0F;
constexpr float kHeader = 96.0F;

// Anchors and pivot all sit at the top centre, so the block's position and size can be used as
// they are. A positive shift moves the block down.
void Place(RectTransform* rect, const Block& block, float shift) {
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchorMin({0.5F, 1.0F});
    rect->SetAnchorMax({0.5F, 1.0F});
    rect->SetPivot({0.5F, 1.0F});
    rect->SetAnchoredPosition(block.position - glm::vec2{0.0F, shift});
    rect->SetSizeDelta(block.size);
}
}  // namespace

void AlertsPage::DescribeFields(Platform::FieldTable<AlertsPage>& table) {
    table.Field("status", &AlertsPage::status)
        .Field("busy", &AlertsPage::busy)
        .Field("busyStatus", &AlertsPage::busyStatus)
        .Field("lockedButton", &AlertsPage::lockedButton)
        .Field("controlsStatus", &AlertsPage::controlsStatus)
        .Field("difficulties", &AlertsPage::difficulties)
        .Field("stars", &AlertsPage::stars)
        .Field("scaler", &AlertsPage::scaler)
        .Field("alertsPanel", &AlertsPage::alertsPanel)
        .Field("busyPanel", &AlertsPage::busyPanel)
        .Field("controlsPanel", &AlertsPage::controlsPanel)
        .Field("band", &AlertsPage::band)
        .Field("runner", &AlertsPage::runner);
}

// Fills in only what is absent and records what it added, so that OnDestroy takes back nothing the
// application installed itself.
void AlertsPage::InstallMissing(Platform::TemplateLoader& templates, Platform::LocalizationTable& texts) {
    if (UIKit::UIContext::Main().AssetSource() == nullptr) {
        assetSource_ = std::make_unique<UIKit::TemplateAssetSource>(templates);
        UIKit::UIContext::Main().Install(*assetSource_);
    }
    if (LocalizeHelper::Table() == nullptr) {
        // A language that is already set is kept; only an empty one takes the current text
        // language.
        if (texts.Language().empty()) {
            texts.SetLanguage(Platform::Text::CurrentLanguage());
        }
        LocalizeHelper::Install(texts);
        installedTexts_ = true;
    }
}

void AlertsPage::OnDestroy() {
    // The context is reset only while it still uses this page's source, so one installed later
    // survives. This happens before assetSource_ is destroyed, while the context still refers to
    // it.
    if (assetSource_ && UIKit::UIContext::Main().AssetSource() == assetSource_.get()) {
        UIKit::UIContext::Main().Reset();
    }
    if (installedTexts_) {
        LocalizeHelper::Reset();
    }
}

// The page holds its alert weakly, so one that has been freed simply reads as none open. An alert
// whose view is not loaded, or that is already closing, is not dismissed again.
void AlertsPage::ListenTo(Platform::Keyboard& keyboard) {
    Subscriptions() += keyboard.BackPressed().Subscribe([this](const Foundation::Unit&) {
        // What a menu's back key does with a modal: it closes, and no answer is given.
        if (auto alert = openAlert_.lock(); alert && alert->IsViewLoaded() && !alert->IsBeingDismissed()) {
            alert->Dismiss(true);
            Say(status, "Back pressed: the alert closed without an answer");
        } else {
            Say(status, "Back pressed: a screen would close here");
        }
    });
}

void AlertsPage::Say(Platform::Text* text, std::string message) {
    if (text != nullptr) {
        text->SetText(std::move(message));
    }
}

void AlertsPage::Start() {
    actions_.Add("OnOneButton", [this] { ShowOneButtonAlert(); })
        .Add("OnConfirm", [this] { ShowConfirmAlert(); })
        .Add("OnDestructive", [this] { ShowDestructiveAlert(); })
        .Add("OnBusy", [this] { ShowBusy(); })
        .Add("OnPrimary", [this] { Say(controlsStatus, "Play pressed"); })
        .Add("OnToggleLock", [this] { ToggleLock(); })
        .Add("OnNormal", [this] { SelectDifficulty(0); })
        .Add("OnWizard", [this] { SelectDifficulty(1); })
        .Add("OnUltimate", [this] { SelectDifficulty(2); })
        .Add("OnStar1", [this] { SelectStars(1); })
        .Add("OnStar2", [this] { SelectStars(2); })
        .Add("OnStar3", [this] { SelectStars(3); });
    Subscriptions() += actions_.Bind(Owner());
    // The stars are bound by object path, each paired with an action name that must match one
    // added above.
    Subscriptions() += actions_.Bind(Owner(), {{"SafeArea/Controls/Stars/Star1", "OnStar1"},
                                               {"SafeArea/Controls/Stars/Star2", "OnStar2"},
                                               {"SafeArea/Controls/Stars/Star3", "OnStar3"}});
    // The untouched clip is kept before the first layout, which stretches a copy of it.
    if (runner != nullptr) {
        runnerClip_ = runner->animationClip;
    }
    // Woken here rather than with the scene, once the installer has given the page its views.
    if (busy != nullptr) {
        busy->Owner().SetActive(true);
    }
    // Both calls write controlsStatus, so the page opens with the star text, "Rank: 2 of 3 stars".
    SelectDifficulty(1);
    SelectStars(2);
    // Lays the page out now instead of waiting for the next frame's update.
    Update();
}

void AlertsPage::Update() {
    if (const RectTransform* page = Owner().GetRectTransform()) {
        const glm::vec2 size = page->Size();
        // A square page counts as landscape. The laidOut_ flag forces the first layout even when
        // the orientation equals the initial value of portrait_.
        const bool portrait = size.y > size.x;
        if (!laidOut_ || portrait != portrait_) {
            Layout(portrait);
        }
        // Runs on every update, since the height can change without the orientation changing.
        CentreVertically();
    }
    if (busyLeft_ > 0.0F) {
        // Unscaled time keeps the countdown independent of the game's time scale. Reaching zero
        // stops the indicator once, because the outer test then fails until ShowBusy runs again.
        busyLeft_ -= Platform::AnimationTime::DeltaTime(Platform::TimeMode::Unscaled);
        if (busyLeft_ <= 0.0F) {
            busyLeft_ = 0.0F;
            if (busy != nullptr && busy->Content() != nullptr) {
                busy->Content()->StopAnimating();
            }
            Say(busyStatus, "Done");
        }
    }
}

// Called for a new orientation and also for a new shift alone. It records the orientation first,
// so Update does not ask for the same layout again.
void AlertsPage::Layout(bool portrait) {
    portrait_ = portrait;
    laidOut_ = true;
    // Expand keeps the whole reference size on screen in either orientation.
    if (scaler != nullptr) {
        scaler->screenMatchMode = Platform::ScreenMatchMode::Expand;
        scaler->referenceResolution = portrait ? glm::vec2{720.0F, 1280.0F} : glm::vec2{1280.0F, 720.0F};
        Platform::UIVersion::Bump();
    }
    const auto& blocks = portrait ? kPortrait : kLandscape;
    Place(alertsPanel, blocks[0], shift_);
    Place(busyPanel, blocks[1], shift_);
    Place(controlsPanel, blocks[2], shift_);
    Place(band, blocks[3], shift_);
    if (runner != nullptr) {
        // Starts from the kept clip, not the one playing, so repeated layouts do not multiply the
        // stretch.
        Platform::AnimationClip clip = runnerClip_;
        // The factor is 1 in landscape and 656 / 1216, about 0.54, in portrait, so a key at x =
        // 500 moves to about 270. Key times are left alone.
        const float stretch = blocks[3].size.x / kLandscape[3].size.x;
        for (Platform::ClipCurve& curve : clip.curves) {
            if (curve.property == Platform::ClipProperty::AnchoredX) {
                std::vector<Platform::Keyframe> keys = curve.curve.Keys();
                for (Platform::Keyframe& key : keys) {
                    key.value *= stretch;
                }
                // The curve is rebuilt from the scaled keys with its wrap modes carried over, so
                // the runner behaves the same past either end.
                curve.curve = Platform::AnimationCurve(std::move(keys), curve.curve.PreWrap(), curve.curve.PostWrap());
            }
        }
        runner->SetAnimationClip(std::move(clip));
        runner->Play();
    }
}

void AlertsPage::Present(const std::shared_ptr<UIAlertController>& alert) {
    // Only an alert that was really presented is remembered; after a failure the back key still
    // refers to the earlier one.
    if (alert->Present()) {
        openAlert_ = alert;
    }
}

void AlertsPage::CentreVertically() {
    // The height is measured on the panels' parent. Without an alerts panel or a parent there is
    // nothing to measure, and the shift stays.
    const RectTransform* area = alertsPanel != nullptr && alertsPanel->Owner().Parent() != nullptr
                                    ? alertsPanel->Owner().Parent()->GetRectTransform()
                                    : nullptr;
    if (area == nullptr) {
        return;
    }
    // A screen taller than the layout (4:3, a long phone) shares the spare height above and below.
    const float content = portrait_ ? kPortraitHeight : kLandscapeHeight;
    // In landscape, a height of 960 leaves 960 - 96 - 568 - 48 = 248, so the shift is 124.
    const float spare = area->Size().y - kHeader - content - 48.0F;
    // Never negative, so a short area does not push the panels up into the header; rounded down to
    // keep whole units.
    const float shift = std::max(0.0F, std::floor(spare * 0.5F));
    if (shift != shift_) {
        shift_ = shift;
        // Layout does not call back here, so this cannot recurse.
        Layout(portrait_);
    }
}

// Texts are looked up at each press, so a language change shows in the next alert.
void AlertsPage::ShowOneButtonAlert() {
    auto alert = UIAlertController::WithTitleAndMessage(LocalizeHelper::Get("gallery_alerts_notice_title"),
                                                        LocalizeHelper::Get("gallery_alerts_notice_body"));
    alert->AddAction({LocalizeHelper::Get("common_ok"), UIAlertActionStyle::Default,
                      [this](const UIAlertAction&) { Say(status, "OK pressed"); }});
    Present(alert);
}

void AlertsPage::ShowConfirmAlert() {
    auto alert = UIAlertController::WithTitleAndMessage(LocalizeHelper::Get("gallery_alerts_confirm_title"),
                                                        LocalizeHelper::Get("gallery_alerts_confirm_body"));
    alert->AddAction({LocalizeHelper::Get("common_cancel"), UIAlertActionStyle::Cancel,
                      [this](const UIAlertAction&) { Say(status, "Cancelled"); }});
    alert->AddAction({LocalizeHelper::Get("common_ok"), UIAlertActionStyle::Default,
                      [this](const UIAlertAction&) { Say(status, "OK pressed: the stage would start"); }});
    Present(alert);
}

// The destructive choice differs in its style and label; its handler only writes the status text.
void AlertsPage::ShowDestructiveAlert() {
    auto alert = UIAlertController::WithTitleAndMessage(LocalizeHelper::Get("gallery_alerts_delete_title"),
                                                        LocalizeHelper::Get("gallery_alerts_delete_body"));
    alert->AddAction({LocalizeHelper::Get("common_cancel"), UIAlertActionStyle::Cancel,
                      [this](const UIAlertAction&) { Say(status, "Kept the save data"); }});
    alert->AddAction({LocalizeHelper::Get("gallery_alerts_delete_button"), UIAlertActionStyle::Destructive,
                      [this](const UIAlertAction&) { Say(status, "Deleted (nothing is, in the gallery)"); }});
    Present(alert);
}

// Pressing again while busy restarts the full time: a second press after 1.5 seconds ends the wait
// 3.5 seconds after the first.
void AlertsPage::ShowBusy() {
    if (busy == nullptr || busy->Content() == nullptr) {
        return;
    }
    busy->Content()->StartAnimating();
    busyLeft_ = BusySeconds;
    Say(busyStatus, "Loading...");
}

void AlertsPage::ToggleLock() {
    if (lockedButton == nullptr) {
        return;
    }
    lockedButton->SetInteractable(!lockedButton->Interactable());
    // Read back after the flip, so the text names the new state.
    Say(controlsStatus, lockedButton->Interactable() ? "Unlocked" : "Locked: title and icon dimmed");
}

// Exactly one image is selected for a valid index. An index past the images clears them all, and
// one past the names leaves the text unchanged.
void AlertsPage::SelectDifficulty(std::size_t index) {
    static constexpr const char* kNames[] = {"Normal", "Wizard", "Ultimate"};
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        difficulties[i]->SetIsSelected(i == index);
    }
    if (index < std::size(kNames)) {
        Say(controlsStatus, fmt::format("Difficulty: {}", kNames[index]));
    }
}

// Stars fill from the left: a count of 2 selects indices 0 and 1 and clears the third.
void AlertsPage::SelectStars(std::size_t count) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->SetIsSelected(i < count);
    }
    Say(controlsStatus, fmt::format("Rank: {} of 3 stars", count));
}

void RegisterAlertsPageTypes(Platform::TypeRegistry& registry) {
    UIKit::RegisterUIKitTypes(registry);
    registry.Register<AlertsPage>();
}

// Only components on root objects are found, so the page must sit on one. It has to run before the
// page's Start, which wakes the busy view that needs the asset source.
void InstallAlertsPage(Platform::SceneContext& context, Platform::Keyboard& keyboard) {
    auto templates = context.container.Resolve<Platform::TemplateLoader>();
    auto texts = context.container.Resolve<Platform::LocalizationTable>();
    for (Platform::GameObject* root : context.scene.RootObjects()) {
        if (auto* page = root->GetComponent<AlertsPage>()) {
            page->InstallMissing(*templates, *texts);
            page->ListenTo(keyboard);
        }
    }
}

}  // namespace Velmora::Presentation
