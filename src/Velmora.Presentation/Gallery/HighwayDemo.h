#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"

#include <glm/glm.hpp>

#include <optional>

namespace Platform {
class Camera;
class ParticleEmitter;
class ProceduralMesh;
}  // namespace Platform

namespace Velmora::Presentation {

// The 3D half of the gallery's second page ("UI/Gallery/Highway"): six lanes on the floor
// (y = 0) running from the judgement line at z = judgeZ away from the camera, notes (the
// children of `notes`, each placed in its lane by the template) travelling towards the line and
// starting again at the far end, a long note (`band`, a mesh rebuilt every frame) winding
// down two lanes, and a burst of `burst` wherever a note reaches the line or a player asks.
// Steady frames allocate nothing.
class HighwayDemo : public Platform::Reflected<HighwayDemo, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "HighwayDemo";
    static void DescribeFields(Platform::FieldTable<HighwayDemo>& table);
    static constexpr int BandSegments = 32;

    // A burst where the ray through the screen point meets the floor; false when it misses the
    // highway (or no camera looks at it).
    bool BurstAtScreen(glm::vec2 screenPoint);
    // A burst on the judgement line in lane 0..laneCount-1.
    void BurstInLane(int lane);
    // Where the floor is under a screen point, if it lies on the highway.
    std::optional<glm::vec3> FloorAt(glm::vec2 screenPoint) const;
    float LaneCenter(int lane) const;
    // Moves everything by `seconds`; Update calls it with the frame time.
    void Advance(float seconds);
    int Bursts() const { return bursts_; }

    Platform::Camera* camera = nullptr;
    Platform::GameObject* notes = nullptr;
    Platform::ProceduralMesh* band = nullptr;
    Platform::ParticleEmitter* burst = nullptr;
    int laneCount = 6;
    float laneWidth = 1.0f;
    float length = 40.0f;
    float judgeZ = 2.0f;
    float noteSpeed = 10.0f;  // world units a second
    int burstCount = 24;
    float bandStart = 16.0f;  // z of the band's head when the page opens
    float bandLength = 9.0f;
    float bandWidth = 0.8f;
    Platform::Color bandHead{0.36f, 0.88f, 1.0f, 0.9f};
    Platform::Color bandTail{0.55f, 0.45f, 1.0f, 0.25f};

protected:
    void Start() override;
    void Update() override;

private:
    void MoveNotes(float seconds);
    void WriteBand();
    void BurstAt(const glm::vec3& floor, int count);

    float bandHead_ = 0.0f;  // z of the band's head
    float time_ = 0.0f;
    int bursts_ = 0;
};

}  // namespace Velmora::Presentation
