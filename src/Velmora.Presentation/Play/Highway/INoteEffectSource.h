#pragma once

#include <glm/glm.hpp>

namespace Platform {
class GameObject;
}  // namespace Platform

namespace Velmora::Presentation {

// Hit effects at world positions (the lane's judgement point). The held-note effects are
// display objects the caller moves while the note is held and hides when it is let go.
class INoteEffectSource {
public:
    virtual ~INoteEffectSource() = default;
    virtual void GeneratePerfectEffect(const glm::vec3& target) = 0;
    virtual void GenerateGreatEffect(const glm::vec3& target) = 0;
    virtual void GenerateFlickPerfectEffect(const glm::vec3& target) = 0;
    virtual void GenerateFlickGreatEffect(const glm::vec3& target) = 0;
    virtual void GenerateSkillPerfectEffect(const glm::vec3& target) = 0;
    virtual void GenerateSkillGreatEffect(const glm::vec3& target) = 0;
    // Null when there is nothing to show.
    virtual Platform::GameObject* GenerateLongNotePerfectEffect(const glm::vec3& startPosition) = 0;
    virtual Platform::GameObject* GenerateLongNoteGreatEffect(const glm::vec3& startPosition) = 0;
};

// Until the effect pool exists: every request is accepted and nothing is shown.
class NoNoteEffectSource final : public INoteEffectSource {
public:
    void GeneratePerfectEffect(const glm::vec3&) override {}
    void GenerateGreatEffect(const glm::vec3&) override {}
    void GenerateFlickPerfectEffect(const glm::vec3&) override {}
    void GenerateFlickGreatEffect(const glm::vec3&) override {}
    void GenerateSkillPerfectEffect(const glm::vec3&) override {}
    void GenerateSkillGreatEffect(const glm::vec3&) override {}
    Platform::GameObject* GenerateLongNotePerfectEffect(const glm::vec3&) override { return nullptr; }
    Platform::GameObject* GenerateLongNoteGreatEffect(const glm::vec3&) override { return nullptr; }
};

}  // namespace Velmora::Presentation
