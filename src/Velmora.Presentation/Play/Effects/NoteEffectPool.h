#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectKind.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"

namespace Platform {
class TemplateLoader;
}  // namespace Platform

namespace Velmora::Presentation {

// Every hit effect of a play, made once when the scene starts and lent from then on. An effect
// waits inactive under "PoolContainer", plays under "DisplayObject" (both at the pool's own
// placement, so a local position there is a world position), and comes back when it reports
// its end (INoteEffectPoolObject) or, for the others and the held glows, once it is no longer
// active (its template or its caller hid it); the pool's late update takes those back. A kind
// whose effects are all out drops the request. Nothing here allocates once filled.
class NoteEffectPool : public Platform::Reflected<NoteEffectPool, Platform::Component>, public INoteEffectSource {
public:
    static constexpr std::string_view TypeName = "NoteEffectPool";
    static void DescribeFields(Platform::FieldTable<NoteEffectPool>& table);

    // Makes `counts` copies of each kind's template; the second call is refused. The copies are
    // shown once for the first frame, out of every camera's sight, so that everything the
    // engine makes on an object's first showing is made now and not in play.
    void Fill(Platform::TemplateLoader& loader, const NoteEffectCounts& counts);
    bool Filled() const { return poolParent_ != nullptr; }

    void GeneratePerfectEffect(const glm::vec3& target) override { Burst(NoteEffectKind::Perfect, target); }
    void GenerateGreatEffect(const glm::vec3& target) override { Burst(NoteEffectKind::Great, target); }
    void GenerateFlickPerfectEffect(const glm::vec3& target) override { Burst(NoteEffectKind::FlickPerfect, target); }
    void GenerateFlickGreatEffect(const glm::vec3& target) override { Burst(NoteEffectKind::FlickGreat, target); }
    void GenerateSkillPerfectEffect(const glm::vec3& target) override { Burst(NoteEffectKind::SkillPerfect, target); }
    void GenerateSkillGreatEffect(const glm::vec3& target) override { Burst(NoteEffectKind::SkillGreat, target); }
    Platform::GameObject* GenerateLongNotePerfectEffect(const glm::vec3& startPosition) override {
        return Glow(NoteEffectKind::LongPressPerfect, startPosition);
    }
    Platform::GameObject* GenerateLongNoteGreatEffect(const glm::vec3& startPosition) override {
        return Glow(NoteEffectKind::LongPressGreat, startPosition);
    }

    // Takes back what has ended or been hidden.
    void ReturnFinished();

    int Capacity(NoteEffectKind kind) const { return capacity_[Index(kind)]; }
    int Available(NoteEffectKind kind) const { return static_cast<int>(available_[Index(kind)].size()); }
    int Used(NoteEffectKind kind) const { return static_cast<int>(used_[Index(kind)].size()); }
    // Effect objects made by this pool, ever.
    int CreatedCount() const { return static_cast<int>(entries_.size()); }
    // Requests refused because the kind had none left.
    int DroppedCount() const;
    int Dropped(NoteEffectKind kind) const { return dropped_[Index(kind)]; }
    Platform::GameObject* PoolParent() const { return poolParent_; }
    Platform::GameObject* DisplayParent() const { return displayParent_; }

    // Resource paths of the effect templates, one per kind.
    std::string perfectEffectTemplate;
    std::string greatEffectTemplate;
    std::string flickPerfectEffectTemplate;
    std::string flickGreatEffectTemplate;
    std::string skillPerfectEffectTemplate;
    std::string skillGreatEffectTemplate;
    std::string longPressPerfectEffectTemplate;
    std::string longPressGreatEffectTemplate;

protected:
    void LateUpdate() override;

private:
    struct Entry {
        Platform::GameObject* object = nullptr;
        NoteEffectKind kind = NoteEffectKind::Perfect;
        bool playing = false;  // lent and waiting for its end event
    };

    const std::string& TemplatePath(NoteEffectKind kind) const;
    void Burst(NoteEffectKind kind, const glm::vec3& target);
    Platform::GameObject* Glow(NoteEffectKind kind, const glm::vec3& at);
    Entry* Take(NoteEffectKind kind, const glm::vec3& at);
    void Give(Entry& entry);
    void EndWarmUp();

    Platform::GameObject* poolParent_ = nullptr;
    Platform::GameObject* displayParent_ = nullptr;
    std::vector<Entry> entries_;  // made once; the lists point into it
    std::array<std::vector<Entry*>, NoteEffectKindCount> available_;
    std::array<std::vector<Entry*>, NoteEffectKindCount> used_;
    std::vector<Entry*> ended_;            // end events of this frame, taken back late
    std::vector<Entry*> finishedEffects_;  // the scratch list of one return pass
    NoteEffectCounts capacity_{};
    NoteEffectCounts dropped_{};
    int warmFrames_ = 0;  // late updates left before the first frame's showing ends
};

}  // namespace Velmora::Presentation
