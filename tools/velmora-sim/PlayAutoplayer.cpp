/*
 * Steps the music score use case through fixed 60 Hz frames: the Autoplayer first acts up to the
 * frame's time, then the score ticks to that same time, until the notes end or a game over is
 * seen.
 */
#include "PlayAutoplayer.h"

#include "SessionGame.h"
#include "Velmora.Domain/GameConst.h"

namespace VelmoraSim {

AutoplayOutcome PlayWithAutoplayer(SessionGame& game, float accuracySeconds, std::uint32_t seed) {
    auto& music = game.MusicScore();
    Velmora::AppMain::Autoplayer player(*music.GetScore(), accuracySeconds, seed);
    const float endTime = player.LastNoteEndTime() + 0.5f;
    AutoplayOutcome outcome;
    for (;; ++outcome.frames) {
        // Computed from the frame number in double, not summed, so rounding does not build up:
        // frame 120 is the offset plus 2.0 s.
        const float time =
            static_cast<float>(static_cast<double>(Velmora::GameConst::CueSheetDefaultOffset) + outcome.frames / 60.0);
        if (time > endTime) {
            break;
        }
        player.PlayUntil(time, music);
        music.Tick(time);
        if (game.Calls().SawGameOver()) {
            ++outcome.frames;
            break;
        }
    }
    // Take empties the call list but leaves the game over counter, so SawGameOver still answers
    // afterwards.
    game.Calls().Take();
    outcome.gameOver = game.Calls().SawGameOver();
    return outcome;
}

}  // namespace VelmoraSim
