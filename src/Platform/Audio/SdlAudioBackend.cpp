#include "Platform/Audio/SdlAudioBackend.h"

#include <fmt/format.h>

#include <stdexcept>

#include "Foundation/Log/Log.h"
#include "Platform/Audio/AudioMixer.h"

namespace Platform {

SdlAudioBackend::SdlAudioBackend(int sampleRate, int bufferFrames, const std::string& deviceName) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(fmt::format("no audio: {}", SDL_GetError()));
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &SdlAudioBackend::Callback;
    wanted.userdata = this;
    // SDL converts for us when the card wants another format or rate; a different buffer
    // size we take as it comes.
    if (!deviceName.empty()) {
        device_ = SDL_OpenAudioDevice(deviceName.c_str(), 0, &wanted, &obtained_, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ == 0) {
            Foundation::Log::Warning("cannot open the sound device \"{}\" ({}); playing on the default one", deviceName,
                                     SDL_GetError());
        }
    }
    if (device_ == 0) {
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained_, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    }
    if (device_ == 0) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(fmt::format("cannot open the audio device: {}", error));
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    Stop();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Start(AudioMixer& mixer) {
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::Stop() {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    mixer_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Barrier() {
    // SDL holds this lock for the length of each callback.
    SDL_LockAudioDevice(device_);
    SDL_UnlockAudioDevice(device_);
}

double SdlAudioBackend::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (backend->mixer_ == nullptr) {
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    // SDL plays one buffer while we fill the next, so what we render now is heard one buffer
    // from now; the latency beyond that is not known to SDL and is what the player's tap offset
    // calibrates.
    backend->mixer_->Render(out, frames, backend->ReportedLatencyFrames(), backend->Now());
}

}  // namespace Platform
