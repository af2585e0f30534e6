#pragma once

#include <string_view>

#include "Platform/Render/Color.h"
#include "Velmora.Domain/Score/NoteResult.h"

namespace Platform {
class GameObject;
}

namespace Velmora::Presentation {

// The colours a player reads during play, as two fixed tables: the game's own and one for
// players who tell red from green (or blue from yellow) poorly, built from blue, orange, yellow,
// vermillion and white families that stay apart under the common colour-vision deficiencies.
// Note kinds never rely on colour alone: every face has its own mark (a bar, a star, a chevron,
// a ring, a diamond), so the second palette only changes colours, through pictures of its own.
//
// Nothing here allocates: lookups return views of static tables, so they may be called per frame.
class PlayPalette {
public:
    enum class Kind { Default, ColourBlind };

    // The game's palette, or the colour-blind one.
    static const PlayPalette& Of(Kind kind);

    Kind GetKind() const { return kind_; }
    // The colour of a judgement's label, burst or flash. None has no colour: white.
    Platform::Color JudgementColour(NoteResult result) const;
    // The picture to draw in place of `picture` (a resource path such as "Play/TapNote"): the
    // palette's own version where it has one, else `picture` itself.
    std::string_view Picture(std::string_view picture) const;
    // Gives every 3D renderer under `root` (hidden ones too) this palette's pictures. Meant for
    // set-up time (templates before they are copied, pooled views), never per frame.
    void ApplyTo(Platform::GameObject& root) const;

private:
    explicit constexpr PlayPalette(Kind kind) : kind_(kind) {}
    Kind kind_;
};

}  // namespace Velmora::Presentation
