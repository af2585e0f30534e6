/*
 * Fits a text to its box over several frames, one step in each LateUpdate. A changed text goes
 * back to the size found in Awake and waits to be shaped; after that the size falls until the
 * shaped text fits or the minimum is reached. It grows again only when the text changes.
 */
#include "Velmora.Presentation/MusicSelect/FitText.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/Canvas.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

void FitText::DescribeFields(Platform::FieldTable<FitText>& table) {
    table.Field("minFontSize", &FitText::minFontSize);
}

void FitText::Awake() {
    text_ = Owner().GetComponent<Platform::Text>();
    if (text_ != nullptr) maxFontSize_ = text_->FontSize();
}

void FitText::LateUpdate() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    if (text_ == nullptr || rect == nullptr) return;
    if (text_->GetText() != fitted_) {
        fitted_ = text_->GetText();
        text_->SetFontSize(maxFontSize_);
        // The shaped size still belongs to the old text, so measuring now would mislead.
        return;  // shaped at the next draw
    }
    const float scale = Platform::Canvas::ScaleOf(Owner());
    const glm::vec2 room = rect->Size() * scale;
    const int width = text_->ShapedWidth();
    const int height = text_->ShapedHeight();
    if (width <= 0 || room.x <= 0.0f || room.y <= 0.0f) return;
    const float over = std::max(static_cast<float>(width) / room.x, static_cast<float>(height) / room.y);
    if (over <= 1.0f || text_->FontSize() <= minFontSize) return;
    // A wrapped text grows in height as it shrinks in width, so step down rather than jump.
    const int next = static_cast<int>(std::floor(static_cast<float>(text_->FontSize()) / std::min(over, 1.25f)));
    // A step cuts at most a fifth: at size 40 and 1.5 times too wide, the next size is 32. Taking
    // at least one point off ensures progress when rounding would not.
    text_->SetFontSize(std::max(minFontSize, std::min(next, text_->FontSize() - 1)));
}

}  // namespace Velmora::Presentation
