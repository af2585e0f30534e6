#include <gtest/gtest.h>

#include "Platform/Render/Image.h"
#include "Velmora.Presentation/Play/Effects/NoteResultView.h"

#include <SDL.h>

#include "Platform/Render/Text.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Presentation/Audio/MusicManager.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneWireFrame.h"

namespace Velmora::AppMain {
namespace {

using Testing::SaveOnDisk;
using Testing::ShellGame;

struct Rgb {
    int r, g, b;
};
Rgb ColourAt(ShellGame& game, int x, int y) {
    const std::uint32_t p = game.host.PixelAt(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}

// A player past the first run, in the play scene of stage 1 from home's play button.
class PlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::RegisterRender3DTypes(Platform::TypeRegistry::Default());
        SaveOnDisk(game.inputs.application).Advance(3);
        ASSERT_TRUE(game.WaitForScene("Title"));
        game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
        game.PressPlayAtHome();
        ASSERT_TRUE(game.WaitForScene("Play"));
    }

    // Each overlay in a wrap container named after it.
    Platform::GameObject* Overlay(const std::string& path) {
        const std::string view = path.substr(0, path.find('/'));
        Platform::GameObject* found = game.host.Find("PlayCanvas/" + view + "Wrap/" + path);
        return found != nullptr && !found->IsDestroyPending() ? found : nullptr;
    }
    bool Shown(const std::string& view) { return Overlay(view) != nullptr; }
    Platform::Scene& PlayScene() { return *game.host.GetEngine().Scenes().GetScene("Play"); }
    Presentation::MusicManager& Music() {
        return *game.host.GetEngine().Scenes().ScopeOf(PlayScene())->Resolve<Presentation::MusicManager>();
    }
    Presentation::PlaySceneWireFrame& WireFrame() {
        return *game.host.GetEngine().Scenes().ScopeOf(PlayScene())->Resolve<Presentation::PlaySceneWireFrame>();
    }
    void Escape() {
        game.host.KeyPress(SDLK_ESCAPE);
        game.host.Step();
    }
    // The intro, its two seconds, and the play view's arrival.
    void WaitForPlay() {
        ASSERT_TRUE(game.StepUntil([&] { return Shown("GameIntroView"); }, 120));
        ASSERT_TRUE(game.StepUntil([&] { return Music().IsEnabled(); }, 400));
    }

    ShellGame game;
};

TEST_F(PlaySceneTest, MidStageTheHighwayThePauseButtonAndTheJudgementShow) {
    WaitForPlay();
    // Chart time 2.7 s: the first note passed unplayed, the next ones on their way, life still
    // far from zero.
    game.host.Step(280);
    EXPECT_FALSE(Shown("GameIntroView"));
    // The pause button's left bar (white) in the top-right corner, its dark face between the bars.
    const Rgb bar = ColourAt(game, 1217, 52);
    EXPECT_GT(bar.r + bar.g + bar.b, 600) << bar.r << "," << bar.g << "," << bar.b;
    const Rgb face = ColourAt(game, 1224, 52);
    EXPECT_LT(face.r + face.g + face.b, 300) << face.r << "," << face.g << "," << face.b;
    // The golden judgement line across the middle of the highway.
    const Rgb line = ColourAt(game, 640, 576);
    EXPECT_GT(line.r, 180);
    EXPECT_GT(line.g, 140);
    EXPECT_LT(line.b, line.r);
    // The night sky beside the highway.
    const Rgb sky = ColourAt(game, 60, 300);
    EXPECT_LT(sky.r + sky.g + sky.b, 150);
    // Nobody plays: the notes that passed were missed, and the judgement label says so.
    Presentation::NoteResultView* label = nullptr;
    for (Platform::GameObject* root : game.host.GetEngine().Scenes().GetScene("Play")->RootObjects()) {
        if (auto* found = root->GetComponentInChildren<Presentation::NoteResultView>(true)) label = found;
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->image, nullptr);
    EXPECT_EQ(label->image->Sprite(), label->PictureOf(NoteResult::Miss));
}

// The back key, as the wire frame answers it: nothing during the intro, a pause while playing,
// the pause view's resume (once, however often it is pressed), and a pause that gives up.
TEST_F(PlaySceneTest, TheBackKeyPausesResumesOnceAndThePauseViewGivesUp) {
    ASSERT_TRUE(game.StepUntil([&] { return Shown("GameIntroView"); }, 120));
    Escape();
    EXPECT_FALSE(Shown("GamePauseView")) << "the intro is not paused";
    WaitForPlay();

    Escape();
    ASSERT_TRUE(Shown("GamePauseView"));
    EXPECT_FALSE(Music().IsEnabled());
    const float pausedAt = Music().Time();
    game.host.Step(120);
    EXPECT_FLOAT_EQ(Music().Time(), pausedAt) << "the clock stands while paused";

    Escape();  // resumes: the buttons go at once, the view with its animation
    Escape();  // ignored while the resume runs
    EXPECT_FALSE(Overlay("GamePauseView/Card/Buttons")->ActiveSelf());
    ASSERT_TRUE(game.StepUntil([&] { return !Shown("GamePauseView"); }, 120));
    EXPECT_TRUE(Music().IsEnabled());
    EXPECT_NEAR(Music().Time(), pausedAt, 0.5f) << "resumed where it stopped";
    EXPECT_FALSE(WireFrame().Back()) << "nothing left for the back key but the play";

    Escape();
    ASSERT_TRUE(Shown("GamePauseView"));
    game.host.Step(30);
    const auto rect = Overlay("GamePauseView/Card/Buttons/Retire")->GetRectTransform()->WorldRect();
    game.host.ClickAt({rect.Center().x, game.host.GetEngine().Renderer().ScreenSize().y - rect.Center().y});
    EXPECT_TRUE(game.WaitForScene("Home"));
}

}  // namespace
}  // namespace Velmora::AppMain
