#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Render3D/Sprite3D.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Stage/StagePresenter.h"
#include "Velmora.Presentation/Play/Stage/StageView.h"
#include "Velmora.Presentation/Play/Stage/StageViewController.h"
#include "support/FakeMaster.h"

namespace Velmora::Presentation::Testing {
namespace {

// The shipped stage template with the presenter of a play of a stage whose background is
// `background` (no stage at all when empty), started as the scene starts it.
struct StageScene : EffectsScene {
    explicit StageScene(const std::string& background, bool reducedMotion = false) {
        view = Add("Play/Stage/Stage").GetComponent<StageView>();
        auto stage = std::make_shared<Velmora::Testing::FakeStage>(1, "First", 0);
        stage->background = background;
        MusicInfomation music;
        if (!background.empty()) music.Music = stage;
        controller = std::make_shared<StageViewController>(*view, loader);
        presenter = std::make_shared<StagePresenter>([music] { return music; }, controller,
                                                     [reducedMotion] { return reducedMotion; });
        presenter->Initialize();
        host.Step(3);  // past the first frame's showing of the hidden parts
    }
    Platform::GameObject* Part(std::string_view path) const { return view->Owner().Find(path); }
    Platform::Animator& Combo() const { return *Part("StageBackground")->GetComponent<Platform::Animator>(); }
    float BeamsOpen() const { return Part("StageBackground/Beams")->GetTransform().LocalScale().x; }

    StageView* view = nullptr;
    std::shared_ptr<StageViewController> controller;
    std::shared_ptr<StagePresenter> presenter;
};

// The music stage's background asset is shown under the stage view: a picture on the common
// background's art layer, a template as it is; a play without a stage keeps the common layers.
TEST(StageBackground, TheMusicStageChoosesTheBackground) {
    struct Row {
        std::string background;
        bool added;
        std::string art;
    };
    const Row rows[] = {{"Stages/001_background", true, "Stages/001_background"},
                        {"Stages/006_background", true, "Stages/006_background"},
                        {"Play/Stage/StageBackground", true, ""},
                        {"", false, ""}};
    for (const Row& row : rows) {
        StageScene scene(row.background);
        Platform::GameObject* art = scene.Part("StageBackground/Art");
        ASSERT_EQ(art != nullptr, row.added) << row.background;
        if (art != nullptr) {
            EXPECT_EQ(art->GetComponent<Platform::Sprite3D>()->picture, row.art) << row.background;
        }
        EXPECT_EQ(scene.view->feverChanges.size(), row.added ? 1u : 0u);
        EXPECT_EQ(scene.view->comboChanges.size(), row.added ? 1u : 0u);
    }
}

// The combo drives the background's state machine: quiet below 50, a pulse with a shower of
// light at each milestone, then a brighter look held until the next; a break calms it again.
TEST(StageBackground, CombosPulseAtMilestonesAndABreakCalmsTheStage) {
    StageScene scene("Stages/001_background");
    auto* ring = scene.Part("StageBackground/RingLeft")->GetComponent<Platform::ParticleEmitter>();
    struct Row {
        int combo;
        const char* state;  // right after the combo
        const char* held;   // a second later
        bool shower;
        bool beamsOpen;
    };
    const Row rows[] = {{1, "Calm", "Calm", false, false},        {49, "Calm", "Calm", false, false},
                        {50, "Reach50", "Hold50", true, true},    {51, "Hold50", "Hold50", false, true},
                        {100, "Reach100", "Hold100", true, true}, {0, "Calm", "Calm", false, false},
                        {50, "Reach50", "Hold50", true, true}};
    for (const Row& row : rows) {
        ring->Clear();
        scene.presenter->UpdateComboCount(row.combo);
        scene.host.Step(2);
        EXPECT_EQ(scene.Combo().CurrentStateName(), row.state) << row.combo;
        EXPECT_EQ(ring->AliveCount() > 0, row.shower) << row.combo;
        scene.host.Step(60);
        EXPECT_EQ(scene.Combo().CurrentStateName(), row.held) << row.combo;
        EXPECT_EQ(scene.BeamsOpen() > 0.5f, row.beamsOpen) << row.combo;
    }
}

// With the player's reduced motion the stage stays calm through the milestones: no pulse, no
// shower across the screen.
TEST(StageBackground, ReducedMotionKeepsTheStageCalm) {
    StageScene scene("Stages/001_background", true);
    auto* ring = scene.Part("StageBackground/RingLeft")->GetComponent<Platform::ParticleEmitter>();
    for (int combo : {50, 100, 200}) {
        scene.presenter->UpdateComboCount(combo);
        scene.host.Step(2);
        EXPECT_EQ(scene.Combo().CurrentStateName(), "Calm") << combo;
        EXPECT_EQ(ring->AliveCount(), 0u) << combo;
    }
}

// Fever swaps the calm layers for the fever ones and its embers for the calm motes; a fever
// chance changes nothing here.
TEST(StageBackground, FeverSwitchesTheLookAndFeverChanceDoesNot) {
    StageScene scene("Stages/001_background");
    auto look = [&scene] {
        return std::tuple{
            scene.Part("StageBackground/FeverWash")->ActiveSelf(),
            scene.Part("StageBackground/FeverBeams")->ActiveSelf(),
            scene.Part("StageBackground/CalmVeil")->ActiveSelf(),
            scene.Part("StageBackground/FeverEmbers")->GetComponent<Platform::ParticleEmitter>()->IsPlaying(),
            scene.Part("StageBackground/Motes")->GetComponent<Platform::ParticleEmitter>()->IsPlaying()};
    };
    const auto calm = std::tuple{false, false, true, false, true};
    const auto fever = std::tuple{true, true, false, true, false};
    EXPECT_EQ(look(), calm);
    scene.presenter->TriggerFeverChance(true);
    EXPECT_EQ(look(), calm);
    scene.presenter->TriggerFever(true);
    EXPECT_EQ(look(), fever);
    scene.host.Step(5);
    EXPECT_EQ(look(), fever);
    scene.presenter->TriggerFever(false);
    EXPECT_EQ(look(), calm);
}

// Appear plays both animators' "appear" and calls back once, when both have completed.
TEST(StageBackground, AppearCallsBackOnceBothAnimatorsHaveCompleted) {
    StageScene scene("Stages/001_background");
    int calls = 0;
    scene.controller->Appear([&calls] { ++calls; });
    scene.host.Step(10);
    EXPECT_EQ(calls, 0);
    scene.host.Step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scene.view->laneAnimator->IsTag("Complete"));
    scene.host.Step(30);
    EXPECT_EQ(calls, 1);
    // A second appear drops nothing of the first (it is done) and calls back again.
    scene.controller->Appear([&calls] { calls += 10; });
    scene.host.Step(70);
    EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
