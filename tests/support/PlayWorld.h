/*
 * Builds a play session use case over in-memory fakes, so that a test can run whole plays and look
 * at what they changed. The fakes are tied together by two shared objects: one master, which the
 * session, character and stage repositories and the exp helper all hold, and one save behind the
 * user, character and stage repositories. The constructor fills master data and charts, then the
 * user's starting possessions, and wires the use case last. A play goes through Create, Judge and
 * FinishAndReward in that order, which Clear does in one call.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Velmora.Domain/UseCases/PlaySession/PlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"
#include "support/FakeCharts.h"
#include "support/FakeMaster.h"
#include "support/FakePlaySessionRepository.h"
#include "support/FakeProgress.h"
#include "support/RecordingAnalytics.h"

namespace Velmora::Testing {

// A small game: character 1 with variants 1 (free), 2 (15 exp) and 3 (18 exp), character 2
// with variant 4 (free); stage 1 (free, variants 11 Normal and 12 Wizard), stage 2 (4 stars,
// variants 21 and 22), stage 3 (5 stars, variant 31), stage 4 (50 stars, variant 41). Every
// variant plays the ten-note chart "ten", whose fever line lies after its notes, so the ranks
// are C 0, B 800, A 1200, S 2000, SS 4000.
struct PlayWorld {
    // The master is filled before anything is created for the user, because the repositories used
    // for that hold the same master object.
    PlayWorld() {
        master->characters = {std::make_shared<MstCharacter>(1, "First"), std::make_shared<MstCharacter>(2, "Second")};
        // The values are variant id, character id and required exp: (3, 1, 18) is variant 3 of
        // character 1 at 18 exp.
        master->characterVariants = {MakeCharacterVariant(1, 1, 0), MakeCharacterVariant(2, 1, 15),
                                     MakeCharacterVariant(3, 1, 18), MakeCharacterVariant(4, 2, 0)};
        master->presets = {std::make_shared<FakePreset>(1, 10, 1)};
        master->stages = {std::make_shared<FakeStage>(1, "One", 0), std::make_shared<FakeStage>(2, "Two", 4),
                          std::make_shared<FakeStage>(3, "Three", 5), std::make_shared<FakeStage>(4, "Four", 50)};
        for (auto [id, stage, difficulty] :
             std::vector<std::tuple<int, int, GameDifficulty>>{{11, 1, GameDifficulty::Normal},
                                                               {12, 1, GameDifficulty::Wizard},
                                                               {21, 2, GameDifficulty::Normal},
                                                               {22, 2, GameDifficulty::Ultimate},
                                                               {31, 3, GameDifficulty::Normal},
                                                               {41, 4, GameDifficulty::Normal}}) {
            auto variant = std::make_shared<FakeStageVariant>(id, stage, difficulty, "ten");
            // The last value of the taps built below goes up to 36 (9 * 4), so 1000 lies far
            // behind them.
            variant->feverBegin = 1000;
            master->stageVariants.push_back(variant);
        }
        // Stored as a function and not as a finished chart: each call builds the taps and the
        // chart again, so the results that Judge sets are not written into a chart kept here.
        scores->charts.emplace_back("ten", [] {
            std::vector<TapSpec> taps;
            for (int i = 0; i < 10; ++i) {
                // Note 7, for example, gets 1, 4.5 and 28: the first value wraps after 5, the
                // second climbs by a half from 1.0 to 5.5, and the third climbs by 4.
                taps.push_back({i % 6, 1.0f + 0.5f * static_cast<float>(i), i * 4});
            }
            return std::shared_ptr<IScore>(MakeChart(taps));
        });

        users->CreateUser(1, 1, "");
        users->FetchUser(1);
        characters->CreateCharacter(1);
        characters->CreateCharacter(2);
        characters->CreateCharacterVariant(1);
        characters->CreateCharacterVariant(4);
        stages->CreateStageAndVariants(1);
        // Setting up the user goes through the same save, so the count restarts here and a test
        // sees just the writes of its own plays.
        save->writes = 0;

        PlaySessionUseCase::Collaborators c;
        c.playSessionRepository = sessions;
        c.masterRepository = master;
        c.userRepository = users;
        c.scoreRepository = scores;
        c.characterRepository = characters;
        c.musicStageRepository = stages;
        c.userExpHelper = expHelper;
        c.analytics = analytics;
        // The lambda keeps a pointer to this object, so a PlayWorld must stay where it was built
        // while the use case lives. The text is copied into a string because a view does not own
        // its characters.
        c.warningLog = [this](std::string_view text) { warnings.emplace_back(text); };
        useCase = std::make_unique<PlaySessionUseCase>(c);
    }

    // Plays the current chart: each note gets the judgement of its position (Perfect for the
    // rest), and the play's counters are set as given.
    void Judge(int score, int maxCombo, int endCombo, std::vector<NoteResult> judgements = {}) {
        // Needs a play started with Create: the current session and the current chart are used
        // without a check.
        auto& session = *sessions->Current();
        session.IncreaseScore(score);
        // Counts up to maxCombo, breaks, then counts up to endCombo: 10 and 4 give a run of ten
        // followed by a run of four. Keep endCombo at or below maxCombo, or the second run becomes
        // the longer one.
        for (int i = 0; i < maxCombo; ++i) session.IncreaseCombo();
        session.ResetCombo();
        for (int i = 0; i < endCombo; ++i) session.IncreaseCombo();
        std::size_t index = 0;
        // The index runs on from lane to lane, so judgements follow lane order and not time:
        // judgements[1] goes to the second note of the first lane if that lane has one.
        for (ILane* lane : scores->current->Lanes()) {
            for (INote* note : lane->TapKeyTriggers()) {
                note->SetResult(index < judgements.size() ? judgements[index] : NoteResult::Perfect);
                ++index;
            }
        }
    }

    // One combo serves as both longest and final run, so the play ends unbroken. The default of 10
    // fits the ten-note chart, and with no judgements passed every note is Perfect.
    std::shared_ptr<const IPlaySessionResult> Clear(int stageVariant, int score, int combo = 10) {
        useCase->Create(stageVariant);
        Judge(score, combo, combo);
        return useCase->FinishAndReward();
    }

    // Gives -1 for a character the user does not have, which keeps that apart from an owned one
    // with 0 exp.
    int Exp(int mstCharacterId) const {
        for (const auto& c : characters->characters) {
            if (c.MstCharacterId() == mstCharacterId) return c.Exp();
        }
        return -1;
    }

    // The ids come in the order the repository holds them, unsorted.
    std::vector<int> OwnedCharacterVariants() const {
        std::vector<int> ids;
        for (const auto& v : characters->variants) ids.push_back(v.MstCharacterVariantId());
        return ids;
    }

    // Members are initialised in the order they are declared, so master and save have to stay
    // above the repositories built from them, and stages above expHelper.
    std::shared_ptr<FakeMaster> master = std::make_shared<FakeMaster>();
    std::shared_ptr<FakeSave> save = std::make_shared<FakeSave>();
    std::shared_ptr<FakeScoreRepository> scores = std::make_shared<FakeScoreRepository>();
    std::shared_ptr<FakePlaySessionRepository> sessions = std::make_shared<FakePlaySessionRepository>(master);
    std::shared_ptr<FakeUserRepository> users = std::make_shared<FakeUserRepository>(save);
    std::shared_ptr<FakeCharacterRepository> characters = std::make_shared<FakeCharacterRepository>(save, master);
    std::shared_ptr<FakeMusicStageRepository> stages = std::make_shared<FakeMusicStageRepository>(save, master);
    std::shared_ptr<UserExpHelper> expHelper = std::make_shared<UserExpHelper>(master, stages);
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<std::string> warnings;
    // Declared last and so destroyed first, while the warnings list its log writes to still
    // exists.
    std::unique_ptr<PlaySessionUseCase> useCase;
};

}  // namespace Velmora::Testing
