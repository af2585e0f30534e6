#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class Text;
}

namespace Velmora::Presentation {

// The title screen, placed in the title scene; its controller adopts it.
class TitleView : public Platform::Reflected<TitleView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "TitleView";
    static void DescribeFields(Platform::FieldTable<TitleView>& table);

    Platform::Text* versionText = nullptr;
};

class ITitleViewDelegate {
public:
    virtual ~ITitleViewDelegate() = default;
    virtual std::string GetAppVersion() const = 0;
    virtual void OnStartTap() = 0;
    virtual void OnLaunchQuillmoor() = 0;
};

// Shows the version ("v0.1.0") and hands the start button and the sister-game banner to the
// presenter.
class TitleViewController : public UIKit::UIViewController<TitleView> {
public:
    explicit TitleViewController(std::shared_ptr<ITitleViewDelegate> presenter);
    void ViewDidLoad() override;

private:
    std::shared_ptr<ITitleViewDelegate> presenter_;
};

}  // namespace Velmora::Presentation
