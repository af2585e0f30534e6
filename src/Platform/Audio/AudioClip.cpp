#include "Platform/Audio/AudioClip.h"

#include <SDL.h>
#include <sndfile.h>

#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <stdexcept>

namespace Platform {

namespace {

std::vector<float> ToStereo(const std::vector<float>& interleaved, int channels) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::vector<float> stereo(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float* frame = &interleaved[i * static_cast<std::size_t>(channels)];
        stereo[2 * i] = frame[0];
        stereo[2 * i + 1] = channels == 1 ? frame[0] : frame[1];
    }
    return stereo;
}

// SDL's audio stream does a band-limited resample and needs no initialised audio subsystem.
// Its flush keeps back the last few hundred frames, so the input gets silence after it and the
// output is cut back to the exact length.
std::vector<float> Resample(std::vector<float> stereo, int fromRate, int toRate) {
    const auto frames = static_cast<std::int64_t>(stereo.size() / 2);
    const auto wanted = (frames * toRate + fromRate / 2) / fromRate;
    stereo.resize(stereo.size() + std::size_t{8192}, 0.0f);  // 4096 frames
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, fromRate, AUDIO_F32SYS, 2, toRate);
    if (stream == nullptr) {
        throw std::runtime_error(fmt::format("cannot resample {} Hz to {} Hz: {}", fromRate, toRate, SDL_GetError()));
    }
    std::vector<float> out;
    const bool ok = SDL_AudioStreamPut(stream, stereo.data(), static_cast<int>(stereo.size() * sizeof(float))) == 0 &&
                    SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        const int available = SDL_AudioStreamAvailable(stream);
        out.resize(static_cast<std::size_t>(available) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data(), available);
        out.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
        out.resize(std::min(out.size() / 2 * 2, static_cast<std::size_t>(wanted) * 2));
    }
    SDL_FreeAudioStream(stream);
    if (!ok) {
        throw std::runtime_error(fmt::format("cannot resample {} Hz to {} Hz", fromRate, toRate));
    }
    return out;
}

}  // namespace

AudioClipPtr MakeAudioClip(const std::vector<float>& interleaved, int channels, int sampleRate, int deviceRate) {
    if (channels < 1 || sampleRate < 1 || deviceRate < 1) {
        throw std::invalid_argument("audio clip needs a channel and a sample rate");
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = deviceRate;
    clip->samples = ToStereo(interleaved, channels);
    if (sampleRate != deviceRate && !clip->samples.empty()) {
        clip->samples = Resample(clip->samples, sampleRate, deviceRate);
    }
    return clip;
}

AudioClipPtr DecodeAudioFile(const std::filesystem::path& file, int deviceRate) {
    const auto pcm = DecodeAudioPcm(file);
    return MakeAudioClip(pcm.samples, pcm.channels, pcm.sampleRate, deviceRate);
}

DecodedPcm DecodeAudioPcm(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error(fmt::format("not found : {}", file.string()));
    }
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        throw std::runtime_error(fmt::format("cannot decode audio file {}: {}", file.string(), sf_strerror(nullptr)));
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(sound);
        throw std::runtime_error(fmt::format("cannot decode audio file {}: no audio in it", file.string()));
    }
    // Some formats (MP3) do not know their length up front; read in blocks.
    std::vector<float> pcm;
    std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(sound, block.data(), 4096);
        if (got <= 0) {
            break;
        }
        pcm.insert(pcm.end(), block.begin(), block.begin() + got * info.channels);
    }
    const int decodeError = sf_error(sound);
    const std::string message = sf_strerror(sound);
    sf_close(sound);
    if (decodeError != SF_ERR_NO_ERROR) {
        throw std::runtime_error(fmt::format("cannot decode audio file {}: {}", file.string(), message));
    }
    return DecodedPcm{std::move(pcm), info.channels, info.samplerate};
}

}  // namespace Platform
