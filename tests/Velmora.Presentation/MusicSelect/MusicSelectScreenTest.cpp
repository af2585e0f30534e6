// The music select screen on its real template: the selection it hands the presenter, the
// remembered difficulty, the preview that waits for the wheel to stop, and the locked stage.
#include <gtest/gtest.h>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionView.h"
#include "Velmora.Presentation/MusicSelect/MusicSelectTypes.h"
#include "Velmora.Presentation/MusicSelect/MusicSelectViewController.h"
#include "Velmora.Presentation/MusicSelect/RankStarIcon.h"

namespace Velmora::Presentation {
namespace {

// Builds a stage whose name, preview cue and artwork path all come from its id, so a test can tell
// from a recorded string which stage it belongs to.
MusicStageSelectItem Stage(int id, bool locked) {
    MusicStageSelectItem item;
    item.MstMusicStageId = id;
    item.Name = "Stage " + std::to_string(id);
    item.AudioAssetPath = "preview_" + std::to_string(id);
    item.IsLocked = locked;
    // Stage 2's art is missing from the resources.
    item.ArtworkImagePath = id == 2 ? "Stages/missing_artwork" : "Stages/00" + std::to_string(id) + "_artwork";
    return item;
}

MusicStageVariantSelectItem Variant(int stage, int id, GameDifficulty difficulty) {
    MusicStageVariantSelectItem item;
    item.MstMusicStageId = stage;
    item.MstMusicStageVariantId = id;
    item.Difficulty = difficulty;
    // The level is the last digit of the id plus one: 11 gives 2 and 33 gives 4. It cannot be 0
    // for these ids, so a shown level of 0 must come from the screen itself.
    item.DifficultyLevel = id % 10 + 1;
    return item;
}

// Stage 1 has Normal and Wizard, stage 2 (locked) Normal only, stage 3 Normal and Ultimate.
struct FakePresenter final : IMusicSelectViewDelegate {
    std::shared_ptr<const IHomeViewModel> GetHomeViewModel() override {
        return std::make_shared<HomeViewModel>("Lyra", 3, "",
                                               std::vector{Stage(1, false), Stage(2, true), Stage(3, false)}, 30);
    }
    void OnPlayStart() override { ++plays; }
    void OnShowOption() override {}
    void OnCharacterSelect() override {}
    void OnOpenQuillmoor() override {}
    void OnUserRank() override {}
    MusicStageVariantSelectItem GetDefaultSelectedStageVariant() override {
        return Variant(1, 11, GameDifficulty::Normal);
    }
    std::vector<MusicStageVariantSelectItem> GetStageVariantSelectItemViewModels() override {
        // The answer follows the last stage handed to SelectMusicStage. Before any selection stage
        // is 0, which falls to the default branch and gives stage 3's variants, so the screen has
        // to select its stage before it asks for them.
        switch (stage) {
            case 1: {
                // The one variant with a record, with values that differ from each other, so a
                // value shown in the wrong place is noticed.
                auto wizard = Variant(1, 12, GameDifficulty::Wizard);
                wizard.BestScore = 1234567;
                wizard.BestRank = ScoreRank::A;
                wizard.MaxCombo = 321;
                return {Variant(1, 11, GameDifficulty::Normal), wizard};
            }
            case 2:
                return {Variant(2, 21, GameDifficulty::Normal)};
            default:
                return {Variant(3, 31, GameDifficulty::Normal), Variant(3, 33, GameDifficulty::Ultimate)};
        }
    }
    void SelectMusicStage(const MusicStageSelectItem& item) override { stage = item.MstMusicStageId; }
    void SelectMusicStageVariant(const MusicStageVariantSelectItem& item) override {
        variant = item.MstMusicStageVariantId;
    }

    // Zero means that nothing has been handed over yet, as the ids start at 1.
    int stage = 0;
    int variant = 0;
    int plays = 0;
};

// Stands in for both the music and the sound effects, as one shared object. Previews are kept in
// order, so a test sees which cues were started and also that nothing was started in between.
struct FakeMusic final : IBGMPlayable, ISEPlayable {
    void PlaySystemBGMIfNeed() override {}
    void PlayBGMIfNeed(BGMCue) override {}
    void StopBGM() override {}
    void PlayPreview(const std::string& cue) override { previews.push_back(cue); }
    void StopPreview() override { ++stops; }
    void PlayStart() override {}
    void PlayTap() override { ++taps; }
    void PlaySE(SystemCue) override {}
    void PreviewTap() override {}
    std::vector<std::string> previews;
    int stops = 0, taps = 0;
};

// Opens the real screen in a headless window, with a fake presenter and fake sound. Tests drive it
// through the controller's button handlers or the wheel, and let time pass with host.Step, counted
// in frames of a sixtieth of a second.
class MusicSelectScreen : public ::testing::Test {
protected:
    MusicSelectScreen()
        : host({1280, 720}),
          source(host.GetEngine().GetResources(), host.GetEngine().Templates(), host.Renderer().Pictures()) {
        // The component types are registered before the screen is presented, because its template
        // can be built only from types the registry knows.
        Platform::TypeRegistry& types = Platform::TypeRegistry::Default();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterUITypes(types);
        Platform::RegisterAnimationTypes(types);
        UIKit::RegisterUIKitTypes(types);
        RegisterMusicSelectTypes(types);
        host.GetEngine().Localization().SetLanguage("English");
        LocalizeHelper::Install(host.GetEngine().Localization());
        // The context and the view bundle are shared by the whole process. They are filled before
        // the controller is presented, and the destructor empties them again so that the next test
        // starts clean.
        UIKit::UIContext::Main().Install(source);
        UIKit::UIViewBundle::Main().AddRepository("UI/Home/HomeViews");
        auto& canvas = Platform::UiBuilder::AddCanvas(host.GetScene(), "Canvas").AddComponent<UIKit::UICanvas>();

        // The scheduler, keyboard and sprite cache are passed as plain pointers into host and
        // source. The fixture keeps both alive until after the controller is released.
        MusicSelectViewController::Collaborators c;
        c.viewDelegate = presenter;
        c.bgm = music;
        c.se = music;
        c.scheduler = &host.GetEngine().Scheduler();
        c.keyboard = &host.Keys();
        c.spriteCache = &source;
        controller = std::make_shared<MusicSelectViewController>(std::move(c));
        canvas.RootViewController()->PresentChildController(controller, false, {});
        host.Step(5);
    }
    ~MusicSelectScreen() override {
        // Order matters: the controller and the scene go first, while host, source and the shared
        // context still exist for whatever their views release on the way out. The shared state is
        // reset after that, and the members themselves are destroyed last.
        controller.reset();
        host.GetScene().Clear();
        UIKit::UIViewBundle::ResetMain();
        UIKit::UIContext::Main().Reset();
        LocalizeHelper::Reset();
    }

    MusicCollectionView& Wheel() { return *controller->ActualView()->collectionView; }

    Platform::HeadlessHost host;
    // Declared after host because it is built from the host's resources, templates and pictures.
    // It is therefore also destroyed before them.
    AssetManager source;
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    std::shared_ptr<FakeMusic> music = std::make_shared<FakeMusic>();
    std::shared_ptr<MusicSelectViewController> controller;
};

TEST_F(MusicSelectScreen, OpensOnThePresentersVariantAndPreviewsItAtOnce) {
    EXPECT_EQ(presenter->stage, 1);
    EXPECT_EQ(presenter->variant, 11);
    // The first preview starts within the five frames of the constructor, without the wait that
    // follows a turn of the wheel.
    EXPECT_EQ(music->previews, (std::vector<std::string>{"preview_1"}));
    EXPECT_EQ(host.TextOf("Canvas/WrapContainer/MusicSelectView/Detail/Body/Difficulties/Ultimate/Level"), "Lv0")
        << "a difficulty the stage lacks shows level 0";
}

TEST_F(MusicSelectScreen, TheDetailShowsTheBestOfTheChosenDifficulty) {
    controller->OnWizardButton();
    const std::string detail = "Canvas/WrapContainer/MusicSelectView/Detail/Body/";
    EXPECT_EQ(host.TextOf(detail + "Stats/Score/Value"), "1,234,567");
    EXPECT_EQ(host.TextOf(detail + "Stats/Combo/Values/Value"), "321");
    const auto* stars = host.Get(detail + "Stats/Rank/Stars").GetComponent<RankStarIcon>();
    EXPECT_EQ(stars->Value(), 3) << "best rank A lights three stars";
    // Icons count from zero: number 2 is the third star and the last lit one, number 3 the first
    // unlit one.
    EXPECT_EQ(stars->icons[2]->Sprite(), stars->activeSprite);
    EXPECT_EQ(stars->icons[3]->Sprite(), stars->inactiveSprite);
}

// The asked difficulty is remembered apart from the variant in use. Ultimate falls back to 11 on
// stage 1 and to 21 on stage 2; on stage 3 it selects 33, although 31 comes first in the list.
// Storing the fallback as the new wish would end at 31.
TEST_F(MusicSelectScreen, TheAskedDifficultyIsKeptAcrossStagesThatLackIt) {
    controller->OnUnitimateButton();
    EXPECT_EQ(presenter->variant, 11) << "stage 1 has no Ultimate: its first variant";
    Wheel().Step(1);
    EXPECT_EQ(presenter->variant, 21);
    Wheel().Step(1);
    EXPECT_EQ(presenter->stage, 3);
    EXPECT_EQ(presenter->variant, 33) << "the next stage with Ultimate selects it again";
}

TEST_F(MusicSelectScreen, TurningQuicklyPreviewsOnlyTheStageItStopsAt) {
    // Five steps from the first of three stages end at index 5 % 3 = 2, which is stage 3, after
    // passing every stage on the way.
    for (int i = 0; i < 5; ++i) {
        Wheel().Step(1);
        host.Step(6);  // 0.1 s apart
    }
    EXPECT_EQ(music->previews.size(), 1u) << "nothing yet beyond the first";
    // Half a second more without a turn. The preview has to start within 0.6 s of the last step,
    // but not within the 0.1 s between steps.
    host.Step(30);
    EXPECT_EQ(music->previews, (std::vector<std::string>{"preview_1", "preview_3"}));
    EXPECT_EQ(presenter->stage, 3);
}

TEST_F(MusicSelectScreen, TheAlbumArtFollowsTheSelectionAndIsHeldWhileShown) {
    // One second, enough for the artwork to load and any fade to finish before it is looked at.
    host.Step(60);
    MusicSelectView& view = *controller->ActualView();
    const UIKit::SpritePtr first = view.CurrentArtwork();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Path(), "Stages/001_artwork");
    // Counts what the screen holds in the cache. The test's own pointer is not included, which is
    // why the count can drop to zero below while first is still in use here.
    EXPECT_EQ(source.RetainCount(first), 1);

    Wheel().Step(1);  // stage 2: its art cannot be loaded
    host.Step(60);
    // Failed artwork must not blank the picture or release the one still on show.
    EXPECT_EQ(view.CurrentArtwork(), first) << "the art before stays";
    Wheel().Step(1);
    host.Step(60);
    ASSERT_NE(view.CurrentArtwork(), nullptr);
    EXPECT_EQ(view.CurrentArtwork()->Path(), "Stages/003_artwork");
    EXPECT_FALSE(view.IsTransiting());
    EXPECT_LE(source.RetainCount(first), 0) << "the art faded out is let go";
    const UIKit::SpritePtr third = view.CurrentArtwork();

    // Leaving the screen is the other way artwork is released: no later picture replaces it, so
    // the view has to let go by itself.
    controller->Dismiss(false);
    host.Step(2);
    EXPECT_LE(source.RetainCount(third), 0) << "the screen's end lets go of what it showed";
}

TEST_F(MusicSelectScreen, ALockedStageCanBeSeenButNotPlayedAndAPlayStartsOnce) {
    Wheel().Step(1);
    controller->OnPlayButton();
    EXPECT_EQ(presenter->plays, 0);
    // Back to the unlocked stage 1. The refused press must not have used up the single start that
    // a later press is allowed.
    Wheel().Step(-1);
    controller->OnPlayButton();
    controller->OnPlayButton();  // a double tap
    EXPECT_EQ(presenter->plays, 1);
    // Counted since the screen opened, so neither the opening nor the press on the locked stage
    // stopped the preview.
    EXPECT_EQ(music->stops, 1);
}

}  // namespace
}  // namespace Velmora::Presentation
