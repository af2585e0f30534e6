#pragma once

#include <filesystem>
#include <string>

#include "Dsp.h"

namespace Content {

struct Statistics {
    double seconds = 0.0;
    double peak = 0.0;
    double rmsDb = -120.0;
    long clipped = 0;  // samples at or beyond full scale
};

Statistics Measure(const Bus& bus);

// Writes 48 kHz stereo Ogg Vorbis; `quality` 0 (small) … 1 (best). Throws naming the file.
void WriteOgg(const Bus& bus, const std::filesystem::path& file, double quality);

// A stretch of the song with a fade at each end, for the music select screen.
Bus Excerpt(const Bus& bus, double startSeconds, double seconds, double fadeInSeconds, double fadeOutSeconds);

}  // namespace Content
