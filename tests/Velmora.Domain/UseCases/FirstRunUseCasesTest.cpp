/*
 * Checks the tutorial, preference and language use cases against in-memory repositories. The
 * tutorial tests put one user into a chosen status, then read the three "need" answers or call a
 * "done" step and look at the status and the number of writes. The preference test writes through
 * one use case, reads back a snapshot, and reads the language through a second use case over the
 * same repository.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Velmora.Domain/UseCases/Language/LanguageUseCase.h"
#include "Velmora.Domain/UseCases/Preference/PreferenceUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/TutorialUseCase.h"
#include "support/FakePreferenceRepository.h"
#include "support/FakeProgress.h"

namespace Velmora {
namespace {

using Testing::FakeSave;
using Testing::FakeUserRepository;

class TutorialUseCaseTest : public ::testing::Test {
protected:
    // Replaces the stored user and fetches it, which makes it the current user the use case reads.
    // Setting the stored user alone would not open a session.
    void At(UserTutorialStatus status) {
        users->stored = User(1, status, 1, false, "");
        users->FetchUser(1);
    }

    std::shared_ptr<FakeUserRepository> users = std::make_shared<FakeUserRepository>(std::make_shared<FakeSave>());
    // Built from the repository above, so the declaration order of these two members matters.
    TutorialUseCase tutorial{users};
};

TEST_F(TutorialUseCaseTest, WhatEachStatusNeeds) {
    struct Case {
        UserTutorialStatus status;
        bool prologue;
        bool characterSelect;
        bool playingTutorial;
    };
    // The answers follow the order of the statuses, so values outside the enum still get one: -4
    // answers like Prologue and 7 like Done.
    const Case cases[] = {
        {UserTutorialStatus::Prologue, true, true, true},
        {UserTutorialStatus::CharacterSelect, false, true, true},
        {UserTutorialStatus::PlayingTutorial, false, false, true},
        {UserTutorialStatus::Done, false, false, false},
        {static_cast<UserTutorialStatus>(-4), true, true, true},
        {static_cast<UserTutorialStatus>(7), false, false, false},
    };
    for (const auto& c : cases) {
        At(c.status);
        const auto value = static_cast<int>(c.status);
        EXPECT_EQ(tutorial.IsNeedPrologue(), c.prologue) << value;
        EXPECT_EQ(tutorial.IsNeedCharacterSelect(), c.characterSelect) << value;
        EXPECT_EQ(tutorial.IsNeedDisplayPlayingTutorial(), c.playingTutorial) << value;
    }
}

// A step called from any other listed status leaves the status alone and writes nothing, so
// calling it again cannot move a player backwards.
TEST_F(TutorialUseCaseTest, DoneStepsOnlyFromItsOwnStatus) {
    struct Case {
        UserTutorialStatus from;
        bool prologue;  // DonePrologue, else DonePlayingTutorial
        UserTutorialStatus to;
        int writes;
    };
    const Case cases[] = {
        {UserTutorialStatus::Prologue, true, UserTutorialStatus::CharacterSelect, 1},
        {UserTutorialStatus::CharacterSelect, true, UserTutorialStatus::CharacterSelect, 0},
        {UserTutorialStatus::Done, true, UserTutorialStatus::Done, 0},
        {UserTutorialStatus::PlayingTutorial, false, UserTutorialStatus::Done, 1},
        {UserTutorialStatus::Prologue, false, UserTutorialStatus::Prologue, 0},
        {UserTutorialStatus::Done, false, UserTutorialStatus::Done, 0},
    };
    for (const auto& c : cases) {
        At(c.from);
        // The rows share one repository, so the counter is cleared to count just this row's
        // writes.
        users->updates = 0;
        if (c.prologue) {
            tutorial.DonePrologue();
        } else {
            tutorial.DonePlayingTutorial();
        }
        EXPECT_EQ(users->current->TutorialStatus(), c.to) << static_cast<int>(c.from);
        EXPECT_EQ(users->updates, c.writes) << static_cast<int>(c.from);
        // A write has to reach the stored user as well as the current one.
        if (c.writes > 0) {
            EXPECT_EQ(users->stored->TutorialStatus(), c.to);
        }
    }
}

// At is not called here, so no user has been fetched, and both the query and the step throw.
TEST_F(TutorialUseCaseTest, NeedsAnOpenSession) {
    EXPECT_THROW((void)tutorial.IsNeedPrologue(), std::logic_error);
    EXPECT_THROW(tutorial.DonePrologue(), std::logic_error);
}

using Testing::FakePreferenceRepository;

TEST(PreferenceUseCaseTest, SnapshotAndWritesMapToTheirSettings) {
    auto repository = std::make_shared<FakePreferenceRepository>();
    PreferenceUseCase preferences(repository);
    preferences.UpdateNotesSpeedLevel(0.5f);  // unchecked: the screen keeps the range
    preferences.UpdateTapTiming(-12.5f);
    preferences.UpdateCutInEnabled(false);
    preferences.UpdateSEVolume(0.25f);
    preferences.SetLanguage(Language::ChineseTraditional);

    const auto snapshot = preferences.GetPreferences();
    EXPECT_EQ(snapshot->NotesSpeed(), 0.5f);
    EXPECT_EQ(snapshot->TapTiming(), -12.5f);
    EXPECT_FALSE(snapshot->CutInEnabled());
    EXPECT_EQ(snapshot->SEVolume(), 0.25f);
    EXPECT_EQ(snapshot->Language(), Language::ChineseTraditional);

    repository->speed = 9.0f;
    EXPECT_EQ(snapshot->NotesSpeed(), 0.5f);  // a snapshot, not a view
    // The language written through the preference use case is visible here because both work on
    // the same repository.
    EXPECT_EQ(LanguageUseCase(repository).GetLanguage(), Language::ChineseTraditional);
}

}  // namespace
}  // namespace Velmora
