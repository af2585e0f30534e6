#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Velmora.Domain/UseCases/Language/LanguageUseCase.h"
#include "Velmora.Domain/UseCases/Preference/PreferenceUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/TutorialUseCase.h"
#include "support/FakePreferenceRepository.h"

namespace Velmora {
namespace {

struct NoTransaction final : ITransaction {
    void Do(const std::function<void()>& statement) override { statement(); }
};

// Holds one user in memory and counts the writes.
struct FakeUserRepository final : IUserRepository {
    ITransaction& GetTransaction() override { return transaction; }
    bool IsExists() override { return current != nullptr; }
    std::shared_ptr<User> FetchUser(std::int32_t) override { return current; }
    std::shared_ptr<User> GetCurrentUser() const override { return current; }
    void CreateUser(std::int32_t, std::int32_t, const std::string&) override {}
    void UpdateUser(const User& user) override {
        ++writes;
        written = user.TutorialStatus();
    }

    NoTransaction transaction;
    std::shared_ptr<User> current;
    int writes = 0;
    UserTutorialStatus written = UserTutorialStatus::Prologue;
};

class TutorialUseCaseTest : public ::testing::Test {
protected:
    void At(UserTutorialStatus status) { users->current = std::make_shared<User>(1, status, 1, false, ""); }

    std::shared_ptr<FakeUserRepository> users = std::make_shared<FakeUserRepository>();
    TutorialUseCase tutorial{users};
};

TEST_F(TutorialUseCaseTest, WhatEachStatusNeeds) {
    struct Case {
        UserTutorialStatus status;
        bool prologue;
        bool characterSelect;
        bool playingTutorial;
    };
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
        users->writes = 0;
        if (c.prologue) {
            tutorial.DonePrologue();
        } else {
            tutorial.DonePlayingTutorial();
        }
        EXPECT_EQ(users->current->TutorialStatus(), c.to) << static_cast<int>(c.from);
        EXPECT_EQ(users->writes, c.writes) << static_cast<int>(c.from);
        if (c.writes > 0) {
            EXPECT_EQ(users->written, c.to);
        }
    }
}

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
    EXPECT_EQ(LanguageUseCase(repository).GetLanguage(), Language::ChineseTraditional);
}

}  // namespace
}  // namespace Velmora
