#include <algorithm>

#include <gtest/gtest.h>

#include "GroupCharts.h"
#include "HighwayFixture.h"
#include "Platform/Render3D/ProceduralMesh.h"
#include "Velmora.Presentation/Play/Highway/CustomLineRenderer.h"
#include "Velmora.Presentation/Play/Highway/LongNoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/SingleNoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/SlideNoteBehaviour.h"

namespace Velmora::Presentation::Testing {
namespace {

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// Laid as the late update lays it.
const std::vector<glm::vec3>& Band(HighwayFixture& fixture, std::size_t group) {
    NoteGroupView* view = fixture.Group(group).View();
    view->LayBand();
    return view->BandPoints();
}

INote& NoteOf(HighwayFixture& fixture, std::size_t group, std::size_t index) {
    return *fixture.presenter->chart->LongNotes().at(group)->Notes().at(index);
}

// One note is a single note; more are a slide when they change lane or are more than two.
TEST(NoteBehaviour, IsChosenByTheGroupsNotesAndLanes) {
    struct Row {
        const char* what;
        std::vector<GroupNote> notes;
        char kind;  // 'T'ap, 'L'ong, 'S'lide
    };
    const std::vector<Row> rows = {
        {"one note", {{2, 2.0f}}, 'T'},
        {"two in one lane", {{2, 2.0f}, {2, 3.0f}}, 'L'},
        {"two across lanes", {{2, 2.0f}, {3, 3.0f}}, 'S'},
        {"three in one lane", {{2, 2.0f}, {2, 2.5f}, {2, 3.0f}}, 'S'},
    };
    for (const Row& row : rows) {
        HighwayFixture fixture({});
        fixture.presenter->chart = MakeGroupChart({row.notes});
        INoteBehaviour& behaviour = fixture.Group(0).Behaviour();
        const char kind = dynamic_cast<SingleNoteBehaviour*>(&behaviour) != nullptr  ? 'T'
                          : dynamic_cast<LongNoteBehaviour*>(&behaviour) != nullptr  ? 'L'
                          : dynamic_cast<SlideNoteBehaviour*>(&behaviour) != nullptr ? 'S'
                                                                                     : '?';
        EXPECT_EQ(kind, row.kind) << row.what;
    }
}

// A long note in lane 1 from 2 s to 4 s, with a transition of 2 s: before the head is judged the
// band runs from the approaching head to where the end will come from; held, the head stays on
// the judgement point and the band runs to the approaching end, shorter every frame; the glow
// follows the head; the end's Perfect fires its own burst, and the sound stops one update later.
TEST(LongNote, HeldHeadIsPinnedAndTheBandShortensUntilTheEndArrives) {
    HighwayFixture fixture({});
    fixture.presenter->chart = MakeGroupChart({{{1, 2.0f, 1}, {1, 4.0f, 2}}});
    auto& behaviour = dynamic_cast<LongNoteBehaviour&>(fixture.Group(0).Behaviour());
    NoteViewController& head = behaviour.StartController();
    NoteViewController& end = behaviour.EndController();

    fixture.TickAt(1.5f);
    auto points = Band(fixture, 0);
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], head.PositionAt(1.5f));
    ExpectNear(points[1], {1.0f, 0.0f, 100.0f});  // the end's start point: it is not shown yet
    EXPECT_TRUE(fixture.Group(0).View()->LinkEnabled());

    NoteOf(fixture, 0, 0).SetResult(NoteResult::Great);
    fixture.TickAt(2.05f);
    points = Band(fixture, 0);
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], {1.0f, 0.0f, 0.0f});
    ExpectNear(points[1], end.PositionAt(2.05f));
    const float before = points[1].z;
    fixture.TickAt(3.0f);
    points = Band(fixture, 0);
    ExpectNear(points[0], {1.0f, 0.0f, 0.0f});
    EXPECT_LT(points[1].z, before);
    EXPECT_TRUE(behaviour.Holding());
    ExpectNear(fixture.recorder->glow->GetTransform().Position(), {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(fixture.recorder->calls,
              (std::vector<std::string>{"GreatEffect", "Great", "LongPress", "LongGreatEffect"}));

    NoteOf(fixture, 0, 1).SetResult(NoteResult::Perfect);
    fixture.TickAt(4.0f);
    EXPECT_FALSE(fixture.Group(0).View()->LinkEnabled());
    EXPECT_EQ(fixture.recorder->calls.back(), "Perfect");
    fixture.TickAt(4.02f);
    EXPECT_EQ(fixture.recorder->calls, (std::vector<std::string>{"GreatEffect", "Great", "LongPress", "LongGreatEffect",
                                                                 "PerfectEffect", "Perfect", "LongPressEnd"}));
    EXPECT_FALSE(fixture.recorder->glow->ActiveSelf());
    EXPECT_FALSE(head.Visible().Value());
    EXPECT_FALSE(end.Visible().Value());
    EXPECT_TRUE(fixture.Highway().Updatables().empty());
}

// Not held: a missed head vanishes without an effect, the end comes on alone, and the band has a
// single point, so it draws nothing.
TEST(LongNote, AMissedHeadLeavesTheEndAloneAndTheBandEmpty) {
    HighwayFixture fixture({});
    fixture.presenter->chart = MakeGroupChart({{{2, 2.0f, 1}, {2, 3.0f, 2}}});
    auto& behaviour = dynamic_cast<LongNoteBehaviour&>(fixture.Group(0).Behaviour());
    fixture.TickAt(1.9f);
    NoteOf(fixture, 0, 0).SetResult(NoteResult::Miss);
    fixture.TickAt(2.15f);
    const auto& points = Band(fixture, 0);
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(points[0], behaviour.EndController().PositionAt(2.15f));
    EXPECT_FALSE(behaviour.StartController().Visible().Value());
    EXPECT_FALSE(behaviour.Holding());
    EXPECT_TRUE(fixture.recorder->calls.empty());
    const auto* mesh = fixture.Group(0).View()->Band()->Mesh();
    EXPECT_TRUE(mesh->Data().indices.empty());
}

// The band's mesh: two vertices a point, Width apart across x, two triangles a stretch, and
// nothing for fewer than two points; more columns put vertices across it.
TEST(BandMesh, ThreePointsMakeSixVerticesAndFourTriangles) {
    auto object = Platform::GameObject::Create("Band");
    auto& mesh = object->AddComponent<Platform::ProceduralMesh>();
    auto& band = object->AddComponent<CustomLineRenderer>();
    band.width = 0.5f;
    band.Reserve(3);
    band.SetLinePoints({{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 10.0f}, {2.0f, 0.0f, 30.0f}});
    const auto& data = mesh.Data();
    ASSERT_EQ(data.positions.size(), 6u);
    EXPECT_EQ(data.indices.size(), 12u);
    ExpectNear(data.positions[0], {0.75f, 0.0f, 0.0f});  // the first point's left
    ExpectNear(data.positions[1], {1.25f, 0.0f, 0.0f});  // and right
    EXPECT_EQ(data.uvs[0], glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(data.uvs[1], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(data.indices[0], 0u);
    EXPECT_EQ(data.indices[1], 3u);
    EXPECT_EQ(data.indices[2], 2u);
    for (const glm::vec2& uv : data.uvs) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);  // the drawer refuses coordinates beyond the picture
    }
    band.columns = 4;
    band.SetLinePoints({{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 10.0f}});
    EXPECT_EQ(data.positions.size(), 10u);
    EXPECT_EQ(data.indices.size(), 8u * 3u);
    EXPECT_FLOAT_EQ(data.uvs[2].y, 0.5f);  // the middle column carries the core
    const auto capacity = data.Capacity();

    band.SetLinePoints({{1.0f, 0.0f, 0.0f}});
    EXPECT_TRUE(data.positions.empty());
    EXPECT_TRUE(data.indices.empty());
    EXPECT_EQ(data.Capacity(), capacity);
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
