/*
 * Builds complete engines over a small folder of scene and text files and checks that services,
 * scenes, streams and drawing work together over whole frames. The central test makes a headless
 * engine and one on real time with SDL's queue, sends both the same key and compares the ordered
 * journals they write. The helper types write to that journal from different places: a scene
 * component, an object bound in the application scope and a frame participant. Bindings are made
 * before the application scope is initialized, and frames are stepped only after that.
 */
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Render/Text.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/UITime.h"

namespace {

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Nothing in the test calls Tick: binding the type in the application scope is enough for the
// engine to call it once a frame, which the count of 3 after three frames proves.
struct Counter {
    int ticks = 0;
    void Tick() { ++ticks; }
};

using Journal = std::vector<std::string>;

// A behaviour of a scene that notes its walks and changes its label every frame, so that every
// frame has something to draw.
class FrameRecorder : public Reflected<FrameRecorder, Component> {
public:
    static constexpr std::string_view TypeName = "EngineTestFrameRecorder";
    static void DescribeFields(FieldTable<FrameRecorder>&) {}

    // Both pointers are set right after AddComponent and before the first frame, because Update
    // uses them without a null check.
    Journal* journal = nullptr;
    Text* label = nullptr;
    std::vector<bool> uiTimeWasTheLoops;

protected:
    void Update() override {
        journal->push_back("scene update");
        label->SetText(std::to_string(++frames_));
        // The two delta times are compared exactly, so UI time that was measured separately, even
        // with a tiny difference, would record false.
        const FrameLoop* loop = FrameLoop::Running();
        uiTimeWasTheLoops.push_back(loop != nullptr && UITime::DeltaTime() == loop->Time().DeltaTime());
    }
    void LateUpdate() override { journal->push_back("scene late update"); }

private:
    int frames_ = 0;
};

struct Ticking {
    Journal* journal = nullptr;
    // The journal is handed over only after the application scope is initialized, so a tick before
    // that moment writes nothing.
    void Tick() {
        if (journal != nullptr) journal->push_back("application tick");
    }
};

// Runs after the engine's own participants and notes whether the frame was drawn.
struct EndOfFrame final : IFrameParticipant {
    EndOfFrame(Journal& journal, UIRenderer& renderer) : journal(journal), renderer(renderer) {}
    // Late update comes before rendering and the end of the frame after it, so a count that grew
    // between the two, say from 4 to 5, means this very frame was painted.
    void LateUpdate() override { paintsBefore = renderer.PaintCount(); }
    void EndFrame() override {
        if (renderer.PaintCount() > paintsBefore) journal.push_back("drawn");
        journal.push_back("end of frame");
    }
    Journal& journal;
    UIRenderer& renderer;
    int paintsBefore = 0;
};

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// Unsets an environment variable for a test's length.
class UnsetVariable {
public:
    // Only the pointer to the name is kept, so it must outlive the guard, as a string literal
    // does. The value is copied before unsetting, since the pointer from getenv need not stay
    // valid afterwards.
    explicit UnsetVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
        ::unsetenv(name);
    }
    // A variable that was not set to begin with has nothing saved and stays unset.
    ~UnsetVariable() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
    }
    // A copy would restore the variable a second time, perhaps while the other guard still needs
    // it gone.
    UnsetVariable(const UnsetVariable&) = delete;
    UnsetVariable& operator=(const UnsetVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class EngineTest : public ::testing::Test {
protected:
    // The scene names a composition root, "Boot", that a test has to register before loading it;
    // the text file gives that root something to look up.
    void SetUp() override {
        std::filesystem::create_directories(root / "Scenes");
        std::filesystem::create_directories(root / "Localization");
        std::ofstream(root / "Scenes/Boot.json") << R"({"compositionRoot": "Boot", "objects": [{"name": "Delegate"}]})";
        std::ofstream(root / "Localization/English.json") << R"({"texts": {"hello": "Hello"}})";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velmora-engine-test-" + std::to_string(::getpid()));
};

TEST_F(EngineTest, HeadlessEngineLoadsASceneWhoseRootUsesTheEnginesServices) {
    auto engine = Engine::CreateHeadless({root, root / "data", {}});
    engine->ApplicationScope().Bind<Counter>().AsSelf();
    engine->ApplicationScope().Initialize();
    std::string greeting;
    // Runs while the frames below are stepped, not here; it writes to `greeting` by reference, so
    // that string is checked only after the steps.
    engine->Scenes().RegisterCompositionRoot("Boot", [&](SceneContext& context) {
        auto& localization = *context.container.Resolve<LocalizationTable>();
        localization.SetLanguage("English");
        greeting = localization.Get("hello");
        EXPECT_EQ(context.container.Resolve<SceneManager>().get(), &context.scenes);
        EXPECT_EQ(context.container.Resolve<Application>()->PersistentDataPath(), root / "data");
    });
    engine->Scenes().SetSceneList({"Boot"});
    engine->Scenes().LoadFirstSceneAlone();
    engine->Loop().Step(3);
    EXPECT_EQ(greeting, "Hello");
    ASSERT_NE(engine->Scenes().GetScene("Boot"), nullptr);
    EXPECT_NE(engine->Scenes().GetScene("Boot")->Find("Delegate"), nullptr);
    EXPECT_EQ(engine->ApplicationScope().Resolve<Counter>()->ticks, 3);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    engine->ScriptedEvents()->PushNow(quit);
    // Ten frames are asked for but only one more runs: the quit is taken, that frame is still
    // counted, and the count goes from 3 to 4.
    engine->Loop().Step(10);
    EXPECT_TRUE(engine->Loop().QuitRequested());
    EXPECT_EQ(engine->Loop().Time().FrameCount(), 4U);
}

// The window's engine and the headless one differ only in their clock and event source (and
// the window): the same scripted frames give the same journal. The "window-style" engine here
// has real time and SDL's own queue on a picture in memory.
TEST_F(EngineTest, AWindowStyleAndAHeadlessEngineRunTheSameFrame) {
    const EngineOptions options{root, root / "data", {}, {64, 32}};
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Engine>()> make;
        std::function<void(Engine&, SDL_Event)> push;
    };
    const Case cases[] = {
        {"headless", [&] { return Engine::CreateHeadless(options); },
         [](Engine& engine, SDL_Event event) { engine.ScriptedEvents()->PushNow(event); }},
        {"window-style",
         [&] {
             // SDL's queue belongs to the whole process. Flushing it after the display exists and
             // before the engine is made keeps leftover events from adding entries to the journal.
             auto display = Display::CreateHeadless(options.size, ResourceFolder(root));
             SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
             return std::make_unique<Engine>(options, std::move(display), std::make_unique<Foundation::SteadyClock>(),
                                             std::make_unique<SdlEventSource>());
         },
         [](Engine&, SDL_Event event) { SDL_PushEvent(&event); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        auto engine = c.make();
        engine->ApplicationScope().Bind<Ticking>().AsSelf();
        engine->ApplicationScope().Initialize();
        engine->ApplicationScope().Resolve<Ticking>()->journal = &journal;
        EXPECT_EQ(engine->ApplicationScope().Resolve<Keyboard>().get(), &engine->Keys());
        EXPECT_EQ(engine->ApplicationScope().Resolve<UIRenderer>().get(), &engine->Renderer());

        GameObject& canvas = UiBuilder::AddCanvas(engine->Scenes().CreateScene("Main"), "Canvas");
        auto& recorder = canvas.AddComponent<FrameRecorder>();
        recorder.journal = &journal;
        recorder.label = &UiBuilder::AddLabel(canvas, "Label", 0, 0, 64, 32, "", 10);
        // Joins after the engine has added its own participants, so its end of frame comes last.
        // It refers to the journal and the renderer, and is taken out of the loop again before
        // either goes away.
        EndOfFrame end(journal, engine->Renderer());
        engine->Loop().AddParticipant(end);
        auto update = engine->Loop().EveryUpdate().Subscribe([&](const auto&) { journal.push_back("every update"); });
        auto late =
            engine->Loop().EveryLateUpdate().Subscribe([&](const auto&) { journal.push_back("every late update"); });
        auto keys = engine->Keys().KeyDown().Subscribe([&](const KeyEvent&) { journal.push_back("key"); });

        c.push(*engine, KeyDown(SDLK_z));
        engine->Step(2);
        engine->Loop().RemoveParticipant(end);
        // The key was pushed once, so it opens only the first frame: 8 entries for that frame,
        // then the same 7 without the key for the second, 15 in all.
        EXPECT_THAT(journal,
                    ElementsAre("key", "scene update", "application tick", "every update", "scene late update",
                                "every late update", "drawn", "end of frame", "scene update", "application tick",
                                "every update", "scene late update", "every late update", "drawn", "end of frame"));
        EXPECT_THAT(recorder.uiTimeWasTheLoops, ElementsAre(true, true));
    }
}

TEST_F(EngineTest, NeedsNoHomeUntilTheDefaultDataDirectoryIsAskedFor) {
    // Declared before the engines, so the variables come back only after both engines are
    // destroyed.
    const UnsetVariable home("HOME");
    const UnsetVariable data("XDG_DATA_HOME");
    auto given = Engine::CreateHeadless({root, root / "data", {}, {16, 16}});
    EXPECT_EQ(given->App().PersistentDataPath(), root / "data");

    // Creating an engine with an empty data directory must succeed; the error comes only when the
    // path is asked for, and its text must point to the option that supplies one.
    auto defaulted = Engine::CreateHeadless({root, {}, {}, {16, 16}});
    try {
        (void)defaulted->App().PersistentDataPath();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("--data-dir"));
    }
}

}  // namespace
