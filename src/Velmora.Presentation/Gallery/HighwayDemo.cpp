/*
 * Animates a highway in which notes and a swaying band run towards a judge line, and fires
 * particle bursts on its floor. Update passes the frame time to Advance, which moves the notes,
 * moves the band and then rebuilds the band's mesh. Notes that reach the line and calls from
 * outside, by lane or by screen point, all end in BurstAt, which counts them and shares one
 * emitter. The floor is the plane y = 0, with the lanes centred on x = 0 and z growing away from
 * the line.
 */
#include "Velmora.Presentation/Gallery/HighwayDemo.h"

#include "Platform/Render/ColorField.h"
#include "Platform/Render3D/Camera.h"
#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Render3D/ProceduralMesh.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/UITime.h"

#include <algorithm>
#include <cmath>

namespace Velmora::Presentation {

using namespace Platform;

void HighwayDemo::DescribeFields(FieldTable<HighwayDemo>& t) {
    t.Field("camera", &HighwayDemo::camera);
    t.Field("notes", &HighwayDemo::notes);
    t.Field("band", &HighwayDemo::band);
    t.Field("burst", &HighwayDemo::burst);
    t.Field("laneCount", &HighwayDemo::laneCount);
    t.Field("laneWidth", &HighwayDemo::laneWidth);
    t.Field("length", &HighwayDemo::length);
    t.Field("judgeZ", &HighwayDemo::judgeZ);
    t.Field("noteSpeed", &HighwayDemo::noteSpeed);
    t.Field("burstCount", &HighwayDemo::burstCount);
    t.Field("bandStart", &HighwayDemo::bandStart);
    t.Field("bandLength", &HighwayDemo::bandLength);
    t.Field("bandWidth", &HighwayDemo::bandWidth);
    t.Field("bandHead", &HighwayDemo::bandHead);
    t.Field("bandTail", &HighwayDemo::bandTail);
}

// With four lanes of width 1, lane 0 lies at (0 + 0.5 - 2) * 1 = -1.5 and lane 3 at 1.5.
float HighwayDemo::LaneCenter(int lane) const {
    return (static_cast<float>(lane) + 0.5f - 0.5f * static_cast<float>(laneCount)) * laneWidth;
}

void HighwayDemo::Start() {
    bandHead_ = bandStart;
    WriteBand();
}

void HighwayDemo::Update() {
    Advance(UITime::DeltaTime());
}

void HighwayDemo::Advance(float seconds) {
    // Negative time counts as none, so notes and band never run backwards through a bad step.
    seconds = std::max(seconds, 0.0f);
    time_ += seconds;
    MoveNotes(seconds);
    bandHead_ -= noteSpeed * seconds;
    // The band starts again beyond the far end once its tail has passed the line.
    if (bandHead_ + bandLength < judgeZ) bandHead_ += length + bandLength;
    WriteBand();
}

void HighwayDemo::MoveNotes(float seconds) {
    if (notes == nullptr) return;
    const float span = length - judgeZ;
    for (std::size_t i = 0; i < notes->ChildCount(); ++i) {
        Transform& note = notes->Child(i).GetTransform();
        glm::vec3 at = note.LocalPosition();
        at.z -= noteSpeed * seconds;
        if (at.z < judgeZ) {
            BurstAt({at.x, 0.0f, judgeZ}, burstCount / 2);
            // Adding the span instead of setting the far end keeps the overshoot, and with it the
            // spacing between notes. A note 0.1 past the line returns at length - 0.1.
            at.z += span;
        }
        note.SetLocalPosition(at);
    }
}

void HighwayDemo::WriteBand() {
    if (band == nullptr) return;
    MeshData& mesh = band->Edit();
    // Only the part between the line and the far end is drawn. With the line at 2, a band of
    // length 10 whose head is at -3 is drawn from 2 to 7.
    const float head = std::max(bandHead_, judgeZ);
    const float tail = std::min(bandHead_ + bandLength, length);
    if (tail <= head) return;
    // Between lanes 2 and 3, swaying by a lane either way as it comes.
    const float centre = 0.5f * (LaneCenter(2) + LaneCenter(3));
    for (int s = 0; s <= BandSegments; ++s) {
        const float f = static_cast<float>(s) / BandSegments;
        const float z = head + (tail - head) * f;
        const float x = centre + laneWidth * std::sin(0.35f * z + 0.8f * time_);
        // Measured from the unclipped head, so the colours stay fixed to the band while the line
        // cuts it. In the example above, the strip begins at (2 + 3) / 10 = 0.5.
        const float along = (z - bandHead_) / bandLength;
        Color c{bandHead.r + (bandTail.r - bandHead.r) * along, bandHead.g + (bandTail.g - bandHead.g) * along,
                bandHead.b + (bandTail.b - bandHead.b) * along, bandHead.a + (bandTail.a - bandHead.a) * along};
        const float half = 0.5f * bandWidth;
        mesh.AddVertex({x - half, 0.02f, z}, {0.0f, f}, c);
        mesh.AddVertex({x + half, 0.02f, z}, {1.0f, f}, c);
        // Each step adds a left vertex 2s and a right vertex 2s + 1, joined to the pair before.
        // Step 1 gives triangles 0, 1, 3 and 0, 3, 2, which relies on Edit handing back an empty
        // mesh.
        if (s > 0) {
            const auto i = static_cast<std::uint32_t>(2 * s);
            mesh.AddTriangle(i - 2, i - 1, i + 1);
            mesh.AddTriangle(i - 2, i + 1, i);
        }
    }
}

std::optional<glm::vec3> HighwayDemo::FloorAt(glm::vec2 screenPoint) const {
    if (camera == nullptr) return std::nullopt;
    const glm::vec4 pixels = camera->PixelRect();
    const glm::vec2 size = camera->ScreenSize();
    // Outside the camera's part of the screen there is no highway to hit.
    const float fromBottom = size.y - screenPoint.y;
    // The rectangle is measured from the bottom while the point's y runs down: on a screen 1080
    // high, a y of 980 is 100 from the bottom.
    if (screenPoint.x < pixels.x || screenPoint.x > pixels.x + pixels.z || fromBottom < pixels.y ||
        fromBottom > pixels.y + pixels.w) {
        return std::nullopt;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const auto distance = Plane({0.0f, 1.0f, 0.0f}, 0.0f).Raycast(ray);
    if (!distance) return std::nullopt;
    const glm::vec3 floor = ray.PointAt(*distance);
    const float half = 0.5f * laneWidth * static_cast<float>(laneCount);
    // z is accepted from 0, not from judgeZ.
    if (std::abs(floor.x) > half || floor.z < 0.0f || floor.z > length) return std::nullopt;
    return floor;
}

bool HighwayDemo::BurstAtScreen(glm::vec2 screenPoint) {
    const auto floor = FloorAt(screenPoint);
    if (!floor) return false;
    BurstAt(*floor, burstCount);
    return true;
}

void HighwayDemo::BurstInLane(int lane) {
    // Lanes out of range go to the nearest one: lane 7 of four becomes lane 3.
    BurstAt({LaneCenter(std::clamp(lane, 0, laneCount - 1)), 0.0f, judgeZ}, burstCount);
}

void HighwayDemo::BurstAt(const glm::vec3& floor, int count) {
    // Counted even without an emitter, so Bursts() reports requests and includes those made by
    // notes.
    ++bursts_;
    if (burst == nullptr) return;
    // World-space particles stay where they were shot, so one emitter serves every burst.
    burst->GetTransform().SetLocalPosition(floor + glm::vec3(0.0f, 0.05f, 0.0f));
    burst->Emit(count);
}

}  // namespace Velmora::Presentation
