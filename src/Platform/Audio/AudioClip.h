#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Platform {

// The sample rates a file or device may have. Beyond them SDL's resampler misbehaves (1 Hz
// overran its buffer) and a clip's size stops being proportional to its file.
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 384000;
// The longest sound one file may hold, and all a cue sheet may decode to: far beyond any
// song, and it bounds what a hostile file or sheet can make us allocate (about 1.4 GB of
// stereo at 48 kHz).
inline constexpr double kMaxSoundSeconds = 3600.0;

// Decoded sound, ready for the mixer: interleaved stereo float at the device rate. Shared
// between the main thread and the audio callback and never changed once made, so the
// callback can read it without a lock.
struct AudioClip {
    std::vector<float> samples;  // left, right, left, right ...
    int sampleRate = 0;

    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decodes a WAV, FLAC, OGG or MP3 file through libsndfile and converts it to stereo at
// `deviceRate`. Throws std::runtime_error naming the file when it is missing, damaged, empty,
// longer than kMaxSoundSeconds or at a sample rate outside kMinSampleRate..kMaxSampleRate.
AudioClipPtr DecodeAudioFile(const std::filesystem::path& file, int deviceRate);

// A file's samples as they are in it, interleaved, except that samples that are not finite
// numbers are silence. Throws like DecodeAudioFile.
struct DecodedPcm {
    std::vector<float> samples;
    int channels = 0;
    int sampleRate = 0;

    double Seconds() const;
};
DecodedPcm DecodeAudioPcm(const std::filesystem::path& file);

// Converts interleaved PCM of any channel count and rate to the mixer's format. Mono is
// copied to both sides; more than two channels keep the first two; samples that are not
// finite become silence. Throws std::invalid_argument for no channel or a rate outside
// kMinSampleRate..kMaxSampleRate.
AudioClipPtr MakeAudioClip(const std::vector<float>& interleaved, int channels, int sampleRate, int deviceRate);

// The same clip with every sample that is not a finite number silenced; the clip itself
// when it has none (a clip made by hand must not poison the mix).
AudioClipPtr WithFiniteSamples(AudioClipPtr clip);

}  // namespace Platform
