#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

class AudioMixer;

// Where the mixer's output goes: a sound card, or nowhere (headless).
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual std::string_view Name() const = 0;
    virtual int SampleRate() const = 0;
    virtual int BufferFrames() const = 0;
    // Frames already handed over and not yet heard when a callback runs, as far as the backend
    // can know them (see AudioEngine.h for what no backend knows).
    virtual std::int64_t ReportedLatencyFrames() const = 0;
    // Starts calling mixer.Render(); the mixer outlives the backend's use of it.
    virtual void Start(AudioMixer& mixer) = 0;
    virtual void Stop() = 0;
    // Returns once no render that began before the call is still running, so that the caller
    // may free what an earlier request pointed the mixer at.
    virtual void Barrier() = 0;
    // The clock the backend stamps its renders with, in seconds.
    virtual double Now() const = 0;
    // Main thread, once a frame: a backend with no device of its own may render here.
    virtual void Pump() {}
};

}  // namespace Platform
