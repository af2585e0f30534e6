#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"
#include "Velmora.Domain/Score/NoteResult.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectKind.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"

namespace Platform {
class ParticleEmitter;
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

    // The judgements of this frame as the use case reports them, in order: the great kinds'
    // bursts asked for in the same frame take them in turn and wear their colour (Great as
    // drawn, Good mint, Bad violet), so every judgement has a look of its own. Forgotten at the
    // frame's end; a burst with none left is drawn as Great.
    void NoteJudged(NoteResult result);
    static Platform::Color JudgementTint(NoteResult result);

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
    struct Tinted {
        Platform::ParticleEmitter* emitter;
        Platform::Color startColor, startColor2;  // as the template has them
    };
    struct Entry {
        Platform::GameObject* object = nullptr;
        NoteEffectKind kind = NoteEffectKind::Perfect;
        bool playing = false;        // lent and waiting for its end event
        std::vector<Tinted> tinted;  // the great kinds' emitters
    };

    const std::string& TemplatePath(NoteEffectKind kind) const;
    void Burst(NoteEffectKind kind, const glm::vec3& target);
    Platform::GameObject* Glow(NoteEffectKind kind, const glm::vec3& at);
    Entry* Take(NoteEffectKind kind, const glm::vec3& at);
    void Tint(Entry& entry);
    void Give(Entry& entry);
    void EndWarmUp();

    Platform::GameObject* poolParent_ = nullptr;
    Platform::GameObject* displayParent_ = nullptr;
    std::vector<Entry> entries_;  // made once; the lists point into it
    std::array<std::vector<Entry*>, NoteEffectKindCount> available_;
    std::array<std::vector<Entry*>, NoteEffectKindCount> used_;
    std::vector<Entry*> ended_;                // end events of this frame, taken back late
    std::vector<Entry*> finishedEffects_;      // the scratch list of one return pass
    std::array<NoteResult, 64> judgements_{};  // this frame's Great, Good and Bad, in order
    std::size_t judgementCount_ = 0;
    std::size_t judgementNext_ = 0;
    NoteEffectCounts capacity_{};
    NoteEffectCounts dropped_{};
    int warmFrames_ = 0;  // late updates left before the first frame's showing ends
};

}  // namespace Velmora::Presentation
