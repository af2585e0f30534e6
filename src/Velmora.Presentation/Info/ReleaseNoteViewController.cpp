/*
 * Lists release notes as titled elements cloned from a hidden template. The controller does not
 * fetch the notes: on its first load it calls its delegate, which is expected to answer with
 * SetReleaseNotes, and that sorts the texts and has the view make one element for each.
 * SetReleaseNotes needs the view to exist, which it does by the time the delegate is called.
 */
#include "Velmora.Presentation/Info/ReleaseNoteViewController.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Info/TextBlocks.h"

namespace Velmora::Presentation {

void ReleaseNoteElement::DescribeFields(Platform::FieldTable<ReleaseNoteElement>& table) {
    table.Field("title", &ReleaseNoteElement::title).Field("body", &ReleaseNoteElement::body);
}

void ReleaseNoteElement::SetTitle(std::string value) {
    if (title != nullptr) title->SetText(std::move(value));
}

void ReleaseNoteElement::SetBody(std::string value) {
    if (body != nullptr) body->SetText(std::move(value));
}

void ReleaseNoteView::DescribeFields(Platform::FieldTable<ReleaseNoteView>& table) {
    table.Field("content", &ReleaseNoteView::content).Field("templete", &ReleaseNoteView::templete);
}

void ReleaseNoteView::ExecuteInitialize() {
    UIView::ExecuteInitialize();
    // The template is hidden so that it does not show as an empty note of its own; CopyTemplate
    // switches each copy on again.
    if (templete != nullptr) templete->Owner().SetActive(false);
}

ReleaseNoteElement& ReleaseNoteView::CreateText() {
    if (content == nullptr || templete == nullptr)
        throw std::logic_error(Owner().Path() + ": the release-note view needs \"content\" and \"templete\"");
    Platform::GameObject& copy = CopyTemplate(templete->Owner(), *content);
    // "Note0" is the newest, as they are listed.
    copy.SetName("Note" + std::to_string(created_++));
    // `templete` is a ReleaseNoteElement on the copied object, so the clone is sure to have one.
    return *copy.GetComponent<ReleaseNoteElement>();
}

ReleaseNoteViewController::ReleaseNoteViewController(IReleaseNoteViewDelegate* viewDelegate)
    : viewDelegate_(viewDelegate) {
    RegisterAction<ReleaseNoteViewController>("OnClose", &ReleaseNoteViewController::OnClose);
}

void ReleaseNoteViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    if (loaded_) return;
    // Set before the delegate is called, so a load that happens again, even from within that call,
    // does not ask for the notes twice. CreateText only adds, so a second answer would list every
    // note again.
    loaded_ = true;
    if (viewDelegate_ != nullptr) viewDelegate_->OnDidLoadReleaseNote(*this);
}

void ReleaseNoteViewController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    if (animated) View()->Animate("appear", {});
}

void ReleaseNoteViewController::SetReleaseNotes(std::vector<Platform::ResourceFolder::TextResource> texts) {
    // The vector came by value, so sorting it leaves the caller's own order alone. The order
    // matters beyond looks, since CreateText numbers the elements as they are made.
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.name > b.name; });
    ReleaseNoteView& view = *ActualView();
    for (auto& text : texts) {
        ReleaseNoteElement& element = view.CreateText();
        element.SetTitle(text.name);
        element.SetBody(std::string(TrimWhiteSpace(text.text)));
    }
}

}  // namespace Velmora::Presentation
