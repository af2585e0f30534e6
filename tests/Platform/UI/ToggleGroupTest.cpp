/*
 * Loads a canvas with three toggles in one ToggleGroup from a JSON template and checks which of
 * them are on after clicks, calls from code and changes of membership. The fixture registers the
 * component types first, since the template names them as strings, and then each load parses the
 * text, adds the result to the scene and steps a frame. Results are compared as short strings of
 * the options that are on. The last test looks only at the type registry.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/ToggleGroup.h"
#include "Platform/UI/UITypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

// Three 20 x 20 options side by side, each naming the group on their parent.
std::string OptionsTemplate(bool allowSwitchOff, bool aOn, bool bOn) {
    // Builds one option's JSON. The group is given by object name, so it has to match the
    // "Options" parent below.
    auto option = [](const char* name, float x, bool on) {
        return std::string(R"({"name": ")") + name + R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "anchoredPosition": [)" +
               std::to_string(x) + R"(, 0], "sizeDelta": [20, 20]},
            "components": [{"type": "Image"}, {"type": "Toggle", "group": "Options", "isOn": )" +
               (on ? "true" : "false") + "}]}";
    };
    return R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Options", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
         "components": [{"type": "ToggleGroup", "allowSwitchOff": )" +
           std::string(allowSwitchOff ? "true" : "false") + R"(}],
         "children": [)" +
           option("A", 0, aOn) + "," + option("B", 30, bOn) + "," + option("C", 60, false) + "]}]}";
}

class ToggleGroupTest : public ::testing::Test {
protected:
    ToggleGroupTest() : host({100, 40}) {
        // The default registry is shared by the whole process, and the fixture's constructor runs
        // for each test, so these calls are repeated on the same registry.
        RegisterRenderTypes(TypeRegistry::Default());
        RegisterUITypes(TypeRegistry::Default());
    }
    // Adds a root without removing an earlier one, so a test that loads more than once has to
    // clear the scene first.
    void Load(bool allowSwitchOff, bool aOn = false, bool bOn = false) {
        TemplateLoader loader(host.Resources());
        host.GetScene().AddRoot(loader.Parse(OptionsTemplate(allowSwitchOff, aOn, bOn), "Options.json"));
        host.Step();
    }
    // The result is dereferenced unchecked: the name must be one of the loaded options.
    Toggle& Option(const char* name) { return *host.Get(std::string("Canvas/Options/") + name).GetComponent<Toggle>(); }
    // Joins the names of the options that are on, in the order A, B, C whatever order they were
    // chosen in: A and C give "AC", none gives "-".
    std::string OnOnes() {
        std::string on;
        for (const char* name : {"A", "B", "C"}) on += Option(name).IsOn() ? name : "";
        return on.empty() ? "-" : on;
    }
    HeadlessHost host;
};

TEST_F(ToggleGroupTest, ClicksChooseAtMostOneOption) {
    struct Case {
        bool allowSwitchOff;
        std::vector<const char*> clicks;
        const char* expected;
    };
    // The same two clicks on B give "B" or "-" depending on allowSwitchOff alone.
    const Case cases[] = {
        {false, {}, "-"},
        {false, {"A"}, "A"},
        {false, {"A", "B"}, "B"},
        {false, {"A", "B", "C", "A"}, "A"},
        // The chosen one stays chosen when clicked again.
        {false, {"B", "B"}, "B"},
        {true, {"B", "B"}, "-"},
        {true, {"A", "C"}, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("allowSwitchOff ") + (c.allowSwitchOff ? "on" : "off") + ", clicks " +
                     std::to_string(c.clicks.size()));
        // The host is shared by all the cases, and a canvas left from the previous one would have
        // the same paths as the new one.
        host.GetScene().Clear();
        Load(c.allowSwitchOff);
        for (const char* name : c.clicks) host.Click(std::string("Canvas/Options/") + name);
        EXPECT_EQ(OnOnes(), c.expected);
    }
}

TEST_F(ToggleGroupTest, TheOneTurnedOffTellsItsListenersBeforeTheNewOne) {
    Load(false, true);
    std::vector<std::string> heard;
    // Subscribed after loading, so A's initial state is not among the events heard.
    auto a = Option("A").ValueChanged().Subscribe([&](const bool& on) { heard.push_back(on ? "A on" : "A off"); });
    auto b = Option("B").ValueChanged().Subscribe([&](const bool& on) { heard.push_back(on ? "B on" : "B off"); });
    Option("B").SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"A off", "B on"}));
    // Code cannot leave the group with nothing chosen either, but a reset can.
    Option("B").SetIsOn(false);
    // With allowSwitchOff false, turning off the only chosen option is refused.
    EXPECT_EQ(OnOnes(), "B");
    auto& group = *host.Get("Canvas/Options").GetComponent<ToggleGroup>();
    EXPECT_EQ(group.ActiveToggle(), &Option("B"));
    group.SetAllTogglesOff();
    EXPECT_EQ(OnOnes(), "-");
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleGroupTest, ATemplateWithTwoOptionsOnKeepsTheFirst) {
    // Both A and B say isOn in the template, and the conflict must be settled by the time the
    // load's frame has run.
    Load(false, true, true);
    EXPECT_EQ(OnOnes(), "A");
}

TEST_F(ToggleGroupTest, LeavingAndJoiningGroups) {
    Load(false, true);
    Toggle& c = Option("C");
    c.SetGroup(nullptr);
    // C no longer belongs to the group, so turning it on leaves A alone.
    c.SetIsOn(true);
    EXPECT_EQ(OnOnes(), "AC");
    // Works although allowSwitchOff is false, because C has no group now. It also keeps C out of
    // the strings compared below.
    c.SetIsOn(false);
    // A disabled toggle is out of the group until enabled again.
    Option("A").SetEnabled(false);
    Option("B").SetIsOn(true);
    EXPECT_TRUE(Option("A").IsOn());
    // A comes back still on while B is chosen, and it is the returning toggle that gives way.
    Option("A").SetEnabled(true);
    EXPECT_EQ(OnOnes(), "B");

    // A group destroyed before its toggles leaves them free, not pointing at it.
    auto& group = *host.Get("Canvas/Options").GetComponent<ToggleGroup>();
    group.Destroy();
    host.Step();
    EXPECT_EQ(Option("B").group, nullptr);
    // B is still on and stays on, which shows that nothing ties the two together any more.
    Option("A").SetIsOn(true);
    EXPECT_EQ(OnOnes(), "AB");
}

TEST_F(ToggleGroupTest, RegistersForTemplates) {
    const TypeInfo* type = TypeRegistry::Default().Find("ToggleGroup");
    // Ends the test on a missing type, since the next line reads through the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("allowSwitchOff"), nullptr);
    EXPECT_NE(TypeRegistry::Default().Find("Toggle")->FindField("group"), nullptr);
}

}  // namespace
}  // namespace Platform
