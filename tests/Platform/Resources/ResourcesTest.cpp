/*
 * Checks loading of pictures, texts and templates by path from a folder of small files written
 * afresh for each test. Direct loads return at once or throw. Asynchronous ones are tied to a
 * frame loop that the test steps by hand, so their callbacks arrive at a known frame. Failures of
 * those loads reach the caller's handler or, without one, the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Resources/Resources.h"
#include "support/ScratchDirectory.h"

namespace {

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ResourcesTest : public ::testing::Test {
protected:
    // The folders have to exist before Write runs, because an output stream creates no directories
    // and a failed open would lose the text silently.
    void SetUp() override {
        std::filesystem::create_directories(root / "UI");
        std::filesystem::create_directories(root / "Notes");
        Write("UI/logo.png", "\x89PNG fake");
        Write("UI/icon.svg", "<svg/>");
        // The same name with two extensions makes a lookup without an extension choose between
        // them.
        Write("UI/both.png", "png");
        Write("UI/both.svg", "svg");
        Write("UI/Panel.json", R"({"name": "Panel"})");
        // Written in reverse name order, so that LoadTexts returning "a" before "b" cannot come
        // from the order of creation.
        Write("Notes/b.txt", "second");
        Write("Notes/a.txt", "first");
        RegisterSceneTypes(registry);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    // Members are built in this order, and later ones take earlier ones as arguments: the folder
    // path comes from scratch, the loop needs the clock and events, and resources needs both
    // templates and scheduler.
    Velmora::Testing::ScratchDirectory scratch;
    std::filesystem::path root = scratch.Path();
    TypeRegistry registry;
    TemplateLoader templates{ResourceFolder(root), registry};
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
    FrameScheduler scheduler{loop};
    Resources resources{templates, scheduler};
};

TEST_F(ResourcesTest, PicturesByPathWithOrWithoutTheirExtension) {
    struct Row {
        const char* path;
        const char* format;
        const char* bytes;
    };
    // "UI/both" expects the png although an svg exists too; naming the extension picks the svg.
    const Row rows[] = {{"UI/logo", "png", "\x89PNG fake"},
                        {"UI/icon", "svg", "<svg/>"},
                        {"UI/both", "png", "png"},
                        {"UI/both.svg", "svg", "svg"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const auto picture = resources.LoadPicture(row.path);
        EXPECT_EQ(picture.format, row.format);
        EXPECT_EQ(picture.bytes, row.bytes);
    }
    // A missing picture is a runtime_error that names the path as requested. A file that exists
    // but is no picture, and a path that climbs out of the folder, are invalid arguments instead.
    EXPECT_THAT([&] { resources.LoadPicture("UI/none"); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("not found : UI/none")));
    EXPECT_THROW(resources.LoadPicture("UI/Panel.json"), std::invalid_argument);
    EXPECT_THROW(resources.LoadPicture("../outside/logo"), std::invalid_argument);
}

TEST_F(ResourcesTest, TextsTemplatesAndFolders) {
    EXPECT_EQ(resources.LoadText("Notes/a"), "first");
    const auto notes = resources.LoadTexts("Notes");
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_EQ(notes[0].name, "a");
    EXPECT_EQ(notes[1].text, "second");
    EXPECT_EQ(resources.LoadTemplate("UI/Panel")->Name(), "Panel");
}

TEST_F(ResourcesTest, AsynchronousLoadsCompleteOnALaterFrame) {
    std::vector<std::string> heard;
    // One step first puts the requests in frame 1, so "second@2" proves that the text arrived in
    // the next frame.
    loop.Step();
    auto text = resources.LoadTextAsync(
        "Notes/b", [&](std::string t) { heard.push_back(t + "@" + std::to_string(loop.Time().FrameCount())); });
    auto view =
        resources.LoadTemplateAsync("UI/Panel", [&](std::unique_ptr<GameObject> o) { heard.push_back(o->Name()); });
    auto picture = resources.LoadPictureAsync("UI/icon", [&](PictureResource p) { heard.push_back(p.format); });
    auto cancelled = resources.LoadTextAsync("Notes/a", [&](std::string t) { heard.push_back(t); });
    // Disposed before the next step, so "first" must not appear among the results.
    cancelled.Dispose();
    EXPECT_TRUE(heard.empty());
    loop.Step();
    EXPECT_THAT(heard, ElementsAre("second@2", "Panel", "svg"));
}

TEST_F(ResourcesTest, FailedAsynchronousLoadGoesToItsHandlerOrTheLog) {
    std::vector<std::string> errors;
    auto handled = resources.LoadTextAsync(
        "Notes/missing", [](std::string) { FAIL(); },
        [&](std::exception_ptr e) {
            // An exception_ptr cannot be read directly; rethrowing it is the way to get at the
            // message.
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& error) {
                errors.push_back(std::string("handled: ") + error.what());
            }
        });
    auto listening = Foundation::Log::MessageReceived().Subscribe([&](const Foundation::LogMessage& m) {
        if (m.type == Foundation::LogType::Exception) {
            errors.push_back("logged: " + m.text);
        }
    });
    // No error handler is given here, so the failure has to turn up in the log as an exception
    // message.
    auto logged = resources.LoadPictureAsync("UI/missing", [](PictureResource) { FAIL(); });
    loop.Step();
    EXPECT_THAT(errors, ElementsAre("handled: not found : Notes/missing", "logged: not found : UI/missing"));
}

}  // namespace
