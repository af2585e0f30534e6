/*
 * Checks from two tables how a note's attributes, direction and result decide its effect, its
 * sound and its face. Each row builds its own fixture, so the recorder starts empty, and sets up
 * the note before the first tick. One test then sets a result between frames and compares the
 * recorded calls; the other looks at which face objects are active.
 */
#include <gtest/gtest.h>

#include "HighwayFixture.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"

namespace Velmora::Presentation::Testing {
namespace {

using Velmora::Testing::TapSpec;

// What a note's first judgement asks for, by its kind and result. The effect stands at the
// lane's judgement point wherever the note was; a miss asks for nothing.
TEST(FirstJudgement, EachNoteAsksOnceForTheEffectAndSoundOfItsKindAndResult) {
    struct Row {
        NoteAttributes attributes;
        NoteDirection direction;
        NoteResult result;
        std::vector<std::string> calls;
    };
    // Perfect has its own effect, while Great, Good and Bad share the Great one but keep their own
    // sounds. A plain flick changes both effect and sound. Skill or Drop comes before the
    // direction: a Skill note flicked Up and judged Great gives SkillGreatEffect and "Great", not
    // "Flick".
    const Row rows[] = {
        {NoteAttributes::None, NoteDirection::None, NoteResult::Perfect, {"PerfectEffect", "Perfect"}},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Great, {"GreatEffect", "Great"}},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Good, {"GreatEffect", "Good"}},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Bad, {"GreatEffect", "Bad"}},
        {NoteAttributes::None, NoteDirection::None, NoteResult::Miss, {}},
        {NoteAttributes::None, NoteDirection::Up, NoteResult::Perfect, {"FlickPerfectEffect", "Flick"}},
        {NoteAttributes::None, NoteDirection::Left, NoteResult::Good, {"FlickGreatEffect", "Flick"}},
        {NoteAttributes::Skill, NoteDirection::None, NoteResult::Perfect, {"SkillPerfectEffect", "Perfect"}},
        {NoteAttributes::Skill, NoteDirection::Up, NoteResult::Great, {"SkillGreatEffect", "Great"}},
        {NoteAttributes::Drop, NoteDirection::None, NoteResult::Bad, {"SkillGreatEffect", "Bad"}},
        {NoteAttributes::None, NoteDirection::Up, NoteResult::Miss, {}},
    };
    for (const Row& row : rows) {
        HighwayFixture fixture({{4, 2.0f}});
        fixture.Basic(0).SetAttributes(row.attributes);
        fixture.Basic(0).SetDirection(row.direction);
        fixture.TickAt(1.5f);
        // The result is set directly between two frames, half a second before the note's time, so
        // the next ticks have to notice it by themselves.
        fixture.Note(0).SetResult(row.result);
        // Several frames follow on purpose: an effect asked for twice would show as an extra entry
        // in calls.
        for (float t : {1.55f, 1.6f, 1.65f, 1.7f}) fixture.TickAt(t);
        EXPECT_EQ(fixture.recorder->calls, row.calls) << static_cast<int>(row.result);
        // Lane 4 is judged at (4, 0, 0) in the fixture. For a miss the list is empty and the loop
        // checks nothing.
        for (const glm::vec3& at : fixture.recorder->effectsAt) EXPECT_EQ(at, glm::vec3(4.0f, 0.0f, 0.0f));
        // Judged, the note is dismissed at once and its group leaves the frame a frame later.
        EXPECT_FALSE(fixture.Controller(0).Visible().Value());
        EXPECT_TRUE(fixture.Highway().LiveGroups().empty());
    }
}

// The flick-up face replaces the others, a skill flick's too; sideways flicks look plain.
TEST(FirstJudgement, ANoteShowsTheFaceOfItsKind) {
    struct Row {
        NoteAttributes attributes;
        NoteDirection direction;
        bool normal, skill, up;
    };
    // Exactly one face is active in each row. Drop has no face of its own here and shows the
    // normal one.
    const Row rows[] = {{NoteAttributes::None, NoteDirection::None, true, false, false},
                        {NoteAttributes::Skill, NoteDirection::None, false, true, false},
                        {NoteAttributes::Drop, NoteDirection::None, true, false, false},
                        {NoteAttributes::None, NoteDirection::Up, false, false, true},
                        {NoteAttributes::Skill, NoteDirection::Up, false, false, true},
                        {NoteAttributes::None, NoteDirection::Right, true, false, false}};
    for (const Row& row : rows) {
        HighwayFixture fixture({{0, 2.0f}});
        fixture.Basic(0).SetAttributes(row.attributes);
        fixture.Basic(0).SetDirection(row.direction);
        // The note is due at 2 s with a transition of 2 s, so at 1 s it is on its way and has a
        // view.
        fixture.TickAt(1.0f);
        const NoteView* view = fixture.Controller(0).View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->normalNote->ActiveSelf(), row.normal);
        EXPECT_EQ(view->skillNote->ActiveSelf(), row.skill);
        EXPECT_EQ(view->upArrow->ActiveSelf(), row.up);
    }
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
