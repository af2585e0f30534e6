#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Driver/InputInjector.h"
#include "Velmora.AppMain/Scenes/PlaySceneInputs.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Presentation/Audio/MusicManager.h"

// Stage 1 autoplayed through the real play scene at several frame rates, the whole stage: the
// simulated player presses at the notes' own moments, between frames, so what is judged must
// not depend on how often frames come.
namespace Velmora::AppMain {
namespace {

using Testing::SaveOnDisk;
using Testing::ShellGame;

struct Judged {
    float time;
    int lane;
    NoteResult result;
    bool operator==(const Judged&) const = default;
};

struct Play {
    std::vector<Judged> notes;  // in the chart's order
    int score = 0;
    int combo = 0;
    int maxCombo = 0;
    int hitPoint = 0;
    int feverCombo = 0;
    bool fever = false;
    bool operator==(const Play&) const = default;
};

// What differs, readably: the counters and every note not judged perfect.
std::string Describe(const Play& play) {
    std::string text = "score " + std::to_string(play.score) + ", combo " + std::to_string(play.combo) + ", max " +
                       std::to_string(play.maxCombo) + ", life " + std::to_string(play.hitPoint) + ", fever combo " +
                       std::to_string(play.feverCombo) + (play.fever ? ", fever" : "") + "\n";
    for (const Judged& note : play.notes) {
        if (note.result != NoteResult::Perfect) {
            text += "  " + std::to_string(note.time) + " s lane " + std::to_string(note.lane) + ": " +
                    std::to_string(static_cast<int>(note.result)) + "\n";
        }
    }
    return text;
}

// Past the chart's last note by enough for it to be judged at every rate.
float PastTheLastNote(const IScore& chart) {
    float last = 0.0f;
    for (const INoteGroup* group : chart.LongNotes()) last = std::max(last, group->End().ExactTime());
    return last + 0.3f;
}

void PrintTo(const Play& play, std::ostream* out) {
    *out << Describe(play);
}

// A player past the first run starts stage 1 from home with the simulated player on, then
// the play runs at `framesPerSecond` from the scene's start, before the intro, to the last note.
Play Autoplay(int framesPerSecond) {
    auto inputs = std::make_shared<PlaySceneInputs>();
    ShellGame game([inputs](ShellInputs& shell) {
        shell.overrides = [inputs](Platform::Container& application) { application.BindInstance(inputs).AsSelf(); };
    });
    inputs->autoplay.input = std::make_shared<Platform::InputInjector>(game.host.GetEngine());
    SaveOnDisk(game.inputs.application).Advance(3);
    EXPECT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    game.PressPlayAtHome();
    EXPECT_TRUE(game.StepUntil([&] { return game.host.GetEngine().Scenes().GetScene("Play") != nullptr; }));

    // From the scene's load on, before the intro and the music: the whole play at this rate.
    // The picture is not drawn: nothing judged depends on it, and drawing would be most of
    // the test's time.
    game.host.Loop().SetTargetFrameRate(framesPerSecond);
    game.host.Loop().SetRenderer(nullptr);
    Platform::Container& scope =
        *game.host.GetEngine().Scenes().ScopeOf(*game.host.GetEngine().Scenes().GetScene("Play"));
    const auto music = scope.Resolve<Presentation::MusicManager>();
    const auto score = scope.Resolve<IMusicScoreUseCase>();
    EXPECT_TRUE(game.StepUntil([&] { return music->IsEnabled(); }, 10 * framesPerSecond));
    const float end = PastTheLastNote(*score->GetScore());
    EXPECT_TRUE(game.StepUntil([&] { return music->Time() >= end; }, 110 * framesPerSecond));

    Play result;
    for (const INoteGroup* group : score->GetScore()->LongNotes()) {
        for (const INote* note : group->Notes()) {
            result.notes.push_back({note->ExactTime(), note->LaneIndex(), note->Result()});
        }
    }
    std::stable_sort(result.notes.begin(), result.notes.end(), [](const Judged& a, const Judged& b) {
        return a.time < b.time || (a.time == b.time && a.lane < b.lane);
    });
    const auto session = score->GetCurrentSession();
    result.score = session->Score();
    result.combo = session->ComboCount();
    result.maxCombo = session->MaxComboCount();
    result.hitPoint = session->HitPoint();
    result.feverCombo = session->FeverCombo();
    result.fever = session->IsFever();
    return result;
}

TEST(SameJudgementsAtEveryFrameRate, StageOneAutoplayedAt30To240FpsIsJudgedAlike) {
    const Play reference = Autoplay(60);
    // Played perfectly: a play with nothing judged would be alike at any rate.
    ASSERT_GT(reference.notes.size(), 200u);
    const auto perfect = std::count_if(reference.notes.begin(), reference.notes.end(),
                                       [](const Judged& note) { return note.result == NoteResult::Perfect; });
    EXPECT_EQ(static_cast<std::size_t>(perfect), reference.notes.size()) << Describe(reference);
    EXPECT_EQ(reference.maxCombo, static_cast<int>(reference.notes.size()));

    for (const int rate : {30, 144, 240}) {
        EXPECT_EQ(Autoplay(rate), reference) << "at " << rate << " fps, against 60 fps";
    }
}

}  // namespace
}  // namespace Velmora::AppMain
