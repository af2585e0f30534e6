// velmora-content: renders the game's music from song descriptions (songs/*.json).
//
//   velmora-content render  --song songs/velmora_001.json --out velmora_001.ogg
//   velmora-content preview --song songs/velmora_001.json --out velmora_001_preview.ogg
//
// The music is fitted to its charts: their tempo, chart time 0 two seconds into the file (the
// game's music clock takes the two-second lead-in off), and a pluck on every chart note.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "Arranger.h"
#include "AudioFile.h"
#include "ChartNotes.h"
#include "Platform/Services/ResourceFolder.h"
#include "Song.h"
#include "SongCharts.h"

namespace {

using namespace Content;

struct Options {
    std::string song;
    std::string out;
    std::string resources;
    double quality = 0.2;
};

void Report(const std::string& file, const Bus& bus, const Rendered& rendered, double lastNoteBeat) {
    const auto stats = Measure(bus);
    std::printf("%s\n", fmt::format("{{\"file\":\"{}\",\"seconds\":{:.3f},\"sampleRate\":{},\"peak\":{:.4f},"
                                    "\"rmsDb\":{:.2f},\"clipped\":{},\"lastNoteSeconds\":{:.3f}}}",
                                    file, stats.seconds, kSampleRate, stats.peak, stats.rmsDb, stats.clipped,
                                    rendered.SecondsOfBeat(lastNoteBeat))
                            .c_str());
}

int Run(const Options& options, bool preview) {
    const auto song = LoadSong(options.song);
    const Platform::ResourceFolder resources(options.resources.empty() ? Platform::ResourceFolder::DefaultRoot()
                                                                       : std::filesystem::path(options.resources));
    const auto accents = LoadSongCharts(song, resources);
    const auto rendered = RenderSong(song, accents);
    if (!preview) {
        WriteOgg(rendered.master, options.out, options.quality);
        Report(options.out, rendered.master, rendered, accents.LastBeat());
        return 0;
    }
    if (song.previewSeconds < 5.0 || song.previewSeconds > 30.0) {
        throw std::runtime_error("the preview must last 5 to 30 seconds");
    }
    const double start = rendered.SecondsOfBeat(song.previewStartBar * 4.0);
    const auto excerpt = Excerpt(rendered.master, start, song.previewSeconds, 1.0, 2.5);
    if (excerpt.Frames() < static_cast<std::int64_t>(song.previewSeconds * kSampleRate) - 1) {
        throw std::runtime_error("the preview runs past the end of the song; start it earlier");
    }
    WriteOgg(excerpt, options.out, options.quality);
    Report(options.out, excerpt, rendered, accents.LastBeat());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's music from song descriptions, fitted to the charts of each song."};
    app.require_subcommand(1);
    Options options;
    auto addOptions = [&](CLI::App* command) {
        command->add_option("--song", options.song, "song description (JSON)")->required()->check(CLI::ExistingFile);
        command->add_option("--out", options.out, "Ogg Vorbis file to write")->required();
        command->add_option("--resources", options.resources,
                            "game resources folder with the charts (default: $VELMORA_RESOURCES or the checkout's)");
        command->add_option("--quality", options.quality, "Vorbis quality 0..1")->check(CLI::Range(0.0, 1.0));
    };
    auto* render = app.add_subcommand("render", "the whole song, with its two-second lead-in");
    auto* preview = app.add_subcommand("preview", "the song's preview excerpt, faded in and out");
    addOptions(render);
    addOptions(preview);
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options, preview->parsed());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-content: %s\n", e.what());
        return 1;
    }
}
