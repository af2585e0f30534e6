/*
 * Runs drive scripts against a live engine and checks what they did to the UI, what was reported
 * and which status came back. The fixture's Drive writes a script to a scratch file and hands it
 * to the driver, which parses it, steps the engine and writes a JSON line for each step it runs.
 * Lines reads those reports back, while FailedLine and FailureReason describe a failure. Engine,
 * button count and key log live through a whole test, so a second Drive starts from the state the
 * first one left. The last test swaps the headless host for an engine fed by SDL's own queue.
 */
#include "Platform/Driver/ScriptDriver.h"

#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "support/ScratchDirectory.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Platform {
namespace {

using namespace UiBuilder;
using nlohmann::json;
using ::testing::HasSubstr;

EngineOptions Options(const Velmora::Testing::ScratchDirectory& scratch) {
    EngineOptions options;
    options.size = {200, 100};
    // Keeps the files the engine writes inside the scratch directory. The screenshot test relies
    // on this path.
    options.dataDirectory = scratch.Path() / "data";
    return options;
}

// A 200 x 100 screen: a button "OK" at (10, 10) that counts its clicks into "Status", a slider
// from 0 to 10 along x 50..150 at y 40..60, a hidden box, and a log of the keyboard's events.
class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() : host(Options(scratch)), driver(host.GetEngine(), out) {
        GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
        Button& ok = AddBox(canvas, "OK", 10, 10, 40, 20, Color::White()).Owner().AddComponent<Button>();
        Text& status = AddLabel(canvas, "Status", 60, 10, 100, 20, "idle", 10);
        // The count goes up before the text is built, so the first click shows "clicked 1".
        subscriptions += ok.OnClick().Subscribe(
            [this, &status](const Foundation::Unit&) { status.SetText("clicked " + std::to_string(++clicks)); });

        GameObject& track = AddBox(canvas, "Volume", 50, 40, 100, 20, Color::White()).Owner();
        slider = &track.AddComponent<Slider>();
        slider->maxValue = 10;
        AddBox(canvas, "Hidden", 0, 70, 20, 20, Color::Black()).Owner().SetActive(false);

        subscriptions += host.Keys().KeyDown().Subscribe([this](const KeyEvent& key) {
            // The key is logged before the quit below, so the log still holds the press that ended
            // the game. SDL names letter keys in upper case: SDLK_q is logged as "Q".
            keys.push_back("down " + std::string(SDL_GetKeyName(key.key)));
            if (key.key == SDLK_q) host.Loop().Quit();
        });
        subscriptions += host.Keys().KeyUp().Subscribe(
            [this](const KeyEvent& key) { keys.push_back("up " + std::string(SDL_GetKeyName(key.key))); });
        // This is frame 1, so a script's first step starts from a frame count of 1.
        host.Step();
    }

    // Clears the earlier reports first, so that Lines() sees only the latest run. The host and the
    // driver are not reset.
    int Drive(const std::string& script) {
        out.str("");
        return driver.RunFile(scratch.Write("script.jsonl", script));
    }
    // The JSON lines the driver wrote.
    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    // The order of these members matters. The host's options need the scratch path, and the driver
    // takes both the host's engine and the stream, so it comes after them. Destruction runs
    // backwards: the subscriptions go first, while the counters and the host their callbacks use
    // still exist.
    Velmora::Testing::ScratchDirectory scratch;
    HeadlessHost host;
    std::ostringstream out;
    ScriptDriver driver;
    Slider* slider = nullptr;
    int clicks = 0;
    std::vector<std::string> keys;
    Foundation::CompositeSubscription subscriptions;
};

// The tap at (0.15, 0.2) of a 200 x 100 screen lands on (30, 20), the middle of the button, and so
// counts as the second click. The last step names only "Canvas" and is given the label below it.
TEST_F(ScriptDriverTest, AClickReachesTheButtonAndEachStepReportsItsLine) {
    const int status = Drive(
        "# press OK once\n"
        "{\"step\": \"click\", \"path\": \"Canvas/OK\"}\n"
        "{\"step\": \"expectText\", \"path\": \"Canvas/Status\", \"text\": \"clicked 1\"}\n"
        "{\"step\": \"tap\", \"fraction\": [0.15, 0.2]}\n"
        "{\"step\": \"expectText\", \"path\": \"Canvas\", \"contains\": \"clicked 2\"}\n");
    EXPECT_EQ(status, ScriptDriver::kPassed);
    EXPECT_EQ(clicks, 2);
    auto lines = Lines();
    // Five lines but four reports, since the comment is no step. It still counts for the line
    // numbers, which start at 2.
    ASSERT_EQ(lines.size(), 4u);
    // The fixture used frame 1 and the click takes two more, so it ends at frame 3.
    EXPECT_EQ(lines[0], json::parse(R"({"line": 2, "step": "click", "ok": true, "frame": 3})"));
    EXPECT_EQ(lines[1]["line"], 3);
    EXPECT_EQ(lines[3]["line"], 5);
    EXPECT_FALSE(driver.FailedLine());
}

TEST_F(ScriptDriverTest, ADragMovesTheSliderAndPointsMayBeFractionsOfTheScreen) {
    // The track runs from x 50 to 150 for values 0 to 10, so letting go at 140 gives (140 - 50) /
    // 100 * 10 = 9.
    EXPECT_EQ(Drive(R"({"step": "drag", "from": [60, 50], "to": [140, 50], "frames": 4})"), 0);
    EXPECT_FLOAT_EQ(slider->Value(), 9.0f);
    // In pixels this goes from (140, 50), where the last drag ended, to (100, 50), the middle of
    // the track: 5. Both drags stay at y 50, clear of the button at y 10 to 30.
    EXPECT_EQ(Drive(R"({"step": "drag", "fromFraction": [0.7, 0.5], "toFraction": [0.5, 0.5]})"), 0);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptDriverTest, KeysAndTypingReachTheKeyboardAFrameLater) {
    const auto frame = host.FrameCount();
    EXPECT_EQ(Drive("{\"step\": \"keyDown\", \"key\": \"Left\"}\n"
                    "{\"step\": \"keyUp\", \"key\": \"Left\"}\n"
                    "{\"step\": \"key\", \"key\": \"Escape\"}\n"
                    "{\"step\": \"type\", \"text\": \"aBé\"}\n"),
              0);
    // The typed "a" and "B" each bring a key down and up, but "é" brings no key event at all.
    EXPECT_EQ(keys, (std::vector<std::string>{"down Left", "up Left", "down Escape", "up Escape", "down A", "up A",
                                              "down B", "up B"}));
    // 1 for keyDown, 1 for keyUp, 2 for the key press and 3 for the typed text make 7. The "é"
    // counts once although it is two bytes in UTF-8.
    EXPECT_EQ(host.FrameCount() - frame, 7u);  // one per key step, two for a press, one per character
}

TEST_F(ScriptDriverTest, AnExpectedTextThatDiffersFailsThatLineAndStopsTheScript) {
    const int status = Drive(
        "{\"step\": \"expectText\", \"path\": \"Canvas/Status\", \"text\": \"idle\"}\n"
        "{\"step\": \"expectText\", \"path\": \"Canvas/Status\", \"contains\": \"clicked\"}\n"
        "{\"step\": \"click\", \"path\": \"Canvas/OK\"}\n");
    EXPECT_EQ(status, ScriptDriver::kStepFailed);
    EXPECT_EQ(driver.FailedLine(), 2u);
    EXPECT_EQ(clicks, 0);
    // The failing step is reported too, but the click after it is not, as it never ran.
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["ok"], false);
    EXPECT_EQ(lines[1]["error"], R"("Canvas/Status" shows "idle", expected a text containing "clicked")");
}

TEST_F(ScriptDriverTest, StepsOnObjectsThatCannotBeUsedFail) {
    struct Case {
        const char* step;
        const char* error;
    };
    // The two expectations of an empty text matter here: neither a missing object nor an object
    // without a text may pass as one that shows "".
    const Case cases[] = {
        {R"({"step": "click", "path": "Canvas/Nope"})", "no object at \"Canvas/Nope\""},
        {R"({"step": "click", "path": "Canvas/Hidden"})", "\"Canvas/Hidden\" is hidden"},
        {R"({"step": "expectText", "path": "Canvas/Nope", "text": ""})", "no object at"},
        {R"({"step": "expectText", "path": "Canvas/OK", "text": ""})", "no text at \"Canvas/OK\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drive(std::string("{\"step\": \"wait\", \"frames\": 1}\n") + c.step), ScriptDriver::kStepFailed)
            << c.step;
        EXPECT_EQ(driver.FailedLine(), 2u) << c.step;
        EXPECT_THAT(driver.FailureReason(), HasSubstr(c.error)) << c.step;
    }
}

TEST_F(ScriptDriverTest, APathReachesAnObjectBelowAnySiblingOfTheSameName) {
    // Two screens presented on one canvas, each in a wrap of the same name.
    GameObject& canvas = *host.Find("Canvas");
    // The first Wrap holds Result and the second holds Notice. A search that settled on the first
    // Wrap would never find Notice, so it has to go on to the next sibling when the rest of the
    // path is not there.
    GameObject& under = AddRect(canvas, "Wrap", 0, 0, 200, 100);
    AddLabel(under, "Shared", 0, 0, 50, 10, "under", 10);
    AddLabel(AddRect(under, "Result", 0, 0, 200, 100), "Title", 0, 0, 50, 10, "result", 10);
    GameObject& front = AddRect(canvas, "Wrap", 0, 0, 200, 100);
    AddLabel(front, "Shared", 0, 0, 50, 10, "front", 10);
    AddLabel(AddRect(front, "Notice", 0, 0, 200, 100), "Title", 0, 0, 50, 10, "notice", 10);
    host.Step();

    // A limit of 0 frames makes the wait a plain check of the present state. The third path shows
    // that "." and empty segments are skipped.
    EXPECT_EQ(Drive("{\"step\": \"waitObject\", \"path\": \"Canvas/Wrap/Notice/Title\", \"timeoutFrames\": 0}\n"
                    "{\"step\": \"expectText\", \"path\": \"Canvas/Wrap/Notice/Title\", \"text\": \"notice\"}\n"
                    "{\"step\": \"expectText\", \"path\": \"Canvas/Wrap/./Result//Title\", \"text\": \"result\"}\n"
                    "{\"step\": \"click\", \"path\": \"Canvas/Wrap/Notice\"}\n"
                    // Where both hold the path, the first in sibling order is meant.
                    "{\"step\": \"expectText\", \"path\": \"Canvas/Wrap/Shared\", \"text\": \"under\"}\n"),
              ScriptDriver::kPassed)
        << driver.FailureReason();
    // Notice and Result both exist, but in different Wraps and not one below the other. Trying
    // several siblings must not join pieces of separate branches.
    EXPECT_EQ(Drive(R"({"step": "waitObject", "path": "Canvas/Wrap/Notice/Result", "timeoutFrames": 0})"),
              ScriptDriver::kStepFailed);
}

TEST_F(ScriptDriverTest, WaitsEndWhenTheThingIsThereAndFailWithTheirLineAtTheTimeout) {
    // "Canvas/Later" appears on the loop's fourth frame from now.
    const auto appearAt = host.FrameCount() + 4;
    auto adding = host.Loop().EveryUpdate().Subscribe([&](const Foundation::Unit&) {
        if (host.FrameCount() == appearAt) AddRect(*host.Find("Canvas"), "Later", 0, 0, 1, 1);
    });
    // The scene is already there, so its wait uses no frame and all four frames are left for the
    // object. It appears in the last one allowed, which must still count as in time.
    EXPECT_EQ(Drive("{\"step\": \"waitScene\", \"scene\": \"Headless\", \"timeoutFrames\": 0}\n"
                    "{\"step\": \"waitObject\", \"path\": \"Canvas/Later\", \"timeoutFrames\": 4}\n"),
              0);
    // The wait returns in the very frame that added the object, without stepping once more.
    EXPECT_EQ(host.FrameCount(), appearAt);

    const auto before = host.FrameCount();
    EXPECT_EQ(Drive("{\"step\": \"wait\", \"frames\": 2}\n"
                    "{\"step\": \"waitScene\", \"scene\": \"Title\", \"timeoutFrames\": 5}\n"),
              ScriptDriver::kStepFailed);
    EXPECT_EQ(driver.FailedLine(), 2u);
    EXPECT_EQ(driver.FailureReason(), "timed out after 5 frames waiting for scene \"Title\"");
    // 2 frames for the plain wait and 5 for the one that timed out.
    EXPECT_EQ(host.FrameCount() - before, 7u);

    // Seconds are the loop clock's: 0.09 s has passed after six frames at 60 Hz.
    EXPECT_EQ(Drive(R"({"step": "waitObject", "path": "Canvas/Never", "timeoutSeconds": 0.09})"),
              ScriptDriver::kStepFailed);
    // Five frames make about 0.083 s, still short of 0.09; the sixth brings it to 0.1 s.
    EXPECT_THAT(driver.FailureReason(), HasSubstr("after 6 frames"));
}

TEST_F(ScriptDriverTest, AScreenshotGoesUnderTheDataDirectoryOrWhereItIsToldAndAFailedWriteFails) {
    // An absolute path is used as it stands. The relative one goes below "screenshots" in the data
    // directory, and its "run" folder is not made by the test.
    const auto absolute = scratch.Path() / "shot.png";
    EXPECT_EQ(Drive("{\"step\": \"screenshot\", \"file\": \"run/first.png\"}\n"
                    "{\"step\": \"screenshot\", \"file\": \"" +
                    absolute.string() + "\"}\n"),
              0);
    const auto relative = scratch.Path() / "data" / "screenshots" / "run" / "first.png";
    for (const auto& file : {relative, absolute}) {
        std::ifstream png(file, std::ios::binary);
        // Starts as eight NUL bytes, so a missing or too short file cannot match the PNG
        // signature.
        std::string signature(8, '\0');
        png.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << file;
    }
    // The report gives the full path that was written, not the one in the script.
    EXPECT_EQ(Lines()[0]["file"], relative.string());

    // On Linux this device can be opened, but writes to it fail as on a full disk. The step must
    // therefore notice a failed write and not just a failed open.
    EXPECT_EQ(Drive(R"({"step": "screenshot", "file": "/dev/full"})"), ScriptDriver::kStepFailed);
    EXPECT_THAT(driver.FailureReason(), HasSubstr("/dev/full"));
}

TEST_F(ScriptDriverTest, AQuitStepEndsTheRunAndLaterLinesAreNotRun) {
    // Quitting by script is a pass, unlike a quit by the game that leaves steps undone.
    EXPECT_EQ(Drive("{\"step\": \"quit\"}\n{\"step\": \"click\", \"path\": \"Canvas/OK\"}\n"), 0);
    EXPECT_TRUE(host.Loop().QuitRequested());
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptDriverTest, AnInputStepMayQuitTheGameButAStepAfterTheQuitFails) {
    // The key q quits the game (see the fixture) on its way down; the press still did its part.
    EXPECT_EQ(Drive(R"({"step": "key", "key": "Q"})"), ScriptDriver::kPassed);
    // No "up Q": the game quit in the frame that took the press, so the release never arrived. The
    // step passes all the same.
    EXPECT_EQ(keys, (std::vector<std::string>{"down Q"}));
    // The quit request outlasts the run. A new script therefore fails at its first step, before
    // doing anything.
    EXPECT_EQ(Drive("{\"step\": \"screenshot\", \"file\": \"a.png\"}\n"), ScriptDriver::kQuitEarly);
    EXPECT_EQ(driver.FailedLine(), 1u);
    EXPECT_EQ(driver.FailureReason(), "the game quit before this step");
}

TEST_F(ScriptDriverTest, AWaitThatTheGameCutsShortFails) {
    // The script starts at frame 1, so the quit comes in frame 4: one frame goes to the first wait
    // and three of the second's ten are never reached by far more than its end. The wait must stop
    // there and run no further frame.
    const auto quitAt = host.FrameCount() + 3;
    auto quitting = host.Loop().EveryUpdate().Subscribe([&](const Foundation::Unit&) {
        if (host.FrameCount() == quitAt) host.Loop().Quit();
    });
    EXPECT_EQ(Drive("{\"step\": \"wait\", \"frames\": 1}\n{\"step\": \"wait\", \"frames\": 10}\n"),
              ScriptDriver::kQuitEarly);
    EXPECT_EQ(driver.FailedLine(), 2u);
    EXPECT_EQ(driver.FailureReason(), "the game quit during the wait");
    EXPECT_EQ(host.FrameCount(), quitAt);
}

TEST_F(ScriptDriverTest, AMalformedScriptRunsNothingAndNamesItsLine) {
    const auto frame = host.FrameCount();
    EXPECT_EQ(Drive("{\"step\": \"click\", \"path\": \"Canvas/OK\"}\n\n{\"step\": \"clik\"}\n"),
              ScriptDriver::kMalformed);
    EXPECT_EQ(host.FrameCount(), frame);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(driver.FailedLine(), 3u);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["line"], 3);
    EXPECT_EQ(lines[0]["ok"], false);
    EXPECT_EQ(lines[0]["error"], "unknown step \"clik\"");

    // A file that cannot be read is an exception, not a status, so callers of RunFile have to
    // handle both.
    EXPECT_THROW(driver.RunFile(scratch.Path() / "missing.jsonl"), std::runtime_error);
}

// The injector's events wait in the loop's queue like a player's and take SdlInput's path.
TEST_F(ScriptDriverTest, InjectedInputIsDispatchedByTheLoopNotAtTheCall) {
    InputInjector& input = driver.Input();
    input.MouseDown({30, 20});
    // The mouse is pointer -1. It does not exist until a frame has taken the press from the queue.
    EXPECT_EQ(host.Pointers().Pointer(-1), nullptr);
    host.Step();
    ASSERT_NE(host.Pointers().Pointer(-1), nullptr);
    input.MouseUp({30, 20});
    host.Step();
    EXPECT_EQ(clicks, 1);

    // Fingers, several at once, each its own pointer at its own place.
    input.FingerDown(501, {20, 80});
    // The finger ids are the caller's own. The pointers get small numbers instead, here 0 and 1 in
    // the order of touching.
    input.FingerDown(502, {180, 80});
    host.Step();
    ASSERT_NE(host.Pointers().Pointer(0), nullptr);
    ASSERT_NE(host.Pointers().Pointer(1), nullptr);
    EXPECT_EQ(host.Pointers().Pointer(0)->position, glm::vec2(20, 80));
    EXPECT_EQ(host.Pointers().Pointer(1)->position, glm::vec2(180, 80));
    // No step follows directly, so the releases wait in the queue and are taken in the same frame
    // as the key below.
    input.FingerUp(501, {20, 80});
    input.FingerUp(502, {180, 80});

    // Keys are stamped with the loop's clock when the frame takes them.
    double stamped = -1;
    // Starts at -1, a time the clock never shows, so an event that was not heard cannot pass the
    // comparison.
    auto heard = host.Keys().KeyDown().Subscribe([&](const KeyEvent& key) { stamped = key.time; });
    input.KeyDown(SDLK_SPACE);
    host.Step();
    EXPECT_DOUBLE_EQ(stamped, host.Clock().Now());
}

// A window's engine takes SDL's own queue and real time; the injector's events go through that
// queue. (The picture stays in memory: a window on the test machine's offscreen driver loads
// a GL stack that the leak checker cannot see into.)
TEST(ScriptDriverWindowTest, AClickReachesAButtonThroughSdlsQueue) {
    // Put together by hand to mix the parts: a display in memory, but a real clock and SDL's event
    // queue.
    auto engine = std::make_unique<Engine>(
        EngineOptions{}, Display::CreateHeadless({200, 100}, ResourceFolder(ResourceFolder::DefaultRoot())),
        std::make_unique<Foundation::SteadyClock>(), std::make_unique<SdlEventSource>());
    // Without a scripted queue, the injector has only SDL's queue to put its events in.
    ASSERT_EQ(engine->ScriptedEvents(), nullptr);
    GameObject& canvas = AddCanvas(engine->Scenes().CreateScene("Window"), "Canvas");
    Button& ok = AddBox(canvas, "OK", 10, 10, 40, 20, Color::White()).Owner().AddComponent<Button>();
    int clicks = 0;
    auto counting = ok.OnClick().Subscribe([&](const Foundation::Unit&) { ++clicks; });
    engine->Step();

    std::ostringstream out;
    ScriptDriver driver(*engine, out);
    // Parsed from memory and passed to Run, so this test needs no script file.
    std::istringstream script(R"({"step": "click", "path": "Canvas/OK"})"
                              "\n"
                              R"({"step": "key", "key": "Space"})");
    bool spaced = false;
    auto keys = engine->Keys().KeyDown().Subscribe([&](const KeyEvent& key) { spaced = key.key == SDLK_SPACE; });
    EXPECT_EQ(driver.Run(ParseDriveScript(script)), ScriptDriver::kPassed) << out.str();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(spaced);
}

}  // namespace
}  // namespace Platform
