#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "UIKit/UIPageView.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class Button;
}

namespace Velmora::Presentation {

class TutorialPageView : public Platform::Reflected<TutorialPageView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "TutorialPageView";

    // A copy of the scene-object template at `path` (from the asset source), under this page.
    void LoadContents(const std::string& path);
};

// One page; its contents are "Tutorials/TutorialContent00N" for index N - 1.
class TutorialPageViewController : public UIKit::UIViewController<TutorialPageView> {
public:
    explicit TutorialPageViewController(int index) : index_(index) {}
    void ViewDidLoad() override;
    int Index() const { return index_; }
    static std::string ContentPath(int index);

private:
    int index_;
};

class TutorialView : public Platform::Reflected<TutorialView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "TutorialView";
    static void DescribeFields(Platform::FieldTable<TutorialView>& table);

    UIKit::UIPageView* pageView = nullptr;
    Platform::Button* prevButton = nullptr;
    Platform::Button* nextButton = nullptr;
};

class ITutorialViewDelegate {
public:
    virtual ~ITutorialViewDelegate() = default;
    virtual void OnTutorialEnd() = 0;
};

// The paged tutorial: four pages, previous and next buttons (and swipes), close.
class TutorialViewController : public UIKit::UIViewController<TutorialView>, public UIKit::IPageViewDelegate {
public:
    static constexpr int PageCount = 4;

    // `tutorialViewDelegate` (may be null) hears when the tutorial is closed.
    explicit TutorialViewController(ITutorialViewDelegate* tutorialViewDelegate);

    void ViewDidLoad() override;
    void OnNext();
    void OnPrev();
    void OnClose();
    void OnPageChange(UIKit::UIPageView& view, int index) override;

    const std::vector<std::shared_ptr<TutorialPageViewController>>& ViewControllers() const { return viewControllers_; }

private:
    ITutorialViewDelegate* tutorialViewDelegate_;
    bool closing_ = false;
    std::vector<std::shared_ptr<TutorialPageViewController>> viewControllers_;
};

}  // namespace Velmora::Presentation
