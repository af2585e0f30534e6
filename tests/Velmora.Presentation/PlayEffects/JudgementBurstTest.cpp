/*
 * Plays one note through the highway for each combination of attributes, direction and result,
 * then inspects the effect pool the highway borrows from. Every row builds its own fixture, fills
 * the pool with one effect per kind and replaces the fixture's highway with one wired to that
 * pool. The note's result is then set and reported to the pool before the ticks in which the
 * highway asks for a burst. What was lent is read back from the pool's stock and from the children
 * of its display parent.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Highway/HighwayFixture.h"
#include "Velmora.Presentation/Play/Effects/EffectsTypes.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPool.h"

namespace Velmora::Presentation::Testing {
namespace {

// The highway over the shipped effect pool: a judged note lends one burst of the kind its
// kind and result call for, standing at its lane's judgement point and in its judgement's
// colour (the great kinds serve Great, Good and Bad); a miss lends nothing.
TEST(JudgementBurst, EachJudgementLendsTheBurstOfItsKindAtTheLanesPoint) {
    struct Row {
        NoteAttributes attributes;
        NoteDirection direction;
        NoteResult result;
        std::optional<NoteEffectKind> kind;
    };
    using K = NoteEffectKind;
    // Skill and Drop notes both draw from the skill kinds, so a Drop judged Good expects
    // SkillGreat. A Miss expects no burst even on a note that is both a skill and a flick.
    const Row rows[] = {
        {NoteAttributes::None, NoteDirection::None, NoteResult::Perfect, K::Perfect},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Great, K::Great},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Good, K::Great},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Bad, K::Great},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Miss, std::nullopt},
        {NoteAttributes::None, NoteDirection::Up, NoteResult::Perfect, K::FlickPerfect},
        {NoteAttributes::None, NoteDirection::Up, NoteResult::Bad, K::FlickGreat},
        {NoteAttributes::Skill, NoteDirection::None, NoteResult::Perfect, K::SkillPerfect},
        {NoteAttributes::Drop, NoteDirection::None, NoteResult::Good, K::SkillGreat},
        {NoteAttributes::Skill, NoteDirection::Up, NoteResult::Miss, std::nullopt},
    };
    for (const Row& row : rows) {
        HighwayFixture fixture({{3, 2.0f}});
        RegisterPlayEffectsTypes(Platform::TypeRegistry::Default());
        auto& root = fixture.host.GetScene().AddRoot(fixture.loader.Instantiate("Play/Effects/NoteEffects"));
        auto* pool = root.GetComponent<NoteEffectPool>();
        NoteEffectCounts counts{};
        // With a single effect per kind, a lent kind reads 0 and an untouched one 1, so a burst
        // taken from the wrong kind shows up at once.
        counts.fill(1);
        pool->Fill(fixture.loader, counts);
        // The source pointer is built from an empty shared_ptr, so it points at the pool without
        // owning it. The scene keeps ownership through the root object, and releasing the highway
        // doesn't delete the component.
        fixture.highway = std::make_unique<ScoreViewController>(ScoreViewController::Services{
            *fixture.view, fixture.presenter, fixture.time, fixture.recorder,
            std::shared_ptr<INoteEffectSource>(std::shared_ptr<void>(), pool), fixture.settings,
            std::shared_ptr<const Platform::GameObject>(fixture.loader.Instantiate("Play/NoteGroupView"))});
        fixture.highway->Initialize();
        fixture.highway->Activate();
        // A freshly filled pool keeps its copies under the display parent for the first frame.
        // Without these steps the child counts below would include them.
        fixture.host.Step(2);

        fixture.Basic(0).SetAttributes(row.attributes);
        fixture.Basic(0).SetDirection(row.direction);
        fixture.TickAt(1.5f);
        fixture.Note(0).SetResult(row.result);
        pool->NoteJudged(row.result);  // as the use case reports it, before the highway's tick
        fixture.TickAt(1.55f);
        fixture.TickAt(1.6f);
        for (std::size_t k = 0; k < NoteEffectKindCount; ++k) {
            const auto kind = static_cast<NoteEffectKind>(k);
            // An empty optional equals no kind, so on a miss every kind must still have its one
            // effect.
            EXPECT_EQ(pool->Available(kind), row.kind == kind ? 0 : 1)
                << NoteEffectKindName(kind) << " for result " << static_cast<int>(row.result);
        }
        if (row.kind) {
            ASSERT_EQ(pool->DisplayParent()->ChildCount(), 1u);
            const Platform::GameObject& burst = pool->DisplayParent()->Child(0);
            EXPECT_EQ(burst.GetTransform().Position(), glm::vec3(3.0f, 0.0f, 0.0f));
            // A fresh copy of the template supplies the untinted colour. The lent burst must show
            // that colour multiplied by the judgement's tint, channel by channel.
            const auto drawn =
                fixture.loader.Instantiate(fmt::format("Play/Effects/{}Effect", NoteEffectKindName(*row.kind)));
            const Platform::Color tint = NoteEffectPool::JudgementTint(row.result);
            const Platform::Color want = drawn->Find("Sparks")->GetComponent<Platform::ParticleEmitter>()->startColor;
            const Platform::Color got = burst.Find("Sparks")->GetComponent<Platform::ParticleEmitter>()->startColor;
            EXPECT_FLOAT_EQ(got.r, want.r * tint.r) << static_cast<int>(row.result);
            EXPECT_FLOAT_EQ(got.g, want.g * tint.g) << static_cast<int>(row.result);
            EXPECT_FLOAT_EQ(got.b, want.b * tint.b) << static_cast<int>(row.result);
        } else {
            EXPECT_EQ(pool->DisplayParent()->ChildCount(), 0u);
        }
    }
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
