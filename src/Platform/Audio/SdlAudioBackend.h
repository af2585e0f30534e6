#pragma once

#include <string>

#include <SDL.h>

#include <chrono>

#include "Platform/Audio/AudioBackend.h"

namespace Platform {

// One SDL audio device: float stereo, asked for its rate and buffer size explicitly (SDL's
// own default at 48 kHz is 4096 frames, 85 ms, far too late for a rhythm game).
// Its reported latency is the one buffer SDL plays while we fill the next: SDL 2 tells a
// callback device nothing more (SDL_GetQueuedAudioSize counts only the push interface's queue,
// and no call tells what the driver, an audio server or the card still holds).
class SdlAudioBackend final : public IAudioBackend {
public:
    // Throws std::runtime_error when no device opens.
    // A named device that cannot be opened (unplugged since it was chosen) gives way to the
    // system's default, with a warning.
    SdlAudioBackend(int sampleRate = 48000, int bufferFrames = 256, const std::string& deviceName = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl"; }
    int SampleRate() const override { return obtained_.freq; }
    int BufferFrames() const override { return obtained_.samples; }
    std::int64_t ReportedLatencyFrames() const override { return obtained_.samples; }
    void Start(AudioMixer& mixer) override;
    void Stop() override;
    void Barrier() override;
    double Now() const override;

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    AudioMixer* mixer_ = nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace Platform
