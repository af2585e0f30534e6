#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class FrameScheduler;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

class NotificationView : public Platform::Reflected<NotificationView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "NotificationView";
    static void DescribeFields(Platform::FieldTable<NotificationView>& table);

    Platform::Text* text = nullptr;
};

// A short notice: one of its messages, gone by itself a second after it has appeared. No screen
// of the game shows it yet.
class NotificationViewController : public UIKit::UIViewController<NotificationView> {
public:
    static constexpr std::array<std::string_view, 3> Messages = {
        "ライフ30%回復\n& スコア60%UP Lv1", "ミスダメージ無効化 Lv2", "コンボ継続でライフ回復 Lv3"};
    static constexpr double ShownSeconds = 1.0;

    // `pick(n)` chooses a message index below n.
    NotificationViewController(Platform::FrameScheduler& scheduler, std::function<int(int)> pick);

    void ViewDidLoad() override;
    void ViewDidAppear() override;

private:
    Platform::FrameScheduler& scheduler_;
    std::function<int(int)> pick_;
    Foundation::Subscription dismissal_;
};

}  // namespace Velmora::Presentation
