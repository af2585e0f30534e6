#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/DeviceClock.h"

namespace Platform {

enum class AudioPlayerStatus { Stop, Playing, PlayEnd };

// What the main thread wants a voice to do. A new `generation` starts the clip from its first
// frame (or stops the voice when `clip` is null); the other fields apply from the next render.
struct VoiceRequest {
    std::uint32_t generation = 0;
    const AudioClip* clip = nullptr;  // kept alive by the player until the mixer has let go of it
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
};

// What the mixer last told about a voice, as of its latest render.
// The part of the cue being heard runs from `segmentStream` (a frame of the output stream) on
// for `segmentFrames` frames, starting at frame `segmentCue` of the cue; before that frame of the
// stream the voice holds at `segmentCue`. The listener hears stream frame `playhead` at
// `deviceTime` (the backend's clock) and then `framesPerSecond` more frames a second, as the
// device's clock is fitted to the callbacks (DeviceClock), never past `handedOver`, the end of
// what the device has been given.
struct VoiceReport {
    std::uint32_t generation = 0;
    AudioPlayerStatus status = AudioPlayerStatus::Stop;
    std::int64_t playhead = 0;
    std::int64_t segmentStream = 0;
    std::int64_t segmentCue = 0;
    std::int64_t segmentFrames = 0;
    double deviceTime = 0.0;
    double framesPerSecond = 0.0;
    std::int64_t handedOver = 0;
};

// Our mixer. Render() runs on the audio thread (the device callback) and neither allocates,
// waits nor touches the disk: each voice's request and report are exchanged through
// sequence locks. Neither writer ever waits; the callback does not wait for the main thread
// either (a request caught mid-write is taken on the next callback), and the main thread
// retries only while the callback writes a few words. Voices are slots owned by players on
// the main thread.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 256;

    explicit AudioMixer(int sampleRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int SampleRate() const { return sampleRate_; }

    // Audio thread. `latencyFrames`: how many frames already handed to the device are still to
    // be heard when this callback runs, as the backend knows it; `deviceTime`: the backend's
    // clock when this callback began.
    void Render(float* stereoOut, int frames, std::int64_t latencyFrames, double deviceTime);

    // Main thread.
    int AcquireVoice();  // throws std::runtime_error when every voice is taken
    void ReleaseVoice(int voice);
    void Request(int voice, const VoiceRequest& request);
    VoiceRequest LastRequest(int voice) const;
    VoiceReport Report(int voice) const;
    std::int64_t StreamFrames() const { return streamFrames_.load(std::memory_order_acquire); }

private:
    // Where the listener is, as of this render (see VoiceReport).
    struct Heard {
        std::int64_t playhead = 0;
        double time = 0.0;
        double framesPerSecond = 0.0;
        std::int64_t handedOver = 0;
    };
    struct Segment {
        std::int64_t stream = 0;
        std::int64_t cue = 0;
        std::int64_t frames = 0;
    };
    static constexpr int kMaxSegments = 8;

    // Owned by the audio thread.
    struct Voice {
        VoiceRequest request;  // the last one read whole
        std::uint32_t generation = 0;
        const AudioClip* clip = nullptr;
        bool loop = false;
        bool finished = false;
        std::int64_t position = 0;  // frames of the cue rendered so far (not wrapped by loops)
        float gain = 0.0f;
        std::array<Segment, kMaxSegments> segments{};
        int segmentCount = 0;
    };

    // One writer, one reader; the fields are atomics so that a torn read is only ever retried.
    struct RequestSlot {
        std::atomic<std::uint32_t> sequence{0};
        std::atomic<std::uint32_t> generation{0};
        std::atomic<const AudioClip*> clip{nullptr};
        std::atomic<bool> loop{false};
        std::atomic<bool> paused{false};
        std::atomic<float> volume{1.0f};
    };
    struct ReportSlot {
        std::atomic<std::uint32_t> sequence{0};
        std::atomic<std::uint32_t> generation{0};
        std::atomic<int> status{0};
        std::atomic<std::int64_t> playhead{0};
        std::atomic<std::int64_t> segmentStream{0};
        std::atomic<std::int64_t> segmentCue{0};
        std::atomic<std::int64_t> segmentFrames{0};
        std::atomic<double> deviceTime{0.0};
        std::atomic<double> framesPerSecond{0.0};
        std::atomic<std::int64_t> handedOver{0};
    };

    bool TryReadRequest(int voice, VoiceRequest& request) const;
    void WriteReport(int voice, const VoiceReport& report);
    void MixVoice(Voice& voice, const VoiceRequest& request, float* out, int frames, std::int64_t streamStart);
    Heard Listen(std::int64_t streamStart, int frames, std::int64_t latencyFrames, double deviceTime);
    VoiceReport Describe(const Voice& voice, const Heard& heard) const;

    int sampleRate_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<RequestSlot, kMaxVoices> requests_{};
    std::array<ReportSlot, kMaxVoices> reports_{};
    std::array<bool, kMaxVoices> taken_{};  // main thread only
    DeviceClock deviceClock_;               // audio thread only
    std::atomic<std::int64_t> streamFrames_{0};
};

}  // namespace Platform
