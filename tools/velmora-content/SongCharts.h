#pragma once

#include "ChartNotes.h"
#include "Song.h"

namespace Platform {
class ResourceFolder;
}

namespace Content {

// Loads the song's charts and checks that the music fits them: the same tempo, one offset,
// and bars enough to last a bar past the last note. Returns the accent chart's notes.
// Throws std::runtime_error naming the chart that does not fit.
ChartNotes LoadSongCharts(const Song& song, const Platform::ResourceFolder& resources);

}  // namespace Content
