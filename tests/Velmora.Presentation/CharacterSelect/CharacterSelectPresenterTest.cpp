/*
 * Covers the character select from stored progress to navigation: the view models built for the
 * home and first-run screens, the choice of the variant that stands for a character, and what each
 * presenter stores and asks of its wire frame. Progress supplies fake repositories with a small
 * cast, shared by the use case and the translator. Tests change that progress, call a presenter as
 * the view would, then compare the model, the stored user or the recorded calls. Models are built
 * on request, so progress made later needs a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Velmora.Presentation/CharacterSelect/CharacterPortraitPresenter.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectPresenter.h"
#include "Velmora.Presentation/CharacterSelect/FirstCharacterSelectPresenter.h"
#include "support/FakeMaster.h"
#include "support/FakeProgress.h"

namespace Velmora::Presentation {
namespace {

using namespace Velmora::Testing;

// Character 1 with variants 1 (free), 2 (100 exp) and 3 (300 exp); character 2 with variant 4
// (free) and 5 (20 exp). A fresh save owns both characters and their free variants, playing 1.
struct Progress {
    Progress() {
        master->Character(1, "Bard").Character(2, "Keys");
        // The arguments are the variant, its character, the experience it needs and its preset.
        // Variant 2 therefore belongs to character 1, needs 100 and uses preset 2, whose 12 comes
        // back below as HpRecovery.
        master->CharacterVariant(1, 1, 0, 1).CharacterVariant(2, 1, 100, 2).CharacterVariant(3, 1, 300, 1);
        master->CharacterVariant(4, 2, 0, 1).CharacterVariant(5, 2, 20, 2);
        master->Preset(1, 5, 1).Preset(2, 12, 2);
        users->CreateUser(1, 1, "");
        users->FetchUser(1);
        characters->CreateCharacter(1);
        characters->CreateCharacter(2);
        characters->CreateCharacterVariant(1);
        characters->CreateCharacterVariant(4);
    }
    // Puts a variant in the save directly, whatever experience it needs, which is enough for it to
    // show as unlocked.
    void Own(int variant) { characters->CreateCharacterVariant(variant); }
    // Goes straight to the current user, not through a presenter, whose OnSelectCharacter refuses
    // a locked variant. That lets a test select one that is still locked.
    void Select(int variant) { users->current->ChangeCharacter(variant); }

    std::shared_ptr<FakeMaster> master = std::make_shared<FakeMaster>();
    // One save is shared by the user and character repositories. It and the master must stay
    // declared above the members built from them, as initialisers run in declaration order.
    std::shared_ptr<FakeSave> save = std::make_shared<FakeSave>();
    std::shared_ptr<FakeUserRepository> users = std::make_shared<FakeUserRepository>(save);
    std::shared_ptr<FakeCharacterRepository> characters = std::make_shared<FakeCharacterRepository>(save, master);
    std::shared_ptr<CharacterSelectUseCase> useCase =
        std::make_shared<CharacterSelectUseCase>(users, characters, master);
    std::shared_ptr<CharacterSelectItemTranslator> translator =
        std::make_shared<CharacterSelectItemTranslator>(useCase);
};

// Records each call as text, with its id, so a test can compare the whole sequence at once and
// catch an extra or misplaced call. The single Back serves both interfaces.
struct FakeHomeWireFrame final : ICharacterSelectWireFrame, ICharacterPortraitWireFrame {
    void Back() override { calls.push_back("Back"); }
    void BackToRoot() override { calls.push_back("BackToRoot"); }
    void ShowCharacterPortrait(int id) override { calls.push_back("ShowCharacterPortrait " + std::to_string(id)); }
    void ShowUnitComplete() override { calls.push_back("ShowUnitComplete"); }
    std::vector<std::string> calls;
};

// Has no way back to record, unlike the home wire frame: the step is left only by completing it.
struct FakeFirstRunWireFrame final : IFirstCharacterSelectWireFrame {
    void OnCharacterSelectCompleted() override { calls.push_back("Completed"); }
    void ShowCharacterPortrait(int id) override { calls.push_back("ShowCharacterPortrait " + std::to_string(id)); }
    void ShowCharacterSelectTutorial() override { calls.push_back("Tutorial"); }
    std::vector<std::string> calls;
};

std::vector<int> VariantIds(const ICharacterSelectViewItem& item) {
    std::vector<int> ids;
    for (const auto& v : item.Variants()) ids.push_back(v.MstCharacterVariantId);
    return ids;
}

TEST(CharacterSelectViewModel, HomeFromAFreshSaveAndAfterProgress) {
    Progress p;
    auto wireFrame = std::make_shared<FakeHomeWireFrame>();
    CharacterSelectPresenter presenter(wireFrame, p.useCase, p.translator);

    // The model reflects progress at the time of the call. The second half of the test therefore
    // asks for another one after changing the save.
    auto fresh = presenter.GetCharacterSelectViewModel();
    EXPECT_TRUE(fresh->EnableBackButton());
    EXPECT_FALSE(fresh->EnableAchievementButton());
    EXPECT_EQ(fresh->SelectedMstVariantId(), 1);
    ASSERT_EQ(fresh->Items().size(), 2u);
    const auto& bard = *fresh->Items()[0];
    EXPECT_EQ(bard.CharacterDetail().MstCharacterId, 1);
    EXPECT_EQ(bard.CharacterDetail().FlavorText, "Bard");
    EXPECT_EQ(VariantIds(bard), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(bard.Variants()[0].IsUnlocked);
    EXPECT_FALSE(bard.Variants()[1].IsUnlocked);
    EXPECT_EQ(bard.Variants()[2].ActivationRequiredExp, 300);
    EXPECT_EQ(bard.Variants()[1].Preset->HpRecovery(), 12);
    EXPECT_EQ(bard.RepresentVariantIndex(), 0);
    // The selected variant 1 is not one of character 2's, so the unlocked variant 4 at index 0
    // represents it.
    EXPECT_EQ(fresh->Items()[1]->RepresentVariantIndex(), 0);

    // Later: the second character's second variant unlocked and played, the unit completed.
    p.Own(5);
    p.Select(5);
    p.users->current->UnitComplete();
    auto later = presenter.GetCharacterSelectViewModel();
    EXPECT_TRUE(later->EnableAchievementButton());
    EXPECT_EQ(later->SelectedMstVariantId(), 5);
    // Variant 5 is the second of character 2, so selecting it moves the index from 0 to 1.
    EXPECT_EQ(later->Items()[1]->RepresentVariantIndex(), 1);
    EXPECT_TRUE(later->Items()[1]->Variants()[1].IsUnlocked);
}

TEST(CharacterSelectViewModel, FirstRunHidesBackAndAchievement) {
    Progress p;
    // The unit is complete, which would show the achievement button on the home screen. Its
    // absence below is therefore the first run's doing and not a lack of progress.
    p.users->current->UnitComplete();
    auto wireFrame = std::make_shared<FakeFirstRunWireFrame>();
    FirstCharacterSelectPresenter presenter(wireFrame, p.useCase, p.translator);
    auto model = presenter.GetCharacterSelectViewModel();
    EXPECT_FALSE(model->EnableBackButton());
    EXPECT_FALSE(model->EnableAchievementButton());
    EXPECT_EQ(model->SelectedMstVariantId(), 1);
    EXPECT_EQ(model->Items().size(), 2u);
}

// Which variant a collapsed element shows, by what the player owns and plays.
struct RepresentRow {
    const char* what;
    std::vector<int> owned;  // besides the free variants 1 and 4
    // A value of 4 belongs to character 2, so for character 1, the one tested, it means none
    // selected.
    int selected;
    int expectedIndex;
};

class RepresentVariant : public testing::TestWithParam<RepresentRow> {};

TEST_P(RepresentVariant, OfTheFirstCharacter) {
    Progress p;
    for (int v : GetParam().owned) p.Own(v);
    p.Select(GetParam().selected);
    const auto item = p.translator->Translate(*p.useCase->GetCharacterSelectItem(1), GetParam().selected);
    EXPECT_EQ(item->RepresentVariantIndex(), GetParam().expectedIndex) << GetParam().what;
}

// In the second row variants 1 and 2 are unlocked, needing 0 and 100, so index 1 wins while the
// locked 300 is passed over. With variant 3 owned as well, 300 is the highest and index 2 wins. A
// selected variant comes before this comparison, locked or not.
INSTANTIATE_TEST_SUITE_P(Rows, RepresentVariant,
                         testing::Values(RepresentRow{"the selected variant wins", {2}, 1, 0},
                                         RepresentRow{
                                             "none selected: the unlocked one needing most (100, not 300)", {2}, 4, 1},
                                         RepresentRow{"all unlocked, none selected: the last", {2, 3}, 4, 2},
                                         RepresentRow{"a selected locked variant still shows", {}, 3, 2},
                                         RepresentRow{"only the free one", {}, 4, 0}));

TEST(CharacterSelectItemTranslator, TiesGoToTheLaterVariantAndNothingOwnedShowsTheFirst) {
    std::vector<CharacterVariantSelectItem> variants(3);
    for (int i = 0; i < 3; ++i) variants[static_cast<std::size_t>(i)].MstCharacterVariantId = i + 1;
    // The ids run from 1 to 3, so a selected id of 0 matches none. With nothing unlocked either,
    // the index falls back to 0 and stays valid for the list.
    EXPECT_EQ(CharacterSelectItemTranslator::RepresentVariantIndex(variants, 0), 0);
    variants[0].IsUnlocked = variants[1].IsUnlocked = true;
    // Both need 10, so the tie goes to index 1. The third variant stays locked and takes no part.
    variants[0].ActivationRequiredExp = variants[1].ActivationRequiredExp = 10;
    EXPECT_EQ(CharacterSelectItemTranslator::RepresentVariantIndex(variants, 0), 1);
}

TEST(CharacterSelectPresenter, ChoosingStoresTheVariantAndGoesBackToTheMusicSelect) {
    Progress p;
    p.Own(2);
    auto wireFrame = std::make_shared<FakeHomeWireFrame>();
    CharacterSelectPresenter presenter(wireFrame, p.useCase, p.translator);
    // Appearing adds no call on the home screen, whereas the first-run presenter shows its
    // tutorial here.
    presenter.OnViewDidAppear();
    presenter.OnCharacterPortraitButton(2);
    presenter.OnAchievementButton();
    presenter.OnSelectCharacter(2);
    presenter.OnBackButton();
    // Reads the stored user rather than the current one, so the choice has to have been saved and
    // not just changed in memory.
    EXPECT_EQ(p.users->stored->SelectedCharacterVariantId(), 2);
    EXPECT_EQ(wireFrame->calls,
              (std::vector<std::string>{"ShowCharacterPortrait 2", "ShowUnitComplete", "BackToRoot", "Back"}));
}

TEST(CharacterSelectPresenter, ALockedOrUnknownVariantIsNeverStored) {
    Progress p;
    auto wireFrame = std::make_shared<FakeHomeWireFrame>();
    CharacterSelectPresenter presenter(wireFrame, p.useCase, p.translator);
    presenter.OnSelectCharacter(2);   // locked
    presenter.OnSelectCharacter(99);  // no such variant
    // Counts saves, so even writing the unchanged user back would fail. The empty call list below
    // shows that the screen also stays open after a refused choice.
    EXPECT_EQ(p.users->updates, 0);
    EXPECT_EQ(p.users->current->SelectedCharacterVariantId(), 1);
    EXPECT_TRUE(wireFrame->calls.empty());
}

TEST(FirstCharacterSelectPresenter, TheTutorialShowsOnceAndChoosingEndsTheStepOnce) {
    Progress p;
    p.users->current->TutorialOnNext();  // the prologue is done: the character select step
    auto wireFrame = std::make_shared<FakeFirstRunWireFrame>();
    FirstCharacterSelectPresenter presenter(wireFrame, p.useCase, p.translator);
    presenter.OnViewDidAppear();
    presenter.OnCharacterPortraitButton(4);
    // Appearing again must not add a second "Tutorial" to the calls.
    presenter.OnViewDidAppear();  // back from the portrait screen
    // Back and achievement have no effect in the first run, so neither leaves an entry in the
    // calls compared below.
    presenter.OnBackButton();
    presenter.OnAchievementButton();
    presenter.OnSelectCharacter(4);
    presenter.OnSelectCharacter(4);  // a second press while the scene fades out
    EXPECT_EQ(wireFrame->calls, (std::vector<std::string>{"Tutorial", "ShowCharacterPortrait 4", "Completed"}));
    // The second press must neither save nor complete again: one update is counted and "Completed"
    // appears once.
    EXPECT_EQ(p.users->updates, 1);
    EXPECT_EQ(p.users->stored->SelectedCharacterVariantId(), 4);
    // The tutorial moved on by a single step. It is read from the stored user, so the step was
    // saved together with the chosen variant.
    EXPECT_EQ(p.users->stored->TutorialStatus(), UserTutorialStatus::PlayingTutorial);
}

TEST(CharacterPortraitPresenter, NamesAndPicturesTheVariantAndReturnsThroughTheWireFrame) {
    Progress p;
    auto wireFrame = std::make_shared<FakeHomeWireFrame>();
    CharacterPortraitPresenter presenter(p.master, wireFrame);
    const auto model = presenter.GetPortraitViewModel(3);
    EXPECT_EQ(model.CharacterName, "Variant 3");
    EXPECT_EQ(model.PortraitAssetPath, "Characters/3");
    // Progress defines variants 1 to 5 only, so 42 has to be reported as a bad argument and not
    // give an empty model.
    EXPECT_THROW(presenter.GetPortraitViewModel(42), std::invalid_argument);
    presenter.Return();
    EXPECT_EQ(wireFrame->calls, (std::vector<std::string>{"Back"}));
}

}  // namespace
}  // namespace Velmora::Presentation
