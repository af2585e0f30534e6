#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"

namespace Platform {
class Text;
}

namespace Velmora::Presentation {

// Shrinks the text on the same object until its shaped picture fits its rectangle, down to
// `minFontSize`; a new text starts again from the template's size. Stage and character names
// differ by language and length, and none may run out of its box.
class FitText : public Platform::Reflected<FitText, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "FitText";
    static void DescribeFields(Platform::FieldTable<FitText>& table);

    int minFontSize = 12;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Platform::Text* text_ = nullptr;
    int maxFontSize_ = 0;
    std::string fitted_;
};

}  // namespace Velmora::Presentation
