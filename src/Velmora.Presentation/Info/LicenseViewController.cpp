/*
 * Fills a scrolling column with the licence texts found in one resource folder. On load the
 * controller fetches and sorts them, puts a heading on each, cuts the result into blocks and asks
 * the view for one text element per block. The view makes those elements by cloning its template,
 * which it hides at initialisation.
 */
#include "Velmora.Presentation/Info/LicenseViewController.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/IAssetSource.h"
#include "UIKit/UIContext.h"
#include "Velmora.Presentation/Info/TextBlocks.h"

namespace Velmora::Presentation {

void LicenseView::DescribeFields(Platform::FieldTable<LicenseView>& table) {
    table.Field("content", &LicenseView::content).Field("templete", &LicenseView::templete);
}

void LicenseView::ExecuteInitialize() {
    UIView::ExecuteInitialize();
    if (templete != nullptr) templete->Owner().SetActive(false);
}

Platform::Text& LicenseView::CreateText() {
    if (content == nullptr || templete == nullptr)
        throw std::logic_error(Owner().Path() + ": the licence view needs \"content\" and \"templete\"");
    // The dereference holds because `templete` is itself a Text on the object being copied, so the
    // clone has one too.
    return *CopyTemplate(templete->Owner(), *content).GetComponent<Platform::Text>();
}

LicenseViewController::LicenseViewController() {
    RegisterAction<LicenseViewController>("OnClose", &LicenseViewController::OnClose);
}

void LicenseViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    UIKit::IAssetSource* source = UIKit::UIContext::Main().AssetSource();
    if (source == nullptr) throw std::logic_error("the licence screen has no asset source to read from");
    auto texts = source->GetTextAssets(LicenseFolder);
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    LicenseView& view = *ActualView();
    for (const auto& text : texts) {
        // The heading and the blank line count towards the first block, which leaves it 58 of its
        // 60 lines for the licence itself.
        const std::string whole = "■ " + text.name + "\n\n" + std::string(TrimWhiteSpace(text.text));
        for (std::string& block : SplitIntoTextBlocks(whole, LinesPerText)) {
            // A text that ends exactly on a full block yields an empty last block: 60 lines give
            // one full block and one empty, and the empty one gets no element.
            if (!block.empty()) view.CreateText().SetText(std::move(block));
        }
    }
}

}  // namespace Velmora::Presentation
