/*
 * Connects the title view to its presenter: two named view actions are forwarded to
 * ITitleViewDelegate calls, and the version is written once the view has loaded.
 */
#include "Velmora.Presentation/Title/TitleViewController.h"

#include <fmt/format.h>

#include "Platform/Render/Text.h"

namespace Velmora::Presentation {

void TitleView::DescribeFields(Platform::FieldTable<TitleView>& table) {
    table.Field("versionText", &TitleView::versionText);
}

TitleViewController::TitleViewController(std::shared_ptr<ITitleViewDelegate> presenter)
    : presenter_(std::move(presenter)) {
    RegisterAction("OnStartButton", [this] { presenter_->OnStartTap(); });
    RegisterAction("OnLaunchQuillmoor", [this] { presenter_->OnLaunchQuillmoor(); });
}

void TitleViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    // A view without a version text is accepted and shows no version.
    if (TitleView* view = ActualView(); view != nullptr && view->versionText != nullptr)
        view->versionText->SetText(fmt::format("v{}", presenter_->GetAppVersion()));
}

}  // namespace Velmora::Presentation
