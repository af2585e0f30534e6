/*
 * Tests the path from touch or mouse to the input delegate: when a drag step counts as a flick,
 * how the input area is fitted into its parent, how lane areas turn real pointer events into
 * presses, moves, flicks and lifts, and how a template builds the view. The two calculations are
 * checked with tables. The LaneAreas fixture builds six lanes in a headless host, binds their view
 * to a controller and compares the text its delegate records.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Driver/InputInjector.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Testing/UiBuilder.h"
#include "PlayInputFakes.h"
#include "Velmora.Presentation/Play/Input/InputAreaAdjuster.h"
#include "Velmora.Presentation/Play/Input/InputLaneView.h"
#include "Velmora.Presentation/Play/Input/InputView.h"
#include "Velmora.Presentation/Play/Input/InputViewController.h"
#include "Velmora.Presentation/Play/Input/PlayInputTypes.h"

namespace Velmora::Presentation {
namespace {

TEST(LaneAreaFlick, ADragStepFlicksAboveItsShareOfTheShorterSide) {
    // The limit is 2.4 % of the shorter side, 25.92 px for 1080, held against the length of the
    // step whatever its direction: (18, -18) is 25.5 px long and stays below, (19, -19) is 26.9 px
    // and passes. A screen of size 0 gives no flick, although a 30 px step would exceed a share of
    // nothing.
    const struct {
        glm::vec2 delta;
        int width;
        int height;
        bool flick;
    } table[] = {
        {{0, -30}, 1080, 1920, true},    // 30 > 25.92
        {{0, -25}, 1080, 1920, false},   // 25 < 25.92
        {{-30, 0}, 1920, 1080, true},    // the shorter side, whichever way the screen is turned
        {{18, -18}, 1080, 1920, false},  // 25.5
        {{19, -19}, 1080, 1920, true},   // 26.9
        {{30, 0}, 0, 0, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.delta.x << "," << row.delta.y << " on " << row.width << "x"
                                        << row.height);
        EXPECT_EQ(InputLaneView::IsFlick(row.delta, row.width, row.height), row.flick);
    }
}

TEST(InputAreaFitting, NarrowerThanSixteenByNineGetsABandAcrossTheMiddle) {
    // The height is width × 9 / 16 while that is less than the parent's height, so 1024 wide gives
    // 576. From 16:9 on, the parent's full height is kept.
    const struct {
        glm::vec2 parent;
        float height;
    } table[] = {
        {{1024, 768}, 576},    // 4:3
        {{1080, 1920}, 607},   // portrait: 1080 × 9 / 16 = 607.5, integer arithmetic
        {{1920, 1080}, 1080},  // 16:9 stays full size
        {{2560, 1080}, 1080},  // wider too
    };
    Platform::HeadlessHost host({640, 360});
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.parent.x << "x" << row.parent.y);
        EXPECT_FLOAT_EQ(InputAreaAdjuster::AreaHeight(row.parent), row.height);
        auto& canvas = Platform::UiBuilder::AddCanvas(host.GetScene(), "Canvas");
        auto& parent = Platform::UiBuilder::AddRect(canvas, "Field", 0, 0, row.parent.x, row.parent.y);
        // Starts with an offset and a size that fit none of the rows, so the checks below pass
        // just when Adjust() has set both the size and the vertical centre.
        auto& area = Platform::UiBuilder::AddRect(parent, "Input", 10, 20, 30, 40);
        auto& rect = static_cast<Platform::RectTransform&>(area.GetTransform());
        InputAreaAdjuster::Adjust(rect);
        EXPECT_FLOAT_EQ(rect.Size().x, row.parent.x);
        EXPECT_FLOAT_EQ(rect.Size().y, row.height);
        // Centres are compared in world coordinates because the area and its parent differ in
        // height.
        const auto middle = [](const Platform::RectTransform& r) {
            const auto corners = r.WorldCorners();
            return (corners[0].y + corners[1].y) / 2.0f;
        };
        EXPECT_FLOAT_EQ(middle(rect), middle(static_cast<Platform::RectTransform&>(parent.GetTransform())));
    }
}

// Six lane areas side by side over a 1080 × 1920 screen, through the real pointer path: SDL's
// finger events, the frame loop's stamps, the pointer dispatcher, the lane areas and the view.
class LaneAreas : public testing::Test {
protected:
    LaneAreas() : host({1080, 1920}) {
        auto& canvas = Platform::UiBuilder::AddCanvas(host.GetScene(), "Canvas");
        auto& viewObject = Platform::UiBuilder::AddRect(canvas, "Input", 0, 0, 1080, 1920);
        auto& view = viewObject.AddComponent<InputView>();
        for (int lane = 0; lane < 6; ++lane) {
            auto& box = Platform::UiBuilder::AddBox(viewObject, "Lane" + std::to_string(lane),
                                                    static_cast<float>(lane) * 180.0f, 0, 180, 1920,
                                                    Platform::Color{1, 1, 1, 0.1f});
            auto& area = box.Owner().AddComponent<InputLaneView>();
            area.index = lane;
            // Neighbours stay within a half: `first` is 0 for lanes 0 to 2 and 3 for lanes 3 to 5.
            // Lane 2 gets just 1, lane 3 just 4, lane 4 gets 3 and 5. The middle of the screen is
            // thus never bridged by a press.
            const int first = lane < 3 ? 0 : 3;
            if (lane > first) area.neighbors.push_back(lane - 1);
            if (lane < first + 2) area.neighbors.push_back(lane + 1);
            view.inputLanes.push_back(&area);
        }
        // The view's lane list is filled before it is bound, and one frame runs before a test
        // sends its first event.
        controller.Bind(view);
        host.Step();
    }

    // A finger event due at `at` on the loop's clock, dispatched as the loop pumps up to it.
    void Finger(Uint32 type, float x, float y, double at) {
        // SDL gives finger positions as fractions of the window, hence the division by 1080 and
        // 1920. The fixed touch and finger ids make successive calls one finger. Pumping 0.1 ms
        // past `at` makes the event due, so it is dispatched before the call returns.
        SDL_Event event{};
        event.type = type;
        event.tfinger.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 7;
        event.tfinger.x = x / 1080.0f;
        event.tfinger.y = y / 1920.0f;
        host.GetEngine().ScriptedEvents()->Push(event, at);
        host.Loop().PumpUntil(at + 0.0001);
    }
    double Now() { return host.Clock().Now(); }

    Platform::HeadlessHost host;
    // Declared before the controller, which is constructed with a reference to it.
    Testing::RecordingInputDelegate delegate;
    InputViewController controller{delegate};
};

TEST_F(LaneAreas, AFingerPressesMovesAcrossAndLiftsWithTheStampsOfItsEvents) {
    const double start = Now();
    Finger(SDL_FINGERDOWN, 270, 1500, start + 0.004);    // lane 1
    Finger(SDL_FINGERMOTION, 285, 1495, start + 0.006);  // 15.8 px: a drag, no flick
    Finger(SDL_FINGERMOTION, 400, 1494, start + 0.008);  // onto lane 2 (a 100 px step: also a flick)
    Finger(SDL_FINGERUP, 400, 1494, start + 0.012);
    host.Step();
    // Crossing into lane 2 is reported before the flick of the same motion, so the flick comes
    // when the finger already holds that lane. The stamps checked below are the events' own times,
    // not the time of the frame that follows.
    EXPECT_EQ(delegate.Calls(), "StartPress 1 [0 2], ChangePress 2 [1], FlickUp 2 [1], EndPress 2 [1]");
    ASSERT_EQ(delegate.pointers.size(), 4u);
    EXPECT_DOUBLE_EQ(delegate.pointers[0].Time, start + 0.004);
    EXPECT_DOUBLE_EQ(delegate.pointers.back().Time, start + 0.012);
}

TEST_F(LaneAreas, SmallDragStepsDoNotFlickAndAFlickGoesToTheLaneUnderTheFinger) {
    const double start = Now();
    Finger(SDL_FINGERDOWN, 900, 1500, start + 0.001);  // lane 5
    // Four steps of 20 px add up to 80 px, far over the 25.92 px limit, yet none of them is a
    // flick: the length is taken per motion event and does not build up over a drag.
    for (int i = 1; i <= 4; ++i)
        Finger(SDL_FINGERMOTION, 900, 1500 - 20.0f * static_cast<float>(i), start + 0.001 * (i + 1));
    EXPECT_EQ(delegate.Calls(), "StartPress 5 [4]");
    Finger(SDL_FINGERMOTION, 860, 1370, start + 0.01);  // 30 px up and left, onto lane 4
    EXPECT_EQ(delegate.calls.back(), "FlickUp 4 [3 5]");
}

TEST_F(LaneAreas, TheMousePlaysAsOneFinger) {
    Platform::InputInjector input(host.GetEngine());
    input.MouseMove({100, 900});  // hovering presses nothing
    host.Step();
    input.MouseDown({100, 900});
    host.Step();
    // A 10 px step inside lane 0 is neither a lane change nor long enough for a flick, so it
    // leaves no call.
    input.MouseMove({110, 900});
    host.Step();
    input.MouseMove({200, 900});  // onto lane 1, with a flick's length
    host.Step();
    input.MouseUp({200, 900});
    host.Step();
    EXPECT_EQ(delegate.Calls(), "StartPress 0 [1], ChangePress 1 [0 2], FlickUp 1 [0 2], EndPress 1 [0 2]");
    for (const InputPointer& p : delegate.pointers) EXPECT_EQ(p.Id, 0);
    EXPECT_TRUE(controller.TouchIds().empty());
}

TEST(LaneAreaTemplate, TheViewTemplateSetsLanesNeighboursAndTheViewsLaneList) {
    // The type names in the JSON are looked up in this registry, so the scene, render and play
    // input types have to be registered before Parse() runs.
    Platform::TypeRegistry registry;
    Platform::RegisterSceneTypes(registry);
    Platform::RegisterRenderTypes(registry);
    RegisterPlayInputTypes(registry);
    Platform::TemplateLoader loader(Platform::ResourceFolder(std::filesystem::temp_directory_path()), registry);
    // The view names its lanes by object name although they appear later, as its children. The
    // list must end up pointing at their InputLaneView components in the order written, which the
    // index check on entry 1 confirms.
    const auto root = loader.Parse(R"({
        "name": "Input",
        "components": [ { "type": "InputView", "inputLanes": ["Lane0", "Lane1"] } ],
        "children": [
          { "name": "Lane0", "components": [ { "type": "InputLaneView", "index": 0, "neighbors": [1] } ] },
          { "name": "Lane1", "components": [ { "type": "InputLaneView", "index": 1, "neighbors": [0, 2] } ] }
        ]
    })",
                                   "PlayInput.json");
    const auto* view = root->GetComponent<InputView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->InputLanes().size(), 2u);
    EXPECT_EQ(view->InputLanes()[1]->Index(), 1);
    EXPECT_EQ(view->InputLanes()[1]->neighbors, (std::vector<int>{0, 2}));
    // The field is spelled `neighbors`. An unknown field name has to throw, since a lane that
    // silently lost its neighbours would be hard to notice.
    EXPECT_THROW(loader.Parse(R"({ "components": [ { "type": "InputLaneView", "neighbours": [1] } ] })", "Bad.json"),
                 Platform::TemplateError);
}

}  // namespace
}  // namespace Velmora::Presentation
