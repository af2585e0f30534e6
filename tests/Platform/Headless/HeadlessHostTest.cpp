#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Text.h"
#include "Platform/Testing/UiBuilder.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(HeadlessHostTest, StepsTheLoopOnAFixedClock) {
    HeadlessHost host({64, 32});
    host.Step(3);
    EXPECT_EQ(host.FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(host.Clock().Now(), 2.0 / 60.0);
    EXPECT_FLOAT_EQ(host.Loop().Time().DeltaTime(), 1.0f / 60.0f);
}

TEST(HeadlessHostTest, FindsObjectsAndTextsByPathAndNamesWhatIsMissing) {
    HeadlessHost host({64, 32});
    GameObject& canvas = UiBuilder::AddCanvas(host.GetScene(), "Canvas");
    GameObject& panel = UiBuilder::AddRect(canvas, "Panel", 0, 0, 64, 32);
    UiBuilder::AddLabel(panel, "Title", 0, 0, 64, 16, "Hi", 10);
    host.Step();
    EXPECT_EQ(&host.Get("Canvas/Panel"), &panel);
    EXPECT_EQ(host.TextOf("Canvas/Panel"), "Hi");  // the first text below
    EXPECT_EQ(host.TextOf("Canvas/Panel/Title"), "Hi");
    EXPECT_EQ(host.ScreenCenterOf("Canvas/Panel/Title"), glm::vec2(32, 8));

    auto message = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { host.Get("Canvas/Nope"); }), "no object at Canvas/Nope");
    UiBuilder::AddRect(canvas, "Empty", 0, 0, 1, 1);
    EXPECT_EQ(message([&] { host.TextOf("Canvas/Empty"); }), "no text at Canvas/Empty");
    EXPECT_THROW(host.PixelAt(64, 0), std::out_of_range);
}

}  // namespace
}  // namespace Platform
