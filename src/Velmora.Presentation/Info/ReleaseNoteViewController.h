#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Services/ResourceFolder.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// One release: its name over its notes.
class ReleaseNoteElement : public Platform::Reflected<ReleaseNoteElement, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "ReleaseNoteElement";
    static void DescribeFields(Platform::FieldTable<ReleaseNoteElement>& table);

    void SetTitle(std::string value);
    void SetBody(std::string value);

    Platform::Text* title = nullptr;
    Platform::Text* body = nullptr;
};

class ReleaseNoteView : public Platform::Reflected<ReleaseNoteView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "ReleaseNoteView";
    static void DescribeFields(Platform::FieldTable<ReleaseNoteView>& table);

    void ExecuteInitialize() override;
    ReleaseNoteElement& CreateText();

    Platform::RectTransform* content = nullptr;
    ReleaseNoteElement* templete = nullptr;

private:
    int created_ = 0;
};

class ReleaseNoteViewController;

class IReleaseNoteViewDelegate {
public:
    virtual ~IReleaseNoteViewDelegate() = default;
    // The first time the screen's view loads: the delegate hands it the notes.
    virtual void OnDidLoadReleaseNote(ReleaseNoteViewController& controller) = 0;
};

class ReleaseNoteViewController : public UIKit::UIViewController<ReleaseNoteView> {
public:
    explicit ReleaseNoteViewController(IReleaseNoteViewDelegate* viewDelegate);

    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;
    // The newest first: by name, descending; each element titled with its resource's name.
    void SetReleaseNotes(std::vector<Platform::ResourceFolder::TextResource> texts);
    void OnClose() { Dismiss(true); }

private:
    IReleaseNoteViewDelegate* viewDelegate_;
    bool loaded_ = false;
};

}  // namespace Velmora::Presentation
