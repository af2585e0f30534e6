// A stage or character name longer than its box is shrunk until it fits, and grows back for a
// shorter one.
#include <gtest/gtest.h>

#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/Text.h"
#include "Platform/Testing/UiBuilder.h"
#include "Velmora.Presentation/MusicSelect/FitText.h"

namespace Velmora::Presentation {
namespace {

TEST(FitText, ShrinksALongNameIntoItsBoxAndStartsAgainForTheNext) {
    Platform::HeadlessHost host({640, 360});
    auto& canvas = Platform::UiBuilder::AddCanvas(host.GetScene(), "Canvas");
    Platform::Text& text = Platform::UiBuilder::AddLabel(canvas, "Name", 10, 10, 200, 40, "Short", 24);
    text.wrap = false;
    text.Owner().AddComponent<FitText>().minFontSize = 8;
    host.Step(10);
    EXPECT_EQ(text.FontSize(), 24) << "a name that fits keeps its size";

    text.SetText("A Remarkably Long Stage Name That Cannot Fit");
    host.Step(20);
    const float room = 200.0f * Platform::Canvas::ScaleOf(text.Owner());
    EXPECT_LT(text.FontSize(), 24);
    EXPECT_LE(static_cast<float>(text.ShapedWidth()), room + 1.0f) << "never wider than its box";

    text.SetText("Short");
    host.Step(10);
    EXPECT_EQ(text.FontSize(), 24);
}

}  // namespace
}  // namespace Velmora::Presentation
