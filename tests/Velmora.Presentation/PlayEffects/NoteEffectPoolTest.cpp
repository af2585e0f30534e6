#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "EffectsFixture.h"
#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPoolSizing.h"
#include "support/FakeCharts.h"

namespace Velmora::Presentation::Testing {
namespace {

using Kind = NoteEffectKind;

constexpr std::array<Kind, NoteEffectKindCount> kAllKinds{
    Kind::Perfect,      Kind::Great,      Kind::FlickPerfect,     Kind::FlickGreat,
    Kind::SkillPerfect, Kind::SkillGreat, Kind::LongPressPerfect, Kind::LongPressGreat};

TEST(NoteEffectPool, FillingMakesEveryEffectOnceAndShowsThemOnlyForTheFirstFrame) {
    EffectsScene scene;
    auto* pool = scene.Add("Play/Effects/NoteEffects").GetComponent<NoteEffectPool>();
    ASSERT_NE(pool, nullptr);
    const NoteEffectCounts counts{3, 2, 1, 0, 1, 1, 2, 2};
    pool->Fill(scene.loader, counts);
    EXPECT_EQ(pool->CreatedCount(), 12);
    for (Kind kind : kAllKinds) EXPECT_EQ(pool->Available(kind), counts[Index(kind)]) << NoteEffectKindName(kind);
    ASSERT_NE(pool->PoolParent(), nullptr);
    EXPECT_EQ(pool->PoolParent()->Name(), "PoolContainer");
    EXPECT_FALSE(pool->PoolParent()->ActiveSelf());
    EXPECT_EQ(pool->DisplayParent()->Name(), "DisplayObject");
    EXPECT_TRUE(pool->DisplayParent()->ActiveInHierarchy());
    // The first frame wakes every copy out of sight; then all wait in the inactive container.
    EXPECT_EQ(pool->DisplayParent()->ChildCount(), 12u);
    scene.host.Step(2);
    EXPECT_EQ(pool->DisplayParent()->ChildCount(), 0u);
    EXPECT_EQ(pool->PoolParent()->ChildCount(), 12u);
    EXPECT_THROW(pool->Fill(scene.loader, counts), std::logic_error);
}

// Each request takes from its own kind; a kind with none left drops the request (a glow answers
// none) while the other kinds are untouched, the great kind's dry stack not borrowing perfect ones.
TEST(NoteEffectPool, EachRequestTakesItsOwnKindUntilThatKindRunsDry) {
    struct Row {
        const char* name;
        Kind kind;
        std::function<bool(NoteEffectPool&, const glm::vec3&)> take;  // true when something was given
    };
    auto burst = [](void (NoteEffectPool::*f)(const glm::vec3&)) {
        return [f](NoteEffectPool& p, const glm::vec3& at) {
            const int before = p.DroppedCount();
            (p.*f)(at);
            return p.DroppedCount() == before;
        };
    };
    auto glow = [](Platform::GameObject* (NoteEffectPool::*f)(const glm::vec3&)) {
        return [f](NoteEffectPool& p, const glm::vec3& at) { return (p.*f)(at) != nullptr; };
    };
    const Row rows[] = {
        {"perfect", Kind::Perfect, burst(&NoteEffectPool::GeneratePerfectEffect)},
        {"great", Kind::Great, burst(&NoteEffectPool::GenerateGreatEffect)},
        {"flick perfect", Kind::FlickPerfect, burst(&NoteEffectPool::GenerateFlickPerfectEffect)},
        {"flick great", Kind::FlickGreat, burst(&NoteEffectPool::GenerateFlickGreatEffect)},
        {"skill perfect", Kind::SkillPerfect, burst(&NoteEffectPool::GenerateSkillPerfectEffect)},
        {"skill great", Kind::SkillGreat, burst(&NoteEffectPool::GenerateSkillGreatEffect)},
        {"long perfect", Kind::LongPressPerfect, glow(&NoteEffectPool::GenerateLongNotePerfectEffect)},
        {"long great", Kind::LongPressGreat, glow(&NoteEffectPool::GenerateLongNoteGreatEffect)},
    };
    for (const Row& row : rows) {
        PoolScene scene(2);
        scene.host.Step(2);
        const glm::vec3 at{1.5f, 0.02f, 0.0f};
        EXPECT_TRUE(row.take(*scene.pool, at)) << row.name;
        EXPECT_TRUE(row.take(*scene.pool, at)) << row.name;
        EXPECT_FALSE(row.take(*scene.pool, at)) << row.name;
        for (Kind kind : kAllKinds) EXPECT_EQ(scene.pool->Available(kind), kind == row.kind ? 0 : 2) << row.name;
        ASSERT_EQ(scene.pool->DisplayParent()->ChildCount(), 2u);
        for (Platform::GameObject* shown : scene.pool->DisplayParent()->Children()) {
            EXPECT_TRUE(shown->ActiveInHierarchy());
            EXPECT_EQ(shown->GetTransform().Position(), at) << row.name;
        }
    }
}

// A burst that reports its end is back on its stack as soon as its particles are gone, never
// listed as used; one lent again restarts from its first particle.
TEST(NoteEffectPool, ABurstThatReportsItsEndReturnsWhenItEnds) {
    PoolScene scene(1);
    scene.host.Step(2);
    scene.pool->GeneratePerfectEffect({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(scene.pool->Available(Kind::Perfect), 0);
    EXPECT_EQ(scene.pool->Used(Kind::Perfect), 0);
    int frames = 0;
    while (scene.pool->Available(Kind::Perfect) == 0 && frames < 120) {
        scene.host.Step(1);
        ++frames;
    }
    EXPECT_GT(frames, 10);                                  // it was seen
    EXPECT_LT(frames, 60);                                  // and gone within a second
    EXPECT_EQ(scene.pool->PoolParent()->ChildCount(), 8u);  // one of each kind, all home
    scene.pool->GeneratePerfectEffect({-0.5f, 0.0f, 0.0f});
    EXPECT_EQ(scene.pool->Available(Kind::Perfect), 0);
    EXPECT_EQ(scene.pool->CreatedCount(), 8);
}

// A held glow stays lent while its caller moves it and comes back in the pool's next update
// once the caller hides it.
TEST(NoteEffectPool, AHeldGlowReturnsAfterItsCallerHidesIt) {
    PoolScene scene(1);
    scene.host.Step(2);
    Platform::GameObject* glow = scene.pool->GenerateLongNoteGreatEffect({-1.5f, 0.0f, 0.0f});
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetTransform().Position(), glm::vec3(-1.5f, 0.0f, 0.0f));
    EXPECT_EQ(scene.pool->GenerateLongNoteGreatEffect({}), nullptr);
    scene.host.Step(60);  // held for a second: it loops and stays
    EXPECT_EQ(scene.pool->Used(Kind::LongPressGreat), 1);
    glow->SetActive(false);
    scene.host.Step(1);
    EXPECT_EQ(scene.pool->Used(Kind::LongPressGreat), 0);
    EXPECT_EQ(scene.pool->Available(Kind::LongPressGreat), 1);
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_FALSE(glow->ActiveInHierarchy());
    EXPECT_EQ(glow->Parent(), scene.pool->PoolParent());
    EXPECT_EQ(scene.pool->GenerateLongNoteGreatEffect({}), glow);
}

// Great, Good and Bad share the great kinds' bursts but not their colour; a Perfect or a miss
// reported in the frame takes no turn.
TEST(NoteEffectPool, TheGreatKindsWearTheColourOfEachJudgementInTurn) {
    PoolScene scene(3);
    scene.host.Step(2);
    auto sparks = [](const Platform::GameObject& burst) {
        return burst.Find("Sparks")->GetComponent<Platform::ParticleEmitter>()->startColor;
    };
    for (NoteResult r : {NoteResult::Bad, NoteResult::Perfect, NoteResult::Good, NoteResult::Miss, NoteResult::Great})
        scene.pool->NoteJudged(r);
    for (int i = 0; i < 3; ++i) scene.pool->GenerateGreatEffect({});
    ASSERT_EQ(scene.pool->DisplayParent()->ChildCount(), 3u);
    const Platform::Color bad = sparks(scene.pool->DisplayParent()->Child(0));
    const Platform::Color good = sparks(scene.pool->DisplayParent()->Child(1));
    const Platform::Color great = sparks(scene.pool->DisplayParent()->Child(2));
    EXPECT_GT(great.b, bad.b * 0.99f);   // cyan as drawn
    EXPECT_LT(bad.g, great.g * 0.6f);    // violet
    EXPECT_LT(good.b, great.b * 0.75f);  // mint
    // The next frame's bursts start from Great again.
    scene.host.Step(60);
    scene.pool->GenerateGreatEffect({});
    EXPECT_EQ(sparks(scene.pool->DisplayParent()->Child(0)).g, great.g);
}

// How many of each kind a chart needs: the most notes that may ask for it within a burst's
// life, plus a margin, at most 32; none for a kind the chart never asks for.
TEST(NoteEffectPoolSizing, EachKindIsSizedByTheChartsBusiestMomentForIt) {
    using Velmora::Testing::MakeChart;
    using Velmora::Testing::TapSpec;
    struct Row {
        const char* name;
        std::vector<TapSpec> taps;
        int taps_, skills;
    };
    std::vector<TapSpec> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back({i % 6, 2.0f + 0.02f * static_cast<float>(i)});
    const Row rows[] = {
        {"two apart", {{0, 2.0f}, {1, 4.0f}}, 1 + 2, 0},
        {"five in a second", {{0, 2.0f}, {1, 2.2f}, {2, 2.4f}, {3, 2.6f}, {4, 2.8f}, {5, 6.0f}}, 5 + 2, 0},
        {"a skill among taps",
         {{0, 2.0f}, {1, 2.1f}, {2, 2.2f, 0, NoteAttributes::Skill}, {3, 9.0f, 0, NoteAttributes::Drop}},
         2 + 2,
         1 + 2},
        {"a crowd", crowd, 32, 0},
    };
    for (const Row& row : rows) {
        const NoteEffectCounts counts = NoteEffectPoolSizing::FromScore(*MakeChart(row.taps));
        EXPECT_EQ(counts[Index(Kind::Perfect)], row.taps_) << row.name;
        EXPECT_EQ(counts[Index(Kind::Great)], row.taps_) << row.name;
        EXPECT_EQ(counts[Index(Kind::SkillPerfect)], row.skills) << row.name;
        EXPECT_EQ(counts[Index(Kind::SkillGreat)], row.skills) << row.name;
        EXPECT_EQ(counts[Index(Kind::FlickPerfect)], 0) << row.name;
        EXPECT_EQ(counts[Index(Kind::LongPressPerfect)], 0) << row.name;
    }
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
