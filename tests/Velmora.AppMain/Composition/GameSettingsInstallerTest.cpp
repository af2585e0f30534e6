/*
 * Installs the game's score-window settings into a container and checks which of the shipped
 * assets comes out. FromResources reads the assets under a root folder, Install binds them, and
 * the number held by the bound IDebug decides which one a later Resolve hands back. The other
 * tests call FromResources alone: once to compare the normal asset with the defaults in code, and
 * once with broken files to see how a failed read is reported.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Services/ResourceFolder.h"
#include "Velmora.AppMain/Composition/GameSettingsInstaller.h"
#include "Velmora.Domain/Score/IDebug.h"
#include "support/FakeDebug.h"
#include "support/ScratchDirectory.h"

namespace Velmora::AppMain {
namespace {

using Platform::Container;

struct WindowCase {
    int debugWindow;       // what IDebug asks for
    float longNoteBad;     // the long-note Bad window then in force
    float singleNoteGood;  // and the single-note Good window
};

class ShippedWindows : public testing::TestWithParam<WindowCase> {};

// The shipped assets, and which one a debug switch selects.
TEST_P(ShippedWindows, TheDebugSwitchSelectsTheAssetInForce) {
    Container application;
    auto debug = std::make_shared<Velmora::Testing::FakeDebug>();
    debug->scoreWindow = GetParam().debugWindow;
    // The debug switch is in the container before the settings are asked for, because the asset in
    // force depends on it.
    application.BindInstance(debug).As<IDebug>();
    GameSettingsInstaller::Install(application,
                                   GameSettingsInstaller::FromResources(Platform::ResourceFolder::DefaultRoot()));

    const auto settings = application.Resolve<PlayerScoreWindowSettings>();
    EXPECT_FLOAT_EQ(settings->LongNoteWindow.BadTime, GetParam().longNoteBad);
    EXPECT_FLOAT_EQ(settings->SingleNoteWindow.GoodTime, GetParam().singleNoteGood);
    // The first copy is still held here, so the second cannot reuse its address and a differing
    // pointer really means another object.
    EXPECT_NE(application.Resolve<PlayerScoreWindowSettings>(), settings) << "one copy per request";
}

// Case 1 doubles the long-note Bad window, 0.132 to 0.264, and leaves the single-note Good at
// 0.099; case 2 changes both.
INSTANTIATE_TEST_SUITE_P(EachAsset, ShippedWindows,
                         testing::Values(WindowCase{0, 0.132F, 0.099F},  // WindowSettings, the game's
                                         WindowCase{1, 0.264F, 0.099F},  // DebugDoubleLongWindowSettings
                                         WindowCase{2, 0.2F, 0.15F}));   // DebugThreeFrameWindowSettings

TEST(GameSettings, TheGamesWindowsAreTheDefaultsTheRulesWereWrittenFor) {
    // Compared by value with a default-constructed object, so the asset and the defaults in the
    // code have to be changed together.
    EXPECT_EQ(GameSettingsInstaller::FromResources(Platform::ResourceFolder::DefaultRoot())->WindowSettings,
              PlayerScoreWindowSettings{});
}

TEST(GameSettings, AnAssetThatCannotBeReadIsAnErrorNamingItsFileAndField) {
    Velmora::Testing::ScratchDirectory content;
    // A file holding only its type is accepted, which is why the error below names the second file
    // and not this one.
    content.Write("Settings/WindowSettings.json", R"({"type": "PlayerScoreWindowSettings"})");
    content.Write("Settings/DebugDoubleLongWindowSettings.json",
                  R"({"type": "PlayerScoreWindowSettings", "LongNoteWindow": {"BadTime": -1}})");
    try {
        GameSettingsInstaller::FromResources(content.Path());
        // FAIL returns from the test, so the missing-file check further down does not run after
        // this failure.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The whole message is compared: the path is relative to the content root, without the
        // scratch directory in front.
        EXPECT_EQ(std::string(error.what()),
                  "Settings/DebugDoubleLongWindowSettings.json: LongNoteWindow.BadTime: expected a number of seconds, "
                  "0 or more");
    }
    // With the second file mended, the absent third one is the one fault left to throw.
    content.Write("Settings/DebugDoubleLongWindowSettings.json", R"({"type": "PlayerScoreWindowSettings"})");
    EXPECT_THROW(GameSettingsInstaller::FromResources(content.Path()), std::runtime_error)
        << "the third asset is missing";
}

}  // namespace
}  // namespace Velmora::AppMain
