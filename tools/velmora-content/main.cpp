// velmora-content: renders the game's music from song descriptions (songs/*.json).
//
//   velmora-content render  --song songs/velmora_001.json --out velmora_001.ogg
//   velmora-content preview --song songs/velmora_001.json --out velmora_001_preview.ogg
//   velmora-content check [--resources DIR] [--report]
//
// The music is fitted to its charts: their tempo, chart time 0 two seconds into the file (the
// game's music clock takes the two-second lead-in off), and a pluck on every chart note.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "Arranger.h"
#include "AudioFile.h"
#include "ChartNotes.h"
#include "Foundation/Log/Log.h"
#include "Loudness.h"
#include "Platform/Services/ResourceFolder.h"
#include "Song.h"
#include "SongCharts.h"
#include "check/CheckCommand.h"

namespace {

using namespace Content;

// One set of values serves all three subcommands. An empty resources string means no folder was
// given, and both Run and main then turn to the default root.
struct Options {
    std::string song;
    std::string out;
    std::string resources;
    double quality = 0.2;
};

// Loudness and true peak are measured on the file as written, the sound the game plays.
void Report(const std::string& file, const Bus& bus, const Rendered& rendered, double lastNoteBeat) {
    // The seconds, peak, RMS and clipped figures come from the samples in memory, while the two
    // loudness figures come from the file. The file must therefore be fully written before this is
    // called, which is why Run calls WriteOgg first both times.
    const auto stats = Measure(bus);
    const auto loudness = MeasureLoudnessOfFile(file);
    // Doubled braces are fmt's way to print a literal brace, so the result is one JSON object on
    // one line. The last note's time is counted on the whole song's timeline, also when the bus is
    // the preview excerpt.
    std::printf("%s\n", fmt::format("{{\"file\":\"{}\",\"seconds\":{:.3f},\"sampleRate\":{},\"peak\":{:.4f},"
                                    "\"rmsDb\":{:.2f},\"integratedLufs\":{:.1f},\"truePeakDb\":{:.2f},"
                                    "\"clipped\":{},\"lastNoteSeconds\":{:.3f}}}",
                                    file, stats.seconds, kSampleRate, stats.peak, stats.rmsDb, loudness.integratedLufs,
                                    loudness.truePeakDb, stats.clipped, rendered.SecondsOfBeat(lastNoteBeat))
                            .c_str());
}

// The preview is cut from the finished master, so both modes load the charts and render the whole
// song first. Failures leave as exceptions, which main turns into a message and exit status 1.
int Run(const Options& options, bool preview) {
    const auto song = LoadSong(options.song);
    const Platform::ResourceFolder resources(options.resources.empty() ? Platform::ResourceFolder::DefaultRoot()
                                                                       : std::filesystem::path(options.resources));
    // The accents are used twice: RenderSong takes them to fit the music to the charts, and their
    // last beat goes into the report.
    const auto accents = LoadSongCharts(song, resources);
    const auto rendered = RenderSong(song, accents);
    if (!preview) {
        WriteOgg(rendered.master, options.out, options.quality);
        Report(options.out, rendered.master, rendered, accents.LastBeat());
        return 0;
    }
    // Both ends are allowed: 5.0 and 30.0 pass, 4.9 does not. A full render never reaches this
    // test, so a song with an unsuitable preview length can still be rendered whole.
    if (song.previewSeconds < 5.0 || song.previewSeconds > 30.0) {
        throw std::runtime_error("the preview must last 5 to 30 seconds");
    }
    // The start is given in bars and counted as four beats each, from bar 0 at beat 0: bar 8
    // becomes beat 32, which the rendered song then converts to seconds. A song in another metre
    // would need a different factor here.
    const double start = rendered.SecondsOfBeat(song.previewStartBar * 4.0);
    const auto excerpt = Excerpt(rendered.master, start, song.previewSeconds, 1.0, 2.5);
    // An excerpt that comes back short means the song ended before the preview did. One missing
    // frame is allowed for rounding: at 48000 frames a second, a 10 second preview asks for 480000
    // frames, 479999 pass and 479998 are refused. Testing before WriteOgg means a refused preview
    // writes no file.
    if (excerpt.Frames() < static_cast<std::int64_t>(song.previewSeconds * kSampleRate) - 1) {
        throw std::runtime_error("the preview runs past the end of the song; start it earlier");
    }
    WriteOgg(excerpt, options.out, options.quality);
    Report(options.out, excerpt, rendered, accents.LastBeat());
    return 0;
}

// The raw string keeps its quotes, parentheses and line breaks exactly as typed, and the text ends
// at the closing HELP marker. The limits named in it are plain text, so a change to a check's
// limit or to the output fields has to be made here as well.
constexpr const char* kCheckHelp =
    R"HELP(Checks the game's content in the resources folder: every master record valid and every path
it names present (pictures, charts, cue sheets and their cues, which must load); every chart
loads, starts after the 2-second lead-in, ends before its music, has no note a player cannot hit
(two notes of a lane closer than their Perfect windows, a note inside a long note of its lane, a
Left or Right flick, a hold that begins with a flick, more notes at once in one half than a hand
of two fingers can press), and has its fever chance and fever inside it; each harder difficulty
of a stage is denser and of a higher level; a perfect autoplay of every chart is a full combo of
rank S or better, and sloppy autoplays (+-60 ms, three seeds) of every Normal chart clear it;
every file under Stages/, Characters/, Audio/Music/ and Scores/ is referred to; every character
has a line for each rank and each stage, and variants whose presets heal and keep Perfect's points
and differ from one another. Then, on content clean so far, the careers of three new players
(perfect, +-40 ms, +-60 ms) from a fresh save: each play takes the newest stage's easiest
difficulty not yet cleared, or replays the lowest-ranked one, with the character that has locked
variants and the least experience; no player may wait more than 4 clears for the next stage, the
+-60 ms player must meet a new stage every 1.5 to 3.5 clears on average, and every character
variant must unlock within 30 plays.

Writes one JSON line per problem to standard output:
  {"file":"Scores/x.json","place":"notes[3] (beat 16, lane 3)","problem":"..."}
(file relative to the resources folder; place empty for the file as a whole), and with --report
one line per chart: {"report":"chart","file":...,"stage":id,"variant":id,"difficulty":"Normal",
"level":n,"bpm":x,"notes":n,"taps":n,"flicks":n,"skills":n,"longNotes":n,"slides":n,
"linkedLines":n,"seconds":x,"notesPerSecond":x,"peakNotesPerSecond":x (densest 2 s),
"longestSixteenthStreak":n,"longestEighthStreak":n,"feverChanceNotes":n,"perfect":{...},
"sloppy":[{...}]} with each play's score, rank, full combo, life left and judgement counts;
and one line per career: {"report":"career","accuracyMs":x,"plays":n,"clears":n,"stars":n,
"stages":[{"stage":id,"clear":n,"play":n,"stars":n}],"variants":[{"variant":id,"play":n,
"experience":n}]}, the clear and play at which each stage and variant unlocked (0: from the start).
Log lines go to standard error.

Exit status: 0 when nothing is wrong, 1 when problems were found, 2 for bad usage or when the
check cannot run at all.)HELP";

}  // namespace

// Parsing, the choice of subcommand and the work itself each have their own way to fail, and the
// exit status depends on which one did.
int main(int argc, char** argv) {
    CLI::App app{
        "Renders the game's music from song descriptions, fitted to the charts of each song, and checks "
        "the game's content."};
    // Exactly one subcommand must be given. The code below relies on it: what is neither check nor
    // preview must be render.
    app.require_subcommand(1);
    // CLI11 keeps references to these fields and fills them while parsing, so the object has to
    // outlive the parse call. The subcommands can share it because a run has just one of them.
    Options options;
    // Render and preview take the same arguments, so one lambda registers them on both. A missing
    // song file or a quality outside 0 to 1 is refused during parsing, before any rendering
    // starts.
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
    auto* check = app.add_subcommand("check", "check the shipped content: records, charts, autoplays, assets");
    check->footer(kCheckHelp);
    bool report = false;
    // The directory test applies to a value given on the command line. Without one the string
    // stays empty and the default root is chosen further down.
    check
        ->add_option("--resources", options.resources,
                     "game resources folder (default: $VELMORA_RESOURCES or the checkout's)")
        ->check(CLI::ExistingDirectory);
    check->add_flag("--report", report, "also print one summary line per chart");
    bool verbose = false;
    check->add_flag("--verbose", verbose, "also log the simulated plays' debug lines on standard error");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help, where exit prints the help and returns 0. Its other codes
        // differ by kind of error, so they are folded into 2: a missing --song ends as 2, and 1
        // stays free for problems found by the check.
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;
    }
    // Hundreds of simulated plays each say they saved; only what goes wrong is worth reading.
    if (check->parsed() && !verbose) Foundation::Log::SetLeastEchoed(Foundation::LogType::Warning);
    try {
        if (check->parsed()) {
            // The same fallback as in Run, repeated because the check takes a path where Run
            // builds a ResourceFolder.
            const auto root = options.resources.empty() ? Platform::ResourceFolder::DefaultRoot()
                                                        : std::filesystem::path(options.resources);
            // The findings go to standard output and the returned value becomes the exit status,
            // so a script can rely on the status without reading the lines.
            return Content::Check::WriteFindings(Content::Check::CheckResources(root), report, std::cout);
        }
        return Run(options, preview->parsed());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-content: %s\n", e.what());
        // For the check, 1 already means that problems were found in the content, so a check that
        // could not finish returns 2. Render and preview have no such result to tell apart and
        // return 1.
        return check->parsed() ? 2 : 1;
    }
}
