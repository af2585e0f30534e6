#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "Velmora.Domain/Score/IScore.h"

namespace Platform {
class InputInjector;
}

namespace Velmora::Presentation {
class MusicManager;
}

namespace Velmora::AppMain {

// What `velmora --autoplay` hands the play scene: the driver's input injector.
struct PlayAutoplay {
    std::shared_ptr<Platform::InputInjector> input;
};

// A simulated player who plays a chart through the game's own input path: finger events on
// the lane areas, each at its note's own moment whatever the frame rate, as a player's presses
// fall between frames. Headless each event is queued ahead for the moment of the loop's clock
// at which the music reaches its time, and the loop takes it then; with a window, whose queue
// takes events at once, each goes in the frame at or after its time.
//
// A tap is a finger down and up; an up flick a finger down and a quick stroke upwards; a long
// note or slide one finger held from its head, moved onto each following note's lane as the
// note before it comes due, and lifted (or flicked) at its end. Since lifting a finger ends
// every hold of its half, a finger in the half of a hold stays down until the hold ends. An up
// flick's finger lands a little early when the half's next note is near (see FlickLanding).
// Left and right flicks have no input of their own and are left alone, as they are for a player.
class InputAutoplayer {
public:
    struct Lanes {
        // Where each lane's area takes a finger, in the picture's pixels (y down).
        std::array<glm::vec2, 6> centres{};
        // Far enough for one stroke to flick on this screen.
        float flickStroke = 48.0f;
    };

    InputAutoplayer(const IScore& chart, Platform::InputInjector& input, Lanes lanes);

    // Once a frame while the music runs, at `now` of the loop's clock: queues what falls due
    // by `now + lookAhead` for its own moment, or, when the injector takes events at once (or
    // lookAhead is 0), injects what is due by now.
    void Update(const Presentation::MusicManager& music, double now, double lookAhead);
    bool Finished() const { return next_ >= actions_.size(); }

private:
    enum class Kind { Down, Move, Up, Flick };
    struct Action {
        float time;
        Kind kind;
        int lane;
        std::int64_t finger;
        int from = -1;  // a move's lane of departure
    };

    struct Hold {
        float start;
        float end;
        int half;
    };

    void Plan(const INoteGroup& group, std::int64_t finger);
    void Inject(const Action& action, std::optional<double> at);
    // When a finger of this lane may lift at `time` or after without ending a hold of its half.
    float LiftTime(float time, int lane) const;
    // When the finger of an up flick goes down.
    float FlickLanding(const INote& flick) const;

    Platform::InputInjector& input_;
    Lanes lanes_;
    std::vector<Hold> holds_;
    std::array<std::vector<const INote*>, 2> halfNotes_;  // every note of each half
    std::vector<Action> actions_;                         // planned once: playing allocates nothing
    std::size_t next_ = 0;
    double lastMoment_ = 0.0;  // queued moments never go back
};

}  // namespace Velmora::AppMain
