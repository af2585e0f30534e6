/*
 * Checks how JSON values reach the fields of a component through its field table, and how a type
 * registry finds types by name and knows their bases. Sample carries fields of several kinds; the
 * Decode helper fetches its table through Type() and writes straight into the object, so a test
 * reads the result back from the public members. A value that does not fit ends in a FieldError,
 * whose text the tests match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Scene/FieldTable.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Recorder.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

enum class Style { Default, Cancel };

class Sample : public Platform::Reflected<Sample, Platform::Component> {
public:
    // The name is both the key for TypeRegistry::Find and the owner quoted in errors, as in:
    // unknown field "colour" of Sample.
    static constexpr std::string_view TypeName = "Sample";
    static void DescribeFields(Platform::FieldTable<Sample>& t) {
        t.Field("count", &Sample::count);
        t.Field("small", &Sample::small);
        t.Field("speed", &Sample::speed);
        t.Field("title", &Sample::title);
        t.Field("visible", &Sample::visible);
        t.Field("offset", &Sample::offset);
        t.Field("color", &Sample::color);
        t.Field("steps", &Sample::steps);
        // The pairs map JSON strings to enumerators. An unknown string such as "Loud" is answered
        // with these names, in this order, so reordering them changes the expected message below.
        t.Field("style", &Sample::style,
                Platform::EnumDecoder<Style>({{"Default", Style::Default}, {"Cancel", Style::Cancel}}));
    }
    int count = 0;
    // Eight unsigned bits put the limits within easy reach: 255 still fits, while 256 and -1 are
    // out of range.
    std::uint8_t small = 0;
    float speed = 0;
    std::string title;
    bool visible = false;
    glm::vec2 offset{0};
    glm::vec4 color{0};
    std::vector<int> steps;
    Style style = Style::Default;
};

// The context is made anew for each call, so no state passes from one decode to the next. Fields
// declared by a base, such as "enabled", are found through the same table.
void Decode(Sample& s, const std::string& field, const json& value) {
    Platform::FieldDecodeContext context;
    s.Type().Decode(s, field, value, context);
}

TEST(FieldTable, DecodesEachKindOfValue) {
    Sample s;
    Decode(s, "count", -3);
    Decode(s, "small", json::parse("255"));  // parsed: an unsigned JSON number
    Decode(s, "speed", 1.5);
    Decode(s, "title", "OK");
    Decode(s, "visible", true);
    Decode(s, "offset", json::array({1, 2.5}));
    // Two hex digits per channel, alpha last: ff gives r = 1.0, and 80 is 128, so a = 128/255,
    // about 0.502.
    Decode(s, "color", "#ff000080");
    Decode(s, "steps", json::array({1, 2, 3}));
    Decode(s, "style", "Cancel");
    Decode(s, "enabled", false);  // inherited from Component
    EXPECT_EQ(s.count, -3);
    EXPECT_EQ(s.small, 255);
    EXPECT_FLOAT_EQ(s.speed, 1.5F);
    EXPECT_EQ(s.title, "OK");
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.offset, glm::vec2(1.0F, 2.5F));
    EXPECT_FLOAT_EQ(s.color.r, 1.0F);
    EXPECT_NEAR(s.color.a, 128.0F / 255.0F, 1e-6F);
    EXPECT_EQ(s.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.style, Style::Cancel);
    EXPECT_FALSE(s.Enabled());
}

TEST(FieldTable, WrongValuesNameTheFieldAndWhatWasExpected) {
    struct Row {
        const char* field;
        json value;
        const char* message;
    };
    // Messages are matched as substrings, so a row may give just the part that matters. 1e300 and
    // -1e39 are valid doubles but lie beyond the largest float, about 3.4e38. The "[1]" in the
    // steps row is the zero-based index of the bad element.
    const Row rows[] = {
        {"count", "three", "field \"count\": expected an integer, got string \"three\""},
        {"count", 1.5, "expected an integer"},
        {"small", 256, "field \"small\": 256 is out of range"},
        {"small", -1, "out of range"},
        {"speed", true, "field \"speed\": expected a number, got boolean"},
        {"speed", 1e300, "field \"speed\": 1e+300 is out of range"},
        {"offset", json::array({1, -1e39}), "out of range"},
        {"title", 3, "expected a string"},
        {"offset", json::array({1}), "field \"offset\": expected an array of 2 numbers"},
        {"offset", json::array({1, "x"}), "expected an array of 2 numbers"},
        {"color", "#12", "expected a colour"},
        {"steps", json::array({1, "x"}), "field \"steps\": [1]: expected an integer"},
        {"style", "Loud", "one of \"Default\" \"Cancel\""},
        {"colour", 1, "unknown field \"colour\" of Sample"},
    };
    // Each row gets a fresh Sample, and ADD_FAILURE does not end the test, so the remaining rows
    // still run. An exception other than FieldError leaves the loop and fails the whole test.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        Sample s;
        try {
            Decode(s, row.field, row.value);
            ADD_FAILURE() << "no error for " << row.value.dump();
        } catch (const Platform::FieldError& error) {
            EXPECT_THAT(error.what(), HasSubstr(row.message));
        }
    }
}

TEST(FieldTable, ReferencesOutsideATemplateAreRefused) {
    SceneTesting::Recorder r;
    Platform::FieldDecodeContext context;
    // This context has been given no template, so a path has nothing to be resolved against. Null
    // needs no lookup and is accepted.
    EXPECT_THROW(r.Type().Decode(r, "peer", "Some/Path", context), Platform::FieldError);
    r.Type().Decode(r, "peer", nullptr, context);
    EXPECT_EQ(r.peer, nullptr);
}

TEST(TypeRegistry, KnowsTypesByNameAndTheirBases) {
    Platform::TypeRegistry registry;
    Platform::RegisterSceneTypes(registry);
    registry.Register<Sample>();
    registry.Register<Sample>();  // the same type twice is harmless
    ASSERT_NE(registry.Find("Sample"), nullptr);
    EXPECT_EQ(registry.Find("Nope"), nullptr);
    // Dereferencing relies on RegisterSceneTypes having added RectTransform: Find returns null for
    // a name it does not know.
    const auto& rect = *registry.Find("RectTransform");
    EXPECT_TRUE(rect.IsA(Platform::TypeOf<Platform::Transform>()));
    EXPECT_TRUE(rect.IsA(Platform::TypeOf<Platform::Component>()));
    // IsA holds from the derived type towards its bases, not the other way round.
    EXPECT_FALSE(Platform::TypeOf<Platform::Transform>().IsA(rect));
    EXPECT_NE(rect.FindField("enabled"), nullptr);
    EXPECT_EQ(rect.FindField("rotation")->valueType, "number");  // its own, not Transform's
}

}  // namespace
