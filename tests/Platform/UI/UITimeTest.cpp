#include "Platform/Core/GameTime.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/UI/UITime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

// Reads the UI's frame time where a control that moves by itself does: in its Update.
class TimeReader : public Reflected<TimeReader, Component> {
public:
    static constexpr std::string_view TypeName = "UITimeTestReader";
    static void DescribeFields(FieldTable<TimeReader>&) {}
    std::vector<float> seen;

protected:
    void Update() override { seen.push_back(UITime::DeltaTime()); }
};

// Two engines in one process, stepped in turns at different rates: each control sees the frame
// time of the loop that runs it, stalls capped as the loop caps them, and nothing between frames.
TEST(UITimeTest, IsTheFrameTimeOfTheLoopThatRunsTheControl) {
    HeadlessHost slow({32, 32});
    slow.Loop().SetTargetFrameRate(30);
    HeadlessHost fast({32, 32});
    auto& slowReader = slow.GetScene().CreateRoot("Reader").AddComponent<TimeReader>();
    auto& fastReader = fast.GetScene().CreateRoot("Reader").AddComponent<TimeReader>();

    slow.Step(2);
    fast.Step(2);
    slow.Step();
    slow.Clock().Advance(2.0);
    slow.Step();

    const float thirtieth = 1.0f / 30.0f;
    EXPECT_THAT(slowReader.seen, ElementsAre(FloatEq(thirtieth), FloatEq(thirtieth), FloatEq(thirtieth),
                                             FloatEq(GameTime::MaximumDeltaTime)));
    EXPECT_THAT(fastReader.seen, ElementsAre(FloatEq(1.0f / 60.0f), FloatEq(1.0f / 60.0f)));
    EXPECT_EQ(UITime::DeltaTime(), 0.0f);
}

}  // namespace
}  // namespace Platform
