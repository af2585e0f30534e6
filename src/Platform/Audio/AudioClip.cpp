/*
 * Turns sound files and raw PCM into the stereo float clips the mixer reads at the device rate. A
 * file goes through libsndfile into interleaved samples in its own layout, which are then folded
 * to two channels and, when the rates differ, resampled through an SDL audio stream. Samples that
 * are not finite are zeroed while reading and again while folding, so PCM that did not come from a
 * file gets the same treatment. A failure is thrown as an exception, so a caller gets a whole clip
 * or none.
 */
#include "Platform/Audio/AudioClip.h"

#include <SDL.h>
#include <sndfile.h>

#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

namespace {

float Finite(float sample) {
    return std::isfinite(sample) ? sample : 0.0f;
}

bool RateInRange(int rate) {
    return rate >= kMinSampleRate && rate <= kMaxSampleRate;
}

// Integer division drops an incomplete last frame: 7 samples in 2 channels make 3 frames. The
// division needs at least one channel, which MakeAudioClip checks before it calls.
std::vector<float> ToStereo(const std::vector<float>& interleaved, int channels) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::vector<float> stereo(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float* frame = &interleaved[i * static_cast<std::size_t>(channels)];
        stereo[2 * i] = Finite(frame[0]);
        stereo[2 * i + 1] = Finite(channels == 1 ? frame[0] : frame[1]);
    }
    return stereo;
}

// SDL's audio stream does a band-limited resample and needs no initialised audio subsystem.
// Its flush keeps back the last few hundred frames, so the input gets silence after it and the
// output is cut back to the exact length. The input goes in slices: SDL counts bytes in an
// int, and taking the output out as it comes keeps SDL's own queue small.
std::vector<float> Resample(const std::vector<float>& stereo, int fromRate, int toRate) {
    constexpr std::size_t kSliceFrames = 1 << 16;
    constexpr std::size_t kPaddingFrames = 4096;
    const auto frames = static_cast<std::int64_t>(stereo.size() / 2);
    // Adding half of fromRate rounds to the nearest frame instead of down: 100 frames from 44100
    // to 48000 Hz are 108.84 frames, and (4800000 + 22050) / 44100 gives 109. The product is taken
    // in 64 bits because an int would overflow after about a second of sound.
    const auto wanted = (frames * toRate + fromRate / 2) / fromRate;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, fromRate, AUDIO_F32SYS, 2, toRate);
    if (stream == nullptr) {
        throw std::runtime_error(fmt::format("cannot resample {} Hz to {} Hz: {}", fromRate, toRate, SDL_GetError()));
    }
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(wanted) * 2);
    // Appends what the stream has ready. SDL counts in bytes, so sizes are divided by
    // sizeof(float); the buffer grows to the promised size and shrinks to what arrived. Nothing
    // ready is no error, since the resampler may still be waiting for more input.
    auto take = [&] {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0) {
            return true;
        }
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(available) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data() + start, available);
        out.resize(start + (got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0));
        return got >= 0;
    };
    auto put = [&](const float* samples, std::size_t sliceFrames) {
        return SDL_AudioStreamPut(stream, samples, static_cast<int>(sliceFrames * 2 * sizeof(float))) == 0 && take();
    };
    bool ok = true;
    for (std::size_t first = 0; ok && first < stereo.size() / 2; first += kSliceFrames) {
        ok = put(stereo.data() + 2 * first, std::min(kSliceFrames, stereo.size() / 2 - first));
    }
    const std::vector<float> silence(kPaddingFrames * 2, 0.0f);
    // The order matters: the silence must follow the last real slice to push its tail out, and the
    // flush must precede the final take. Any earlier failure skips the rest but still reaches the
    // free below.
    ok = ok && put(silence.data(), kPaddingFrames) && SDL_AudioStreamFlush(stream) == 0 && take();
    SDL_FreeAudioStream(stream);
    if (!ok) {
        throw std::runtime_error(fmt::format("cannot resample {} Hz to {} Hz", fromRate, toRate));
    }
    // The smaller size wins, so the padding's silence is cut off and a short result is not
    // stretched. Halving and doubling keeps whole left and right pairs.
    out.resize(std::min(out.size() / 2 * 2, static_cast<std::size_t>(wanted) * 2));
    return out;
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(fmt::format("cannot decode audio file {}: {}", file.string(), what));
}

}  // namespace

double DecodedPcm::Seconds() const {
    if (channels < 1 || sampleRate < 1) {
        return 0.0;
    }
    // A frame is one sample for each channel, so 96000 samples in 2 channels at 48000 Hz last one
    // second.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    return static_cast<double>(frames) / sampleRate;
}

AudioClipPtr MakeAudioClip(const std::vector<float>& interleaved, int channels, int sampleRate, int deviceRate) {
    if (channels < 1) {
        throw std::invalid_argument("audio clip needs a channel");
    }
    // Both rates are checked even when they are equal, before anything is allocated; Resample
    // divides by the first.
    for (const int rate : {sampleRate, deviceRate}) {
        if (!RateInRange(rate)) {
            throw std::invalid_argument(
                fmt::format("sample rate {} Hz is outside {} to {} Hz", rate, kMinSampleRate, kMaxSampleRate));
        }
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = deviceRate;
    clip->samples = ToStereo(interleaved, channels);
    // Equal rates keep the samples bit for bit, and an empty clip stays empty without opening a
    // stream.
    if (sampleRate != deviceRate && !clip->samples.empty()) {
        clip->samples = Resample(clip->samples, sampleRate, deviceRate);
    }
    return clip;
}

AudioClipPtr WithFiniteSamples(AudioClipPtr clip) {
    // A null clip passes through as null, so the caller need not test for it first.
    if (!clip || std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return std::isfinite(s); })) {
        return clip;
    }
    // A clip may already be shared with the audio callback, so the repair is made in a copy and
    // the original stays as it is.
    auto copy = std::make_shared<AudioClip>(*clip);
    std::transform(copy->samples.begin(), copy->samples.end(), copy->samples.begin(), Finite);
    return copy;
}

AudioClipPtr DecodeAudioFile(const std::filesystem::path& file, int deviceRate) {
    const auto pcm = DecodeAudioPcm(file);
    return MakeAudioClip(pcm.samples, pcm.channels, pcm.sampleRate, deviceRate);
}

DecodedPcm DecodeAudioPcm(const std::filesystem::path& file) {
    std::error_code error;
    // The overload with an error code does not throw for a bad path; a directory or an unreadable
    // path ends in the same message as a missing file.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error(fmt::format("not found : {}", file.string()));
    }
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        // There is no handle to ask after a failed open; libsndfile keeps that error under a null
        // one.
        Fail(file, sf_strerror(nullptr));
    }
    // Closed on every way out, the errors included.
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(sound, sf_close);
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        Fail(file, "no audio in it");
    }
    if (!RateInRange(info.samplerate)) {
        Fail(file, fmt::format("its sample rate, {} Hz, is outside {} to {} Hz", info.samplerate, kMinSampleRate,
                               kMaxSampleRate));
    }
    // Formats that cannot tell their length (a Vorbis file that lost its end, MP3) say the
    // largest count; the limit then holds while reading.
    const bool lengthKnown = info.frames != SF_COUNT_MAX;
    // The limit is in frames of the file's own rate: 3600 s at 48000 Hz are 172800000 frames.
    const auto maxFrames = static_cast<sf_count_t>(kMaxSoundSeconds * info.samplerate);
    const std::string tooLong = fmt::format("longer than {:g} minutes", kMaxSoundSeconds / 60.0);
    if (lengthKnown && info.frames > maxFrames) {
        Fail(file, tooLong);
    }
    std::vector<float> pcm;
    std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
    sf_count_t frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(sound, block.data(), 4096);
        // Zero means the end and also a decoding error, so the loop just stops here and sf_error
        // tells them apart afterwards.
        if (got <= 0) {
            break;
        }
        frames += got;
        // Tested before the block is appended, so a file of unknown length cannot grow the buffer
        // past the limit.
        if (frames > maxFrames) {
            Fail(file, tooLong);
        }
        // The count read is in frames and may be less than a full block; the rest of the block
        // holds old samples and is left out.
        std::transform(block.begin(), block.begin() + got * info.channels, std::back_inserter(pcm), Finite);
    }
    if (sf_error(sound) != SF_ERR_NO_ERROR) {
        Fail(file, sf_strerror(sound));
    }
    if (frames == 0) {
        Fail(file, lengthKnown && info.frames == 0 ? "it holds no sound" : "no sound could be decoded; is it damaged?");
    }
    // An MP3's length in its header is an estimate; every other format knows it exactly, and a
    // damaged one ends early without the decoder saying so.
    const bool estimated = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    if (lengthKnown && frames < info.frames && !estimated) {
        Fail(file, fmt::format("it ends after {} of its {} frames; is it damaged?", frames, info.frames));
    }
    return DecodedPcm{std::move(pcm), info.channels, info.samplerate};
}

}  // namespace Platform
