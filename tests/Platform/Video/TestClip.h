#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Platform::Testing {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// Writes a small Matroska file: one picture per colour, each a solid field of
// it, `framesPerSecond` of them a second, and optionally a stereo 16-bit sound track of the
// same length holding a constant level, so the pictures and the sound can be checked exactly.
struct TestClipSettings {
    enum class Codec { Png, Mpeg4 };
    std::vector<Rgb> colours;
    // Png: RGB, exact. Mpeg4: YUV 4:2:0 and lossy, as a real film is.
    Codec codec = Codec::Png;
    bool bt709 = false;  // Mpeg4: the HD colour matrix, marked in the file, instead of BT.601
    int framesPerSecond = 10;
    int width = 16;
    int height = 16;
    bool sound = false;
    int soundRate = 48000;
    std::int16_t soundLevel = 8192;
};

void WriteTestClip(const std::filesystem::path& file, const TestClipSettings& clip);

}  // namespace Platform::Testing
