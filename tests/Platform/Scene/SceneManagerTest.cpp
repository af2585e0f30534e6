/*
 * Drives a SceneManager frame by frame through a FrameLoop and checks the order in which scenes
 * load, start, unload and fail. The fixture writes small scene and template files to a scratch
 * folder; Probe components and Presenter objects add a line to one shared journal at points in
 * their life. A test queues loads or unloads, steps the loop, then compares the journal. A
 * successful load needs two steps, so asking for a result any earlier finds no scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Foundation/Log/Log.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Recorder.h"
#include "support/ScratchDirectory.h"

namespace {

using namespace Platform;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared by the whole process, so SetUp has to empty it before each test.
std::vector<std::string> journal;

// Recorders made from templates have no journal; this one writes to the test's.
class Probe : public Reflected<Probe, Component> {
public:
    static constexpr std::string_view TypeName = "Probe";
    // The tag comes from the scene or template file. It must be decoded before Awake runs, because
    // Awake already writes it: "panel.Awake".
    static void DescribeFields(FieldTable<Probe>& t) { t.Field("tag", &Probe::tag); }
    std::string tag;

protected:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// Bound once per scene by the composition roots below. Tick counts instead of writing to the
// journal, so the number of frames stepped does not alter the expected lists.
struct Presenter {
    std::string scene;
    void Initialize() { journal.push_back(scene + " presenter.Initialize"); }
    void Tick() { ++ticks; }
    void Dispose() { journal.push_back(scene + " presenter.Dispose"); }
    int ticks = 0;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        std::filesystem::create_directories(root / "Scenes");
        std::filesystem::create_directories(root / "UI");
        Write("UI/Panel", R"({"components": [{"type": "Probe", "tag": "panel"}]})");
        // Boot declares its Probe inline while Title gets one through the UI/Panel template, so
        // both ways of making components are covered. Broken names a component type that is not
        // registered, and Unrooted a composition root that is not.
        Write("Scenes/Boot", R"({"compositionRoot": "BootInstaller",
            "objects": [{"name": "Delegate", "components": [{"type": "Probe", "tag": "boot"}]}]})");
        Write("Scenes/Title", R"({"compositionRoot": "TitleInstaller",
            "objects": [{"template": "UI/Panel", "name": "View"}, {"name": "Camera"}]})");
        Write("Scenes/Broken", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
        Write("Scenes/Unrooted", R"({"compositionRoot": "Missing"})");
        RegisterSceneTypes(registry);
        // Needed before any load: without it the files that use Probe would fail as Broken does,
        // with an unknown component type.
        registry.Register<Probe>();
        for (const char* name : {"BootInstaller", "TitleInstaller"}) {
            // Both names share one installer, which tells the scenes apart by the context it is
            // handed. The factory copies the scene's name, so it does not depend on the context
            // still existing when the Presenter is made.
            scenes.RegisterCompositionRoot(name, [](SceneContext& context) {
                journal.push_back("root of " + context.scene.Name());
                context.container.Bind<Presenter>().AsSelf().FromFactory([scene = context.scene.Name()](Container&) {
                    return std::make_shared<Presenter>(Presenter{scene});
                });
            });
        }
        // Loads and unloads advance when the loop steps its participants; without this line the
        // operations would stay pending.
        loop.AddParticipant(scenes);
        // The order matters: Boot stands first, so it is the scene LoadFirstSceneAlone brings
        // back.
        scenes.SetSceneList({"Boot", "Title"});
    }
    // The folder must exist already, since ofstream does not create one. The stream is a
    // temporary, closed at the end of the statement, so the file is complete before a load reads
    // it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / (path + ".json")) << text; }

    // Members are built from top to bottom and destroyed in reverse, and the later ones are
    // constructed from the earlier ones. The loop therefore goes before the scenes it drives, the
    // scenes before their loader and container, and the scratch folder last. Keep this order when
    // adding members.
    Velmora::Testing::ScratchDirectory scratch;
    std::filesystem::path root = scratch.Path();
    TypeRegistry registry;
    TemplateLoader templates{ResourceFolder(root), registry};
    Container app;
    SceneManager scenes{templates, app};
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
};

TEST_F(SceneManagerTest, LoadsAdditivelyOverFramesThenCompletes) {
    Scene* completed = nullptr;
    const auto op = scenes.LoadSceneAsync("Title", LoadSceneMode::Additive, [&](Scene& s) {
        completed = &s;
        journal.push_back("completed");
    });
    EXPECT_FALSE(op->IsDone());
    loop.Step();  // reads and builds
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.SceneCount(), 0U);
    loop.Step();  // adds, composes, initializes, completes; the scene runs its first frame
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Error().empty());
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed, scenes.GetScene("Title"));
    EXPECT_EQ(scenes.ActiveScene(), completed);
    // Awake comes before the composition root, so a component cannot count on the scene's bindings
    // there. Start comes after the completion callback, which can still set things up for it.
    EXPECT_THAT(journal,
                ElementsAre("panel.Awake", "root of Title", "Title presenter.Initialize", "completed", "panel.Start"));
    std::vector<std::string> roots;
    for (auto* o : completed->RootObjects()) {
        roots.push_back(o->Name());
    }
    EXPECT_THAT(roots, ElementsAre("View", "Camera"));
    loop.Step(2);
    // The step that completed the load ran one tick and the two steps after it one each: 1 + 2 =
    // 3.
    EXPECT_EQ(scenes.ScopeOf(*completed)->Resolve<Presenter>()->ticks, 3);
}

TEST_F(SceneManagerTest, UnloadDestroysObjectsThenDisposesTheScope) {
    scenes.LoadSceneAsync("Boot");
    scenes.LoadSceneAsync("Title");
    // Both loads finish within the same two steps. Boot was queued first and becomes the active
    // scene; Title's arrival does not change that.
    loop.Step(2);
    ASSERT_EQ(scenes.SceneCount(), 2U);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Boot");
    scenes.SetActiveScene(*scenes.GetScene("Title"));
    int disposedSubscriptions = 0;
    // The scene takes over the subscription, so unloading it must dispose the subscription exactly
    // once.
    scenes.GetScene("Title")->Subscriptions() += Foundation::Subscription([&] { ++disposedSubscriptions; });
    journal.clear();
    bool unloaded = false;
    const auto op = scenes.UnloadSceneAsync("Title", [&] { unloaded = true; });
    loop.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(unloaded);  // told on the next frame
    EXPECT_EQ(scenes.GetScene("Title"), nullptr);
    // The unloaded scene was the active one, so the role falls to the scene that is left.
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Boot");
    EXPECT_EQ(disposedSubscriptions, 1);
    // Objects go before the scope, so OnDestroy can still use what the scope provides.
    EXPECT_THAT(journal, ElementsAre("panel.OnDestroy", "Title presenter.Dispose"));
    loop.Step();
    EXPECT_TRUE(unloaded);
    // Unloading a scene that is not loaded reports its error on the returned operation at once,
    // without a step.
    EXPECT_FALSE(scenes.UnloadSceneAsync("Title")->Error().empty());
}

TEST_F(SceneManagerTest, FirstSceneAloneReplacesEveryLoadedScene) {
    scenes.LoadSceneAsync("Boot");
    scenes.LoadSceneAsync("Title");
    loop.Step(2);
    journal.clear();
    scenes.LoadFirstSceneAlone();
    loop.Step(2);
    EXPECT_EQ(scenes.SceneCount(), 1U);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Boot");
    // Title, loaded last, is taken down first, and each scene loses its objects before its scope.
    // Boot is destroyed and built afresh although it was loaded already, and nothing of the new
    // copy runs until both old scenes are gone.
    EXPECT_THAT(journal,
                ElementsAre("panel.OnDestroy", "Title presenter.Dispose", "boot.OnDestroy", "Boot presenter.Dispose",
                            "boot.Awake", "root of Boot", "Boot presenter.Initialize", "boot.Start"));
}

TEST_F(SceneManagerTest, FailedLoadsAreLoggedNamingTheFileAndLoadNothing) {
    std::vector<std::string> logged;
    // The handle keeps the subscription alive for the length of the test. It is declared after the
    // list its callback fills, so it is destroyed before that list.
    auto listening = Foundation::Log::MessageReceived().Subscribe([&](const Foundation::LogMessage& m) {
        if (m.type == Foundation::LogType::Exception) {
            logged.push_back(m.text);
        }
    });
    bool completed = false;
    const auto missing = scenes.LoadSceneAsync("Missing", LoadSceneMode::Single, [&](Scene&) { completed = true; });
    const auto broken = scenes.LoadSceneAsync("Broken");
    const auto unrooted = scenes.LoadSceneAsync("Unrooted");
    const auto escaping = scenes.LoadSceneAsync("../../etc/passwd");
    loop.Step(3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scenes.SceneCount(), 0U);
    for (const auto& op : {missing, broken, unrooted, escaping}) {
        EXPECT_TRUE(op->IsDone());
        EXPECT_FALSE(op->Error().empty());
    }
    // Stops the test here if an entry is missing, since the lines below index the list. Messages
    // arrive in the order the loads were queued.
    ASSERT_EQ(logged.size(), 4U);
    EXPECT_THAT(logged[0], HasSubstr("not found : Scenes/Missing"));
    EXPECT_THAT(logged[1], HasSubstr("Scenes/Broken.json: Broken: unknown component type \"Nope\""));
    EXPECT_THAT(logged[2], HasSubstr("Scenes/Unrooted.json: no composition root is registered as \"Missing\""));
    EXPECT_THAT(logged[3], HasSubstr("leaves the resources folder"));
}

// The cap on the objects a template makes holds for a scene file's objects together.
TEST_F(SceneManagerTest, ASceneMakesABoundedNumberOfObjects) {
    // One copy of the template makes a root and perCopy - 1 children, so perCopy objects. Were the
    // limit 1000, a copy would make 200, well within it, while the six copies in the scene would
    // make 1200. Just a count kept across the whole file can catch that.
    const std::size_t perCopy = TemplateLoader::MaxObjects / 5;
    std::string children;
    for (std::size_t i = 1; i < perCopy; ++i) {
        children += i == 1 ? "{}" : ", {}";
    }
    Write("UI/Crowd", R"({"children": [)" + children + "]}");
    std::string objects;
    for (int i = 0; i < 6; ++i) {
        objects += i == 0 ? R"({"template": "UI/Crowd"})" : R"(, {"template": "UI/Crowd"})";
    }
    Write("Scenes/Crowded", R"({"objects": [)" + objects + "]}");
    const auto op = scenes.LoadSceneAsync("Crowded");
    loop.Step(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_THAT(op->Error(), AllOf(::testing::StartsWith("Scenes/Crowded.json: "),
                                   HasSubstr(fmt::format("makes more than {} objects", TemplateLoader::MaxObjects))));
    EXPECT_EQ(scenes.SceneCount(), 0U);
}

TEST_F(SceneManagerTest, ASceneFileWithANulByteIsRefused) {
    // The NUL is added as a string of length one because a literal converted from a char pointer
    // would end at it. The text before it is a valid scene by itself, so a reader stopping there
    // would load it without complaint.
    Write("Scenes/Nul", std::string(R"({"objects": []})") + std::string(1, '\0') + R"({"objects": 5})");
    const auto op = scenes.LoadSceneAsync("Nul");
    loop.Step(2);
    EXPECT_THAT(op->Error(), AllOf(::testing::StartsWith("Scenes/Nul.json: not valid JSON"), HasSubstr("a NUL byte")));
    EXPECT_EQ(scenes.SceneCount(), 0U);
}

}  // namespace
