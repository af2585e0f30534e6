/*
 * Exercises the reader of drive scripts, which hold one JSON object per line. ParseDriveStep takes
 * a line and its number and gives a step, nothing for a blank or comment line, or a
 * DriveScriptError. ParseDriveScript does the same over a whole stream, numbering the lines
 * itself. No engine is involved: the tests look only at the parsed fields and the error texts.
 */
#include "Platform/Driver/DriveScript.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace Platform {
namespace {

using ::testing::HasSubstr;

TEST(DriveScriptTest, EachStepKindReadsItsMembers) {
    // value() throws on an empty optional, so a line wrongly taken for a comment fails the test.
    // The 7 is arbitrary and must come back as the step's line.
    auto parse = [](const std::string& line) { return ParseDriveStep(line, 7).value(); };

    DriveStep wait = parse(R"({"step": "wait", "frames": 30})");
    EXPECT_EQ(wait.kind, DriveStepKind::Wait);
    EXPECT_EQ(wait.frames, 30);
    EXPECT_EQ(wait.line, 7u);

    // A wait carries its limit in frames or in seconds, never both. The 600 frames are filled in
    // only when the script names neither, which is why the object wait below has no frame limit. A
    // limit of 0 frames is valid, although a plain wait needs at least 1.
    DriveStep scene = parse(R"({"step": "waitScene", "scene": "Title"})");
    EXPECT_EQ(scene.name, "Title");
    EXPECT_EQ(scene.timeoutFrames, 600);  // the default
    EXPECT_FALSE(scene.timeoutSeconds);
    DriveStep object = parse(R"({"step": "waitObject", "path": "A/B", "timeoutSeconds": 1.5})");
    EXPECT_EQ(object.kind, DriveStepKind::WaitObject);
    EXPECT_EQ(object.timeoutSeconds, 1.5);
    EXPECT_FALSE(object.timeoutFrames);
    EXPECT_EQ(parse(R"({"step": "waitObject", "path": "A", "timeoutFrames": 0})").timeoutFrames, 0);

    EXPECT_EQ(parse(R"({"step": "click", "path": "Canvas/OK"})").name, "Canvas/OK");
    // The flag says how to read the value: as a share of the screen or as pixels. Each end of a
    // drag has its own flag, so one drag may mix the two.
    DriveStep tap = parse(R"({"step": "tap", "fraction": [0.25, 1]})");
    EXPECT_TRUE(tap.at.fraction);
    EXPECT_EQ(tap.at.value, glm::vec2(0.25f, 1.0f));
    DriveStep drag = parse(R"({"step": "drag", "from": [1, 2], "toFraction": [0.5, 0.5]})");
    EXPECT_FALSE(drag.at.fraction);
    EXPECT_EQ(drag.at.value, glm::vec2(1, 2));
    EXPECT_TRUE(drag.to.fraction);
    EXPECT_EQ(drag.frames, 8);

    // Keys are given by name and stored as SDL key codes. A letter's code is that of its lower
    // case, so "A" gives SDLK_a.
    EXPECT_EQ(parse(R"({"step": "keyDown", "key": "Escape"})").keyCode, SDLK_ESCAPE);
    EXPECT_EQ(parse(R"({"step": "keyUp", "key": "Left"})").keyCode, SDLK_LEFT);
    EXPECT_EQ(parse(R"({"step": "key", "key": "A"})").keyCode, SDLK_a);
    EXPECT_EQ(parse(R"({"step": "type", "text": "hé"})").text, "hé");
    EXPECT_EQ(parse(R"({"step": "screenshot", "file": "a/b.png"})").file, "a/b.png");

    DriveStep exact = parse(R"({"step": "expectText", "path": "S", "text": ""})");
    EXPECT_FALSE(exact.contains);
    EXPECT_EQ(exact.text, "");  // an empty label can be expected
    EXPECT_TRUE(parse(R"({"step": "expectText", "path": "S", "contains": "x"})").contains);
    EXPECT_EQ(parse(R"({"step": "quit"})").kind, DriveStepKind::Quit);
}

TEST(DriveScriptTest, BlankLinesAndCommentsAreNoSteps) {
    // A lone "\r" is what remains of an empty line with Windows line ends once the "\n" has been
    // split off.
    for (const char* line : {"", "   ", "\r", "# a comment", "  # indented"}) {
        EXPECT_FALSE(ParseDriveStep(line, 1)) << line;
    }
}

TEST(DriveScriptTest, MalformedLinesAreErrorsNamingTheLineAndTheFault) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each error is only a fragment of the expected reason, so the wording around it may change.
    // 99999999999 is a whole number but exceeds 32 bits, and it must be refused instead of being
    // cut down to some other count.
    const Case cases[] = {
        {R"({"step": "wait")", "not JSON"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({"frames": 3})", "missing \"step\""},
        {R"({"step": 3})", "\"step\" must be a string"},
        {R"({"step": "hover", "path": "A"})", "unknown step \"hover\""},
        {R"({"step": "wait", "frames": 3, "fps": 60})", "unknown member \"fps\""},
        {R"({"step": "wait"})", "missing \"frames\""},
        {R"({"step": "wait", "frames": 0})", "\"frames\" must be a whole number from 1"},
        {R"({"step": "wait", "frames": 2.5})", "\"frames\" must be a whole number"},
        {R"({"step": "wait", "frames": 99999999999})", "\"frames\" must be a whole number"},
        {R"({"step": "waitScene", "scene": ""})", "\"scene\" must not be empty"},
        {R"({"step": "waitScene", "scene": "A", "timeoutFrames": 3, "timeoutSeconds": 1})", "not both"},
        {R"({"step": "waitObject", "path": "A", "timeoutSeconds": 0})", "seconds above 0"},
        {R"({"step": "waitObject", "path": "A", "timeoutFrames": -1})", "\"timeoutFrames\" must be"},
        {R"({"step": "tap"})", "either \"at\" or \"fraction\""},
        {R"({"step": "tap", "at": [1, 2], "fraction": [0, 0]})", "either \"at\" or \"fraction\""},
        {R"({"step": "tap", "at": [1]})", "two numbers"},
        {R"({"step": "tap", "at": ["1", 2]})", "two numbers"},
        {R"({"step": "drag", "from": [0, 0]})", "either \"to\" or \"toFraction\""},
        {R"({"step": "key", "key": "Hyperspace"})", "no key is called \"Hyperspace\""},
        {R"({"step": "type", "text": ""})", "\"text\" must not be empty"},
        {R"({"step": "screenshot", "file": "a\u0000.png"})", "NUL"},
        {R"({"step": "expectText", "path": "S"})", "either \"text\" or \"contains\""},
        {R"({"step": "expectText", "path": "S", "text": "a", "contains": "b"})", "either"},
        {R"({"step": "quit", "now": true})", "unknown member \"now\""},
    };
    for (const Case& c : cases) {
        try {
            ParseDriveStep(c.line, 12);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and goes on,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const DriveScriptError& error) {
            EXPECT_EQ(error.Line(), 12u) << c.line;
            EXPECT_THAT(error.what(), HasSubstr("line 12: ")) << c.line;
            EXPECT_THAT(error.Reason(), HasSubstr(c.error)) << c.line;
        }
    }
}

TEST(DriveScriptTest, AScriptKeepsItsLineNumbersAcrossCommentsAndStopsAtTheFirstBadLine) {
    std::istringstream good("# warm up\n{\"step\": \"wait\", \"frames\": 2}\n\n{\"step\": \"quit\"}\n");
    auto steps = ParseDriveScript(good);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 2u);
    EXPECT_EQ(steps[1].line, 4u);

    std::istringstream bad("{\"step\": \"wait\", \"frames\": 2}\n{\"step\": \"jump\"}\n{oops\n");
    try {
        ParseDriveScript(bad);
        ADD_FAILURE() << "accepted";
    } catch (const DriveScriptError& error) {
        EXPECT_EQ(error.Line(), 2u);
    }
}

}  // namespace
}  // namespace Platform
