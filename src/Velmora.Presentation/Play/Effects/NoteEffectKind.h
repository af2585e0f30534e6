#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Velmora::Presentation {

// The pool's kinds of effect, in the order of INoteEffectSource.
enum class NoteEffectKind {
    Perfect,
    Great,
    FlickPerfect,
    FlickGreat,
    SkillPerfect,
    SkillGreat,
    LongPressPerfect,
    LongPressGreat,
};

inline constexpr std::size_t NoteEffectKindCount = 8;

// How many effects of each kind the pool holds, indexed by NoteEffectKind.
using NoteEffectCounts = std::array<int, NoteEffectKindCount>;

constexpr std::size_t Index(NoteEffectKind kind) {
    return static_cast<std::size_t>(kind);
}

std::string_view NoteEffectKindName(NoteEffectKind kind);

}  // namespace Velmora::Presentation
