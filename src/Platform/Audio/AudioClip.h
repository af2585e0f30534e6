#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Platform {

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
// `deviceRate`. Throws std::runtime_error naming the file when it is missing or cannot be
// decoded.
AudioClipPtr DecodeAudioFile(const std::filesystem::path& file, int deviceRate);

// A file's samples as they are in it, interleaved.
struct DecodedPcm {
    std::vector<float> samples;
    int channels = 0;
    int sampleRate = 0;
};
DecodedPcm DecodeAudioPcm(const std::filesystem::path& file);

// Converts interleaved PCM of any channel count and rate to the mixer's format. Mono is
// copied to both sides; more than two channels keep the first two.
AudioClipPtr MakeAudioClip(const std::vector<float>& interleaved, int channels, int sampleRate, int deviceRate);

}  // namespace Platform
