#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/ActionMap.h"

namespace Platform {
class CanvasScaler;
class Keyboard;
class RectTransform;
class Text;
class LocalizationTable;
class TemplateLoader;
class TypeRegistry;
struct SceneContext;
}  // namespace Platform

namespace UIKit {
class UIActivityIndicatorContainerView;
class UIAlertController;
class UIAnimation;
class UISelectableImage;
class UITitledButton;
class TemplateAssetSource;
}  // namespace UIKit

namespace Velmora::Presentation {

// The gallery page of alerts and controls (scene "GalleryAlerts"): a button per alert style
// (one button; OK and Cancel; a destructive choice), the busy indicator for two seconds,
// titled buttons that dim when locked, selectable images, and a clip played by UIAnimation.
// In a portrait window its panels are laid out in a column instead of a row.
class AlertsPage : public Platform::Reflected<AlertsPage, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "AlertsPage";
    static constexpr float BusySeconds = 2.0F;
    static void DescribeFields(Platform::FieldTable<AlertsPage>& table);

    void ListenTo(Platform::Keyboard& keyboard);
    // What the page needs when the application has not installed it yet: an asset source for
    // the UI context (views from the templates) and the localised texts. Given back when the
    // page goes.
    void InstallMissing(Platform::TemplateLoader& templates, Platform::LocalizationTable& texts);

    void ShowOneButtonAlert();
    void ShowConfirmAlert();
    void ShowDestructiveAlert();
    void ShowBusy();
    bool IsPortrait() const { return portrait_; }

    Platform::Text* status = nullptr;
    UIKit::UIActivityIndicatorContainerView* busy = nullptr;
    Platform::Text* busyStatus = nullptr;
    UIKit::UITitledButton* lockedButton = nullptr;
    Platform::Text* controlsStatus = nullptr;
    std::vector<UIKit::UISelectableImage*> difficulties;
    std::vector<UIKit::UISelectableImage*> stars;
    Platform::CanvasScaler* scaler = nullptr;
    Platform::RectTransform* alertsPanel = nullptr;
    Platform::RectTransform* busyPanel = nullptr;
    Platform::RectTransform* controlsPanel = nullptr;
    Platform::RectTransform* band = nullptr;
    // Runs along the band's lane; its clip is written for the landscape band and stretched
    // to the band it is in.
    UIKit::UIAnimation* runner = nullptr;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Say(Platform::Text* text, std::string message);
    void Layout(bool portrait);
    void CentreVertically();
    void SelectDifficulty(std::size_t index);
    void SelectStars(std::size_t count);
    void ToggleLock();
    void Present(const std::shared_ptr<UIKit::UIAlertController>& alert);

    bool portrait_ = false;
    bool laidOut_ = false;
    float shift_ = 0.0F;
    float busyLeft_ = 0.0F;
    std::unique_ptr<UIKit::TemplateAssetSource> assetSource_;
    bool installedTexts_ = false;
    Platform::AnimationClip runnerClip_;
    std::weak_ptr<UIKit::UIAlertController> openAlert_;
    Platform::ActionMap actions_;
};

// Registers the page and the UI framework's types it is made of.
void RegisterAlertsPageTypes(Platform::TypeRegistry& registry);

// The page's composition root: the alerts need the UI context's asset source and the
// localised texts; a page started on its own installs them from the application scope.
void InstallAlertsPage(Platform::SceneContext& context, Platform::Keyboard& keyboard);

}  // namespace Velmora::Presentation
