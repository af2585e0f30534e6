#pragma once

// The audio middleware's stand-in.
//
// Implements: one output device (SDL, or the null device headless and in tests) with our own
// mixer in its callback; cue sheets in our own JSON beside the sound files, decoded through
// libsndfile and resampled to the device rate once, when loaded; any number of players (cue by
// name or number, volume, play, stop, pause, status, playback time counted in frames the device
// has played); the device's sample clock fitted to its callbacks (DeviceClock), so that late or
// bursty callbacks neither bias nor shake a player's time.
// Not yet: streaming from disk (a cue is decoded whole), 3D or per-voice effects, choosing or
// following a device other than the default one, recovering a device that was unplugged.
//
// Latency, what is known and what is not. A player's time is what the device has played minus
// the latency its backend reports for each callback:
//   - known: the buffer the device is playing while the mixer fills the next (SDL: one buffer,
//     5.3 ms at 256 frames), and any queued frames a backend is told of (SDL 2 tells a callback
//     device of none);
//   - not known to any API we reach: what an audio server (PulseAudio, PipeWire) queues beyond
//     SDL's buffer, SDL's own conversion when the card wants another rate or format, the
//     driver's and the card's buffers, the converter and the speakers or headphones (a wireless
//     headset adds 100 ms and more).
// What is not known is the same for the whole play, so it is left to the player's tap offset
// preference, which the game calibrates; a steady error in the reported latency shows as a
// steady offset of the music clock, and velmora-clock measures one with --reported-latency-ms.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Clock/Clock.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/CueSheet.h"

namespace Platform {

class AudioPlayer;

struct AudioEngineOptions {
    int sampleRate = 48000;
    int bufferFrames = 256;              // 5.3 ms at 48 kHz; 512 at most for a rhythm game
    bool headless = false;               // no device even when one is there
    std::string deviceName;              // an output by the name SDL gives it; empty: the system's default
    std::filesystem::path resourceRoot;  // the resources folder; cue sheets are in its "Audio" folder
    // The null device's time (it must outlive the engine): the frame loop's clock, so that a
    // headless run on the fixed-step clock hears its music at the pace of its frames. Without
    // one, the null device runs on a steady clock of its own. A sound card keeps its own time.
    const Foundation::IClock* clock = nullptr;
};

// The audio middleware: one output, our mixer, the loaded cue sheets and the players.
// Main thread only, apart from the mixer's render.
class AudioEngine {
public:
    AudioEngine(std::unique_ptr<IAudioBackend> backend, std::filesystem::path resourceRoot);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // An SDL device, or the null backend (free-running on options.clock) when headless is
    // asked for, SDL_AUDIODRIVER is "dummy", or no device opens (logged as a warning).
    static std::unique_ptr<AudioEngine> Open(const AudioEngineOptions& options);

    // Loads the cue sheet of an asset name under `name`, replacing a sheet of that name. Asset
    // names are resource paths within the resources' "Audio" folder, without extension: "System"
    // is Audio/System.json. Throws std::runtime_error naming the file.
    void LoadCueSheet(const std::string& name, std::string_view assetName);
    void AddCueSheet(const std::string& name, std::vector<Cue> cues);
    // Players keep what they already play; a removed sheet's cues cannot be started again.
    void RemoveCueSheet(const std::string& name);
    CueSheetPtr FindCueSheet(const std::string& name) const;

    std::unique_ptr<AudioPlayer> CreatePlayer(float volume = 1.0f);

    // Main thread, once a frame.
    void Update() { backend_->Pump(); }

    int SampleRate() const { return mixer_.SampleRate(); }
    double Now() const { return backend_->Now(); }
    AudioMixer& Mixer() { return mixer_; }
    IAudioBackend& Backend() { return *backend_; }

private:
    AudioMixer mixer_;
    std::unique_ptr<IAudioBackend> backend_;
    std::filesystem::path resourceRoot_;
    std::map<std::string, CueSheetPtr, std::less<>> sheets_;
};

}  // namespace Platform
