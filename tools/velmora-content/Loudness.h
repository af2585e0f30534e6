#pragma once

#include <filesystem>
#include <vector>

// Loudness as broadcast meters measure it (ITU-R BS.1770): K-weighted, gated integrated loudness
// in LUFS, and the true peak in dBTP (the largest sample of the signal upsampled four times, so
// peaks between samples that a converter would reach count too).
namespace Content {

struct Loudness {
    double integratedLufs = -70.0;
    double truePeakDb = -120.0;
};

// `samples`: interleaved stereo at 48 kHz.
Loudness MeasureLoudness(const std::vector<float>& samples);

// Decodes an audio file as written (stereo, 48 kHz) and measures it. Throws std::runtime_error
// when the file cannot be read or is not stereo at 48 kHz.
Loudness MeasureLoudnessOfFile(const std::filesystem::path& file);

}  // namespace Content
