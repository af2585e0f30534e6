#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Core/Engine.h"

namespace {

using namespace Platform;

struct Counter {
    int ticks = 0;
    void Tick() { ++ticks; }
};

class EngineTest : public ::testing::Test {
protected:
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
    engine->Loop().Step(10);
    EXPECT_TRUE(engine->Loop().QuitRequested());
    EXPECT_EQ(engine->Loop().Time().FrameCount(), 4U);
}

}  // namespace
