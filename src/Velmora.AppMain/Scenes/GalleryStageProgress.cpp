/*
 * Gives the gallery's achievement page a made-up player, so it can show records without a real
 * one. BindGalleryStageProgress loads the master data in the current language, builds a repository
 * that pairs its first stages with results from a fixed table, and binds a use case over both. The
 * repository fills its lists once, in its constructor, so the master data has to be loaded before
 * it is built. Its list reads return copies and its create and update methods throw.
 */
#include "Velmora.AppMain/Scenes/GalleryStageProgress.h"

#include <array>

#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Domain/Entities/MusicStage.h"
#include "Velmora.Domain/Entities/MusicStageVariant.h"
#include "Velmora.Domain/Score/IDebug.h"
#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"

namespace Velmora::AppMain {

namespace {

struct NoWrites final : ITransaction {
    // Runs the statement at once with no rollback; an exception passes straight to the caller.
    void Do(const std::function<void()>& statement) override { statement(); }
};

// Read-only progress for the page: the record book only reads.
class GalleryStageRepository final : public IMusicStageRepository {
public:
    explicit GalleryStageRepository(const IMasterRepository& master) {
        // A player part of the way: the first stages owned, the later ones still locked.
        struct Result {
            ScoreRank rank;
            int score;
            int combo;
            bool fullCombo;
            bool allPerfect;
        };
        constexpr std::array<Result, 9> kResults{{{ScoreRank::SS, 1'000'000, 412, true, true},
                                                  {ScoreRank::SS, 987'650, 655, true, false},
                                                  {ScoreRank::SS, 1'000'000, 903, true, true},
                                                  {ScoreRank::SS, 965'410, 388, true, false},
                                                  {ScoreRank::S, 912'340, 497, false, false},
                                                  {ScoreRank::A, 804'120, 611, false, false},
                                                  {ScoreRank::S, 934'200, 421, true, false},
                                                  {ScoreRank::B, 702'580, 302, false, false},
                                                  {ScoreRank::F, 0, 0, false, false}}};
        int result = 0;
        int stageCount = 0;
        for (const auto& stage : master.MusicStages()) {
            // Stops when the count reaches five, so at most four stages are taken; a shorter
            // master list simply gives fewer.
            if (++stageCount > 4) break;
            // Ids follow the list size, so they run from 1 without gaps.
            stages_.emplace_back(static_cast<int>(stages_.size()) + 1, stage->Id());
            for (const auto& mst : master.MusicStageVariants()) {
                if (mst->MstMusicStageId() != stage->Id()) continue;
                MusicStageVariant v;
                v.SetId(static_cast<int>(variants_.size()) + 1);
                v.SetMstMusicStageId(stage->Id());
                v.SetMstMusicStageVariantId(mst->Id());
                v.SetDifficulty(mst->Difficulty());
                // The counter runs on across stages and wraps at the table's end. With three
                // variants a stage, the second stage starts at index 3, and the tenth variant has
                // 9 % 9 = 0 and takes the first row again.
                const Result& r = kResults[static_cast<std::size_t>(result++) % kResults.size()];
                v.SetBestRank(r.rank);
                v.SetBestScore(r.score);
                v.SetMaxCombo(r.combo);
                v.SetIsFullComboAchieved(r.fullCombo);
                v.SetAllFantastic(r.allPerfect);
                variants_.push_back(v);
            }
        }
    }

    ITransaction& GetTransaction() override { return transaction_; }
    std::vector<std::shared_ptr<IMusicStageVariant>> GetStageVariants() override {
        std::vector<std::shared_ptr<IMusicStageVariant>> list;
        // Each call makes new copies, so changing a returned variant leaves the stored progress as
        // it was.
        for (const auto& v : variants_) list.push_back(std::make_shared<MusicStageVariant>(v));
        return list;
    }
    std::vector<std::shared_ptr<IMusicStage>> GetStages() override {
        std::vector<std::shared_ptr<IMusicStage>> list;
        for (const auto& s : stages_) list.push_back(std::make_shared<MusicStage>(s));
        return list;
    }
    std::shared_ptr<IMusicStage> CreateStageAndVariants(std::int32_t) override {
        throw std::logic_error("the gallery's progress is read-only");
    }
    void UpdateStageVariant(const IMusicStageVariant&) override {
        throw std::logic_error("the gallery's progress is read-only");
    }

private:
    NoWrites transaction_;
    std::vector<MusicStage> stages_;
    std::vector<MusicStageVariant> variants_;
};

// Compares the name with LanguageName of each listed language; a name that matches none of them
// falls back to English.
Language LanguageOf(const std::string& name) {
    for (Language language : {Language::English, Language::Japanese, Language::ChineseTraditional}) {
        if (LanguageName(language) == name) return language;
    }
    return Language::English;
}

}  // namespace

void BindGalleryStageProgress(Platform::Container& scope) {
    auto master = std::make_shared<Data::MasterDataStore>(scope.Resolve<Platform::TemplateLoader>()->Folder());
    master->Inject(std::make_shared<NoDebug>());
    // The debug object goes in before loading, and loading comes before the repository below,
    // which reads the stages as it is built.
    master->LoadWithLanguage(LanguageOf(scope.Resolve<Platform::LocalizationTable>()->Language()));
    auto stages = std::make_shared<GalleryStageRepository>(*master);
    // The helper and the use case are given the same two objects, so both work from the same
    // stages and progress.
    auto exp = std::make_shared<UserExpHelper>(master, stages);
    scope.BindInstance(std::make_shared<MusicStageAchievementUseCase>(stages, master, exp)).AsSelf();
}

}  // namespace Velmora::AppMain
