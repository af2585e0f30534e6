/*
 * Runs the whole application headless on a throwaway resources folder and checks what a run leaves
 * behind: the picture on disk, the text on standard output, the returned status or the thrown
 * error. Each test adjusts the shared launch options and calls RunApplication with an installer
 * that either registers the start scene's composition root or leaves it out. The folder is built
 * before a test and deleted after it, so runs within one test share their data directory and
 * separate tests do not.
 */
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Core/ApplicationRunner.h"

namespace {

using namespace Platform;
using ::testing::HasSubstr;

// A resources folder with one start scene whose composition root the game must register.
class ApplicationRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Scenes");
        std::ofstream(root / "Scenes/Start.json")
            << R"({"compositionRoot": "StartInstaller", "objects": [{"name": "A"}]})";
        launch.engine.resources = root;
        // Lies inside root, so that TearDown removes the screenshots along with the scene files.
        launch.engine.dataDirectory = root / "data";
        launch.engine.size = {48, 24};
        launch.headless = true;
        launch.startScene = "Start";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Registers the start scene's root, noting the frame in which it ran.
    EngineInstaller Installer() {
        // Both lambdas keep `this`, and the inner one also keeps the engine by reference; it runs
        // later, when the scene is loaded, so the fixture must outlive the run.
        return [this](Engine& engine) {
            engine.Scenes().RegisterCompositionRoot("StartInstaller", [this, &engine](SceneContext&) {
                rootRanInFrame = engine.Loop().Time().FrameCount();
            });
        };
    }

    // The process id keeps test processes running side by side out of each other's folder. Tests
    // in one process get the same path again, which is why TearDown must clear it.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velmora-runner-test-" + std::to_string(::getpid()));
    LaunchOptions launch;
    std::uint64_t rootRanInFrame = 0;
};

TEST_F(ApplicationRunnerTest, AHeadlessRunLoadsTheStartSceneRunsItsFramesAndSavesTheLast) {
    launch.frames = 3;
    ::testing::internal::CaptureStdout();
    RunApplication(launch, Installer());
    const std::string said = ::testing::internal::GetCapturedStdout();
    const auto shot = root / "data" / "screenshots" / "Start.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_EQ(said, "Saved a screenshot of Start after 3 frames: " + shot.string() + "\n");
    EXPECT_EQ(rootRanInFrame, 2u);  // the frame after the one that read the file

    // With 0 frames asked for, the run still lasts 2, the frame in which the root ran above; the
    // given path takes the place of the one made from the scene's name.
    launch.frames = 0;
    launch.screenshot = root / "elsewhere.png";
    ::testing::internal::CaptureStdout();
    RunApplication(launch, Installer());
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("after 2 frames"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "elsewhere.png"));
}

TEST_F(ApplicationRunnerTest, AStartSceneThatDoesNotLoadIsAnErrorAndNoPicture) {
    try {
        // Registers nothing, so the root named in Start.json cannot be found; the error has to
        // name it.
        RunApplication(launch, [](Engine&) {});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("StartInstaller"));
    }
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "screenshots"));
}

TEST_F(ApplicationRunnerTest, ADriveScriptRunsOnTheStartSceneAndItsStatusIsTheRunsStatus) {
    launch.driveScript = root / "drive.jsonl";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // run reads it. Object A exists and A/B does not, so step 2 gives up after its 2 frames and
    // the status becomes 1.
    std::ofstream(launch.driveScript) << R"({"step": "waitObject", "path": "A", "timeoutFrames": 0})"
                                         "\n"
                                      << R"({"step": "waitObject", "path": "A/B", "timeoutFrames": 2})"
                                         "\n";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunApplication(launch, Installer()), 1);
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(said, HasSubstr(R"({"line":1,"step":"waitObject","ok":true)"));
    EXPECT_THAT(said, HasSubstr(R"({"line":2,"step":"waitObject","ok":false)"));
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "screenshots"));  // no picture unless a step takes one

    // Opening the file again truncates it: the second run sees only the quit step and ends with
    // status 0.
    std::ofstream(launch.driveScript) << R"({"step": "quit"})"
                                         "\n";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunApplication(launch, Installer()), 0);
    ::testing::internal::GetCapturedStdout();

    launch.frames = 3;  // the script says how long the run is
    EXPECT_THROW(RunApplication(launch, Installer()), std::invalid_argument);
}

}  // namespace
