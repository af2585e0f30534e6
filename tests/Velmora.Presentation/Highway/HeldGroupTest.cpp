#include <gtest/gtest.h>

#include "HighwayFixture.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"
#include "Velmora.Presentation/Play/Highway/NoteZScaling.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"

namespace Velmora::Presentation::Testing {
namespace {

// A chart of one slide: lane 1 at 2 s, a way point in lane 2 at 2.5 s, the end in lane 3 at 3 s.
std::shared_ptr<IScore> OneSlide() {
    PlayerScoreWindow window;
    window.BadTime = 0.1f;
    std::vector<std::unique_ptr<BasicNote>> notes;
    std::vector<INote*> inGroup;
    std::vector<std::vector<INote*>> perLane(6);
    for (const auto& [lane, time] : {std::pair{1, 2.0f}, std::pair{2, 2.5f}, std::pair{3, 3.0f}}) {
        notes.push_back(std::make_unique<BasicNote>(time, window));
        notes.back()->SetLaneIndex(lane);
        inGroup.push_back(notes.back().get());
        perLane[static_cast<std::size_t>(lane)].push_back(notes.back().get());
    }
    std::vector<std::unique_ptr<NoteGroup>> groups;
    groups.push_back(std::make_unique<NoteGroup>(inGroup));
    IScore::LookUp lookUp;
    for (INote* note : inGroup) lookUp[note] = groups.front().get();
    std::vector<std::unique_ptr<SimpleLane>> lanes;
    for (auto& laneNotes : perLane) {
        lanes.push_back(std::make_unique<SimpleLane>());
        lanes.back()->SetTapKeyTriggers(std::move(laneNotes));
    }
    return std::make_shared<SimpleScore>(120.0f, std::move(lanes), std::move(groups), std::move(notes),
                                         std::move(lookUp));
}

// Until the bands of long notes and slides are drawn, a held group shows its head, way points
// and end with their own faces, each travelling in its lane and judged once.
TEST(HeldGroup, HeadWayPointAndEndTravelWithTheirFacesAndAreJudgedOnce) {
    HighwayFixture fixture({});
    fixture.presenter->chart = OneSlide();
    fixture.TickAt(1.5f);
    const auto& notes = fixture.Group(0).ViewModel().Notes();
    ASSERT_EQ(notes.size(), 3u);
    NoteViewController* head = fixture.Highway().Lookup().at(notes[0]);
    NoteViewController* end = fixture.Highway().Lookup().at(notes[2]);
    EXPECT_EQ(fixture.Highway().Lookup().count(notes[1]), 0u);  // way points join no link
    ASSERT_NE(head->View(), nullptr);
    ASSERT_NE(end->View(), nullptr);
    EXPECT_NE(head->View(), end->View());
    EXPECT_EQ(head->View()->normalNote->Name(), "Normal");
    EXPECT_NE(head->View()->Owner().Name(), end->View()->Owner().Name());  // a hold head and an end face
    EXPECT_TRUE(head->Visible().Value());
    EXPECT_TRUE(end->Visible().Value());
    EXPECT_NEAR(end->View()->GetTransform().Position().x, 3.0f, 1e-5f);

    dynamic_cast<BasicNote&>(fixture.presenter->chart->LongNotes()[0]->Start()).SetResult(NoteResult::Perfect);
    fixture.TickAt(2.0f);
    fixture.TickAt(2.02f);
    EXPECT_FALSE(head->Visible().Value());
    EXPECT_TRUE(end->Visible().Value());
    for (INote* note : fixture.presenter->chart->LongNotes()[0]->Notes()) note->SetResult(NoteResult::Great);
    fixture.TickAt(3.0f);
    fixture.TickAt(3.02f);
    EXPECT_EQ(fixture.recorder->calls,
              (std::vector<std::string>{"PerfectEffect", "Perfect", "GreatEffect", "Great", "GreatEffect", "Great"}));
    EXPECT_TRUE(fixture.Highway().Updatables().empty());
}

// Far notes are widened and stretched in depth against the perspective; without a notes
// camera nothing is scaled.
TEST(HeldGroup, DepthScalingWidensFarNotesOnlyWithANotesCamera) {
    HighwayFixture fixture({{0, 3.0f}});
    auto& object = fixture.host.GetScene().AddRoot(Platform::GameObject::Create("Note"));
    auto& scaling = object.AddComponent<NoteZScaling>();
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
    scaling.Apply();
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f));

    auto& cameraObject = fixture.host.GetScene().AddRoot(Platform::GameObject::Create("Camera"));
    cameraObject.AddComponent<Platform::Camera>();
    cameraObject.AddComponent<NotesCamera>();
    cameraObject.GetTransform().SetLocalPosition({0.0f, 4.0f, -6.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({22.0f, 0.0f, 0.0f});
    NoteZScaling::ForgetBaseScale();
    scaling.Apply();
    const glm::vec3 far = object.GetTransform().LocalScale();
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    scaling.Apply();
    const glm::vec3 near = object.GetTransform().LocalScale();
    EXPECT_GT(far.x, near.x);
    EXPECT_GT(far.z, near.z);
    EXPECT_GE(near.x, 1.0f);
    EXPECT_NEAR(far.x, 50.0f / 100.0f * scaling.scaleRate + 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
