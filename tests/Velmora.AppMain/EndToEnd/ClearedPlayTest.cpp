/*
 * Plays a stage to the end, collects the reward and reads it back as a restarted game would. The
 * save is opened and a play session created in the application's container; a child container then
 * holds the play scene, whose score use case receives the taps. Finishing goes through the
 * application's own session use case, which writes the save and records analytics. A second
 * container built with the same options then has to find the same experience and best score.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/Services/AnalyticsService.h"
#include "Velmora.AppMain/ComposedApplication.h"
#include "Velmora.AppMain/Scenes/PlaySceneInstaller.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IUserExpHelper.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "support/LogCapture.h"

// One whole play through the game's composition: the application's scope with its real save and
// analytics, the play scene's scope with its use case, a perfect player, and the reward.
namespace Velmora::AppMain {
namespace {

using Platform::Container;

// Used for the first start and for the restart alike: the container is initialized and the master
// data loaded before the session is created.
void OpenSave(Container& application) {
    application.Initialize();
    LoadMasterData(application);
    application.Resolve<ISessionUseCase>()->CreateSession();
}

// Taps every note on the dot, frame by frame at 60 fps from the lead-in to past the last note.
void PlayPerfectly(IMusicScoreUseCase& music) {
    // Time comes first in the pair, so plain sorting orders the taps by time and, at equal times,
    // by lane.
    std::vector<std::pair<float, int>> taps;
    for (const INoteGroup* group : music.GetScore()->LongNotes()) {
        // A failed ASSERT leaves only this helper; the test carries on and then fails on its count
        // of perfect notes.
        ASSERT_EQ(group->Notes().size(), 1u) << "a chart of taps only";
        taps.emplace_back(group->Start().ExactTime(), group->Start().LaneIndex());
    }
    std::sort(taps.begin(), taps.end());
    std::size_t next = 0;
    // Needs a chart with at least one note, as back() has no meaning on an empty list.
    const float end = taps.back().first + 0.5f;
    for (int frame = 0;; ++frame) {
        // Worked out from the frame number instead of added up, so rounding does not build over a
        // long chart: frame 0 is -2.0 s, frame 120 is 0 s.
        const float time = static_cast<float>(-2.0 + frame / 60.0);
        if (time > end) {
            break;
        }
        // Sends each tap that has come due before the frame's Tick, with the note's own time and
        // not the frame's. A note at 1.01 s is sent in frame 181, at about 1.017 s, yet still
        // pressed as 1.01.
        for (; next < taps.size() && taps[next].first <= time; ++next) {
            const auto [at, lane] = taps[next];
            music.StartPressLane(lane, at);
            music.RegisterPressLane(lane, at);
            music.ReleasePressLane(lane, at);
        }
        music.Tick(time);
    }
}

// Reads one JSON object per line and keeps the order of recording; a file that cannot be opened
// gives an empty list.
std::vector<std::string> RecordedEvents(const std::filesystem::path& dataDirectory) {
    std::vector<std::string> events;
    std::ifstream in(dataDirectory / Platform::AnalyticsService::FileName);
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
    }
    return events;
}

TEST(ClearedPlay, IsRewardedOnceWithOneWriteAndOneClearEvent) {
    Testing::ComposedApplication composed;
    Container& application = composed.application;
    OpenSave(application);
    const auto playSessions = application.Resolve<IPlaySessionUseCase>();
    // The stage variant played; its best score is looked up by this same id after the restart.
    playSessions->Create(3);

    auto scene = application.CreateChild();
    auto presenter = std::make_shared<Testing::RecordingPresenter>();
    InstallPlayScene(*scene, [&](Container& c) { Testing::BindPresenter(c, presenter); });
    scene->Initialize();
    const auto music = scene->Resolve<IMusicScoreUseCase>();
    music->Init();
    PlayPerfectly(*music);
    EXPECT_EQ(std::count(presenter->shown.begin(), presenter->shown.end(), NoteResult::Perfect), 12);
    EXPECT_EQ(std::count(presenter->shown.begin(), presenter->shown.end(), NoteResult::Miss), 0);

    // Capturing starts here so that writes made while opening the save and playing are not
    // counted.
    Velmora::Testing::LogCapture log;
    const auto result = playSessions->FinishAndReward();
    EXPECT_EQ(log.CountContaining("write data to local storage"), 1);
    // Twelve perfect notes for 2400 points come to 200 a note.
    EXPECT_EQ(result->Score(), 2400);
    EXPECT_EQ(result->ScoreRank(), ScoreRank::S);
    EXPECT_EQ(
        RecordedEvents(composed.options.dataDirectory),
        (std::vector<std::string>{"play_stage", "unlock_character_variant", "unlock_music_stage", "clear_stage"}));

    // The next start reads the reward back from the save: S is worth 4 experience and 4 stars.
    scene.reset();
    // Shares nothing with the first container but the options, and so the data directory: what it
    // knows of the play must come from disk.
    Container restarted;
    InstallApplication(restarted, composed.options);
    OpenSave(restarted);
    EXPECT_EQ(restarted.Resolve<IUserExpHelper>()->CurrentUserExp(), 4);
    const auto characters = restarted.Resolve<ICharacterRepository>()->GetCharacters();
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0]->Exp(), 4);
    // Stays at -1 if the variant is not listed, which the final check tells apart from a stored
    // score of 0.
    int bestOfPlayed = -1;
    for (const auto& variant : restarted.Resolve<IMusicStageRepository>()->GetStageVariants()) {
        if (variant->MstMusicStageVariantId() == 3) {
            bestOfPlayed = variant->BestScore();
        }
    }
    EXPECT_EQ(bestOfPlayed, 2400);
}

}  // namespace
}  // namespace Velmora::AppMain
