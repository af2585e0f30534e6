/*
 * Lends ready-made hit effects and takes them back, moving each copy between an inactive container
 * and a display container instead of creating it in play. Fill must run first: it loads the
 * templates, clones them and shows all copies for a warm-up. A request goes through Take, which
 * pops a free entry, tints the great kinds and places it; Burst and Glow then decide how its end
 * is noticed. LateUpdate collects what has ended and clears the frame's judgements, so NoteJudged
 * has to come before the bursts of the same frame.
 */
#include "Velmora.Presentation/Play/Effects/NoteEffectPool.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Presentation/Play/Effects/INoteEffectPoolObject.h"

namespace Velmora::Presentation {

namespace {

// The order the copies are made in, round after round.
constexpr std::array<NoteEffectKind, NoteEffectKindCount> kFillOrder{
    NoteEffectKind::Perfect,          NoteEffectKind::Great,         NoteEffectKind::FlickGreat,
    NoteEffectKind::SkillGreat,       NoteEffectKind::FlickPerfect,  NoteEffectKind::SkillPerfect,
    NoteEffectKind::LongPressPerfect, NoteEffectKind::LongPressGreat};

// The order used effects are taken back in: tap, flick, skill, long press; great first.
constexpr std::array<NoteEffectKind, NoteEffectKindCount> kReturnOrder{
    NoteEffectKind::Great,          NoteEffectKind::Perfect,         NoteEffectKind::FlickGreat,
    NoteEffectKind::FlickPerfect,   NoteEffectKind::SkillGreat,      NoteEffectKind::SkillPerfect,
    NoteEffectKind::LongPressGreat, NoteEffectKind::LongPressPerfect};

// LongPressGreat is left out: held glows are not tinted and use up no judgement.
bool IsGreatKind(NoteEffectKind kind) {
    return kind == NoteEffectKind::Great || kind == NoteEffectKind::FlickGreat || kind == NoteEffectKind::SkillGreat;
}

// Below every camera's floor and far behind the sky: where the first frame's showing goes.
constexpr glm::vec3 kOutOfSight{0.0f, -5000.0f, 0.0f};

}  // namespace

void NoteEffectPool::DescribeFields(Platform::FieldTable<NoteEffectPool>& table) {
    table.Field("perfectEffectTemplate", &NoteEffectPool::perfectEffectTemplate);
    table.Field("greatEffectTemplate", &NoteEffectPool::greatEffectTemplate);
    table.Field("flickPerfectEffectTemplate", &NoteEffectPool::flickPerfectEffectTemplate);
    table.Field("flickGreatEffectTemplate", &NoteEffectPool::flickGreatEffectTemplate);
    table.Field("skillPerfectEffectTemplate", &NoteEffectPool::skillPerfectEffectTemplate);
    table.Field("skillGreatEffectTemplate", &NoteEffectPool::skillGreatEffectTemplate);
    table.Field("longPressPerfectEffectTemplate", &NoteEffectPool::longPressPerfectEffectTemplate);
    table.Field("longPressGreatEffectTemplate", &NoteEffectPool::longPressGreatEffectTemplate);
}

const std::string& NoteEffectPool::TemplatePath(NoteEffectKind kind) const {
    // Must follow the order of NoteEffectKind, since the kind's number picks the path.
    const std::array<const std::string*, NoteEffectKindCount> paths{
        &perfectEffectTemplate,          &greatEffectTemplate,         &flickPerfectEffectTemplate,
        &flickGreatEffectTemplate,       &skillPerfectEffectTemplate,  &skillGreatEffectTemplate,
        &longPressPerfectEffectTemplate, &longPressGreatEffectTemplate};
    return *paths.at(Index(kind));
}

void NoteEffectPool::Fill(Platform::TemplateLoader& loader, const NoteEffectCounts& counts) {
    if (Filled()) throw std::logic_error(Owner().Path() + ": the effect pool is filled once, at scene start");
    std::array<std::unique_ptr<Platform::GameObject>, NoteEffectKindCount> templates;
    // Kinds with a count of zero or less need no template path. A missing path throws before
    // poolParent_ is set, so the pool still counts as unfilled.
    for (NoteEffectKind kind : kFillOrder) {
        if (counts[Index(kind)] <= 0) continue;
        if (TemplatePath(kind).empty())
            throw std::runtime_error(
                fmt::format("{}: NoteEffectPool has no {} effect template", Owner().Path(), NoteEffectKindName(kind)));
        templates[Index(kind)] = loader.Instantiate(TemplatePath(kind));
    }
    capacity_ = counts;
    // Negative counts become 0, as they are cast to size_t below.
    for (int& count : capacity_) count = std::max(count, 0);

    auto pool = Platform::GameObject::Create("PoolContainer");
    pool->SetActive(false);
    poolParent_ = &Owner().AddChild(std::move(pool));
    displayParent_ = &Owner().CreateChild("DisplayObject");

    const int total = std::accumulate(capacity_.begin(), capacity_.end(), 0);
    const int rounds = *std::max_element(capacity_.begin(), capacity_.end());
    entries_.reserve(static_cast<std::size_t>(total));  // never again: the lists point into it
    for (std::size_t k = 0; k < NoteEffectKindCount; ++k) {
        available_[k].reserve(static_cast<std::size_t>(capacity_[k]));
        used_[k].reserve(static_cast<std::size_t>(capacity_[k]));
    }
    ended_.reserve(static_cast<std::size_t>(total));
    finishedEffects_.reserve(static_cast<std::size_t>(total));
    // Kinds take turns until their own count is reached: with 3 Perfect and 1 Great the copies are
    // made as Perfect, Great, Perfect, Perfect.
    for (int round = 0; round < rounds; ++round) {
        for (NoteEffectKind kind : kFillOrder) {
            if (round >= capacity_[Index(kind)]) continue;
            Platform::GameObject& copy = poolParent_->AddChild(templates[Index(kind)]->Clone());
            Entry& entry = entries_.emplace_back(Entry{&copy, kind, false, {}});
            if (IsGreatKind(kind)) {
                // The template's colours are saved because Tint writes over the emitters' own.
                for (auto* emitter : copy.GetComponentsInChildren<Platform::ParticleEmitter>(true))
                    entry.tinted.push_back({emitter, emitter->startColor, emitter->startColor2});
            }
            if (auto* ending = copy.GetComponent<INoteEffectPoolObject>()) {
                // The handler keeps a reference to the entry, valid because entries_ does not
                // reallocate. It only queues the entry, so the object is not moved in the midst of
                // its own event. Clearing playing keeps a second event from queueing it twice, and
                // events during the warm-up are ignored.
                Subscriptions() += ending->OnEffectEnded().Subscribe([this, &entry](const Foundation::Unit&) {
                    if (!entry.playing) return;
                    entry.playing = false;
                    ended_.push_back(&entry);
                });
            }
            available_[Index(kind)].push_back(&entry);
        }
    }
    // The first frame shows every copy out of sight: its components wake, its emitters size
    // their buffers and the renderer makes room for all of them at once.
    // Every emitter full, so the drawer's buffers reach what the busiest frame of play needs.
    for (Entry& entry : entries_) {
        entry.object->GetTransform().SetLocalPosition(kOutOfSight);
        entry.object->SetParent(displayParent_);
        for (auto* emitter : entry.object->GetComponentsInChildren<Platform::ParticleEmitter>())
            emitter->Emit(emitter->maxParticles);
    }
    // ReturnFinished takes this to 1 on its first call and to 0 on its second, which ends the
    // showing.
    warmFrames_ = 2;
}

int NoteEffectPool::DroppedCount() const {
    return std::accumulate(dropped_.begin(), dropped_.end(), 0);
}

// Runs from the countdown or from an early Take, whichever comes first. The count of 0 prevents a
// second run, which would pull lent effects off the display.
void NoteEffectPool::EndWarmUp() {
    warmFrames_ = 0;
    for (Entry& entry : entries_) entry.object->SetParent(poolParent_);
}

NoteEffectPool::Entry* NoteEffectPool::Take(NoteEffectKind kind, const glm::vec3& at) {
    if (warmFrames_ > 0) EndWarmUp();
    auto& stack = available_[Index(kind)];
    if (stack.empty()) {
        ++dropped_[Index(kind)];
        return nullptr;
    }
    Entry* entry = stack.back();
    stack.pop_back();
    // Coloured before it wakes: its first particles are shot as it is shown.
    if (IsGreatKind(kind)) Tint(*entry);
    // Placed first, so what it shoots on waking starts at the target; the two containers share
    // the pool's placement, so the world position holds across the move.
    entry->object->GetTransform().SetPosition(at);
    entry->object->SetParent(displayParent_);
    return entry;
}

Platform::Color NoteEffectPool::JudgementTint(NoteResult result) {
    switch (result) {
        case NoteResult::Good:
            return {0.45f, 0.95f, 0.70f};
        case NoteResult::Bad:
            return {0.66f, 0.50f, 1.0f};
        default:
            return Platform::Color::White();
    }
}

void NoteEffectPool::NoteJudged(NoteResult result) {
    // Perfect and Miss are skipped, so they cannot shift the colours of the great bursts. Past 64
    // in one frame, further results are ignored and their bursts look like Great.
    if (result != NoteResult::Great && result != NoteResult::Good && result != NoteResult::Bad) return;
    if (judgementCount_ < judgements_.size()) judgements_[judgementCount_++] = result;
}

void NoteEffectPool::Tint(Entry& entry) {
    // With Good and Bad reported, the first great burst is mint, the second violet and a third
    // plain.
    const NoteResult result = judgementNext_ < judgementCount_ ? judgements_[judgementNext_++] : NoteResult::Great;
    const Platform::Color tint = JudgementTint(result);
    auto times = [&tint](const Platform::Color& c) {
        return Platform::Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
    };
    // Computed from the saved colours, so a reused copy does not build up tints: a white emitter
    // turns 0.45, 0.95, 0.70 for Good and, when next lent for Bad, 0.66, 0.50, 1.0. Alpha is kept.
    for (const Tinted& part : entry.tinted) {
        part.emitter->startColor = times(part.startColor);
        part.emitter->startColor2 = times(part.startColor2);
    }
}

void NoteEffectPool::Burst(NoteEffectKind kind, const glm::vec3& target) {
    Entry* entry = Take(kind, target);
    if (entry == nullptr) return;
    // An effect that reports its end stays out of used_, so Used does not count it; the others go
    // into used_ and are watched for going inactive.
    if (entry->object->GetComponent<INoteEffectPoolObject>() != nullptr)
        entry->playing = true;
    else
        used_[Index(kind)].push_back(entry);
}

// The caller ends a glow by hiding the object and must then let go of the pointer, as the copy can
// be lent again after the next ReturnFinished. Null means the kind has none left.
Platform::GameObject* NoteEffectPool::Glow(NoteEffectKind kind, const glm::vec3& at) {
    Entry* entry = Take(kind, at);
    if (entry == nullptr) return nullptr;
    // Held glows come back when their caller hides them, whatever they carry.
    entry->playing = false;
    used_[Index(kind)].push_back(entry);
    return entry->object;
}

// The move comes before the activation; the other way round, a hidden effect would become active
// again while still on the display.
void NoteEffectPool::Give(Entry& entry) {
    entry.object->SetParent(poolParent_);
    entry.object->SetActive(true);  // still inactive in the hierarchy: its container is
    available_[Index(entry.kind)].push_back(&entry);
}

void NoteEffectPool::ReturnFinished() {
    if (warmFrames_ > 0 && --warmFrames_ == 0) EndWarmUp();
    for (Entry* entry : ended_) Give(*entry);
    ended_.clear();
    for (NoteEffectKind kind : kReturnOrder) {
        auto& used = used_[Index(kind)];
        // Collected first and erased after, as erasing here would invalidate the loop over used.
        for (Entry* entry : used) {
            if (!entry->object->ActiveInHierarchy()) finishedEffects_.push_back(entry);
        }
        for (Entry* entry : finishedEffects_) {
            used.erase(std::find(used.begin(), used.end(), entry));
            Give(*entry);
        }
        finishedEffects_.clear();
    }
}

void NoteEffectPool::LateUpdate() {
    ReturnFinished();
    judgementCount_ = 0;
    judgementNext_ = 0;
}

}  // namespace Velmora::Presentation
