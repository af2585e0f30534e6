#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "Platform/Audio/AudioBackend.h"

namespace Platform {

// The headless backend: no device, the same mixer. Nothing renders unless asked: a test calls
// Render(frames) to play exactly that much, stamped with the injected clock; with
// SetFreeRunning(true), Pump() renders whole buffers to keep up with the clock (each as it begins to play), each
// stamped with the moment it fell due, so a game without a sound card still hears (and ends) its music in real time.
// Its latency is whatever it is told to report: a test or the measuring program decides separately what the listener
// really hears.
class NullAudioBackend final : public IAudioBackend {
public:
    NullAudioBackend(int sampleRate = 48000, int bufferFrames = 256, std::int64_t latencyFrames = 0);

    std::string_view Name() const override { return "null"; }
    int SampleRate() const override { return sampleRate_; }
    int BufferFrames() const override { return bufferFrames_; }
    std::int64_t ReportedLatencyFrames() const override { return latencyFrames_; }
    void Start(AudioMixer& mixer) override { mixer_ = &mixer; }
    void Stop() override { mixer_ = nullptr; }
    void Barrier() override {}
    double Now() const override { return clock_ ? clock_() : static_cast<double>(renderedFrames_) / sampleRate_; }
    void Pump() override;

    // Renders `frames` frames as one device callback and returns them (interleaved stereo).
    std::span<const float> Render(int frames);

    // The latency it reports: frames handed to the device that it has not played yet when a
    // callback runs.
    void SetLatencyFrames(std::int64_t frames) { latencyFrames_ = frames; }
    // Without a clock, time is the frames rendered so far.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void SetFreeRunning(bool on) { freeRunning_ = on; }
    std::int64_t RenderedFrames() const { return renderedFrames_; }

private:
    std::span<const float> RenderAt(int frames, double time);

    int sampleRate_;
    int bufferFrames_;
    std::int64_t latencyFrames_;
    std::function<double()> clock_;
    bool freeRunning_ = false;
    double pumpStart_ = -1.0;
    AudioMixer* mixer_ = nullptr;
    std::int64_t renderedFrames_ = 0;
    std::vector<float> buffer_;
};

}  // namespace Platform
