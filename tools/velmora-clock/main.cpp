// velmora-clock: how far the play's music clock is from what the player hears.
//
// A track is played through the real mixer on the null device, in simulated time: the device
// asks for a buffer every `buffer` frames of its own sample clock (which may run fast or slow
// against the system clock), and what it renders is heard `latency` frames later. Every 60 fps
// frame the music clock is read and compared with the position of the sample being heard,
// which the track itself tells: each of its samples holds its own frame number.
#include <fmt/format.h>
#include <sndfile.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "Foundation/Clock/Clock.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Presentation/Audio/MusicClock.h"
#include "Velmora.Presentation/Audio/MusicManager.h"

namespace {

using namespace Velmora::Presentation;

constexpr int kRate = 48000;
constexpr double kStampScale = 16777216.0;  // 2^24: frame numbers stay exact in a float

struct Options {
    double seconds = 180.0;
    double ppm = 0.0;
    int buffer = 256;
    int latencyBuffers = 2;
    double pauseAt = 60.0;
    double pauseFor = 10.0;
    double jitterMs = 0.0;
    bool steering = true;
};

class NoPreferences final : public Velmora::IPreferenceRepository {
public:
    Velmora::Language Language() const override { return Velmora::Language::English; }
    void SetLanguage(Velmora::Language) override {}
    float NotesSpeedLevel() const override { return 5.0f; }
    void SetNotesSpeedLevel(float) override {}
    float TapLogicOffset() const override { return 0.0f; }
    void SetTapLogicOffset(float) override {}
    float TapSE_Volume() const override { return 1.0f; }
    void SetTapSE_Volume(float) override {}
    bool CutInEnabled() const override { return true; }
    void SetCutInEnabled(bool) override {}
};

// A mono float WAV whose frame i holds (i + 1) / 2^24, and its cue sheet.
std::filesystem::path WriteStampedTrack(const std::filesystem::path& folder, double seconds) {
    std::filesystem::create_directories(folder / "Audio");
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = kRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const auto wav = folder / "Audio" / "stamped.wav";
    SNDFILE* file = sf_open(wav.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", wav.string(), sf_strerror(nullptr)));
    }
    const auto frames = static_cast<std::int64_t>(seconds * kRate);
    std::vector<float> block(4096);
    for (std::int64_t start = 0; start < frames; start += 4096) {
        const auto count = std::min<std::int64_t>(4096, frames - start);
        for (std::int64_t i = 0; i < count; ++i) {
            block[static_cast<std::size_t>(i)] = static_cast<float>(static_cast<double>(start + i + 1) / kStampScale);
        }
        sf_writef_float(file, block.data(), count);
    }
    sf_close(file);
    std::ofstream(folder / "Audio" / "clock.json")
        << R"({"cues": [{"name": "Default", "number": 0, "file": "stamped.wav"}]})";
    return folder;
}

struct Result {
    std::vector<double> errors;  // clock minus heard, seconds, for every frame with music heard
    std::vector<double> times;   // real time of each
    long frames = 0;
};

Result Measure(const Options& options, const std::filesystem::path& resources) {
    // The frame loop's clock in simulated time: the game's MusicManager and its MusicClock run on
    // it, and so does the device's callback stamping.
    Foundation::FixedStepClock clock;
    const std::int64_t latency = static_cast<std::int64_t>(options.latencyBuffers) * options.buffer;
    auto backend = std::make_unique<Platform::NullAudioBackend>(kRate, options.buffer, latency);
    auto* device = backend.get();
    device->SetClock([&clock] { return clock.Now(); });
    Platform::AudioEngine engine(std::move(backend), resources);
    NoPreferences preferences;
    MusicClockSteering steering;
    steering.enabled = options.steering;
    MusicManager manager(engine, preferences, clock, {}, steering);
    manager.Setup("clock");

    bool ended = false;
    auto subscription = manager.StatusAsObservable().Subscribe(
        [&ended](const Platform::AudioPlayerStatus& s) { ended = ended || s == Platform::AudioPlayerStatus::PlayEnd; });

    const double deviceRate = kRate * (1.0 + options.ppm * 1e-6);
    const double period = options.buffer / deviceRate;
    std::mt19937 random(6);
    std::uniform_real_distribution<double> jitter(0.0, options.jitterMs / 1000.0);
    std::vector<float> heard;  // left channel of everything the device was given
    heard.reserve(static_cast<std::size_t>((options.seconds + options.pauseFor + 10.0) * deviceRate));

    const double playAt = 1.0;
    const double pauseAt = playAt + options.pauseAt;
    const double resumeAt = pauseAt + options.pauseFor;
    const double frame0 = 0.00037;  // frames and callbacks do not line up
    bool playing = false;
    bool paused = false;
    bool resumed = false;
    Result result;
    std::int64_t callback = 0;
    for (long k = 0;; ++k) {
        const double frameTime = frame0 + static_cast<double>(k) / 60.0;
        for (;;) {
            const double due = static_cast<double>(callback) * period + jitter(random);
            if (due > frameTime) {
                break;
            }
            clock.Set(due);
            const auto out = device->Render(options.buffer);
            for (std::size_t i = 0; i < out.size(); i += 2) {
                heard.push_back(out[i]);
            }
            ++callback;
        }
        clock.Set(frameTime);
        if (!playing && frameTime >= playAt) {
            manager.Play();
            playing = true;
        }
        if (options.pauseFor > 0.0 && !paused && frameTime >= pauseAt) {
            manager.Pause();
            paused = true;
        }
        if (paused && !resumed && frameTime >= resumeAt) {
            manager.Resume();
            resumed = true;
        }
        manager.Update();
        ++result.frames;
        const double stream = frameTime * deviceRate - static_cast<double>(latency);
        const auto index = static_cast<std::int64_t>(std::floor(stream));
        if (index >= 0 && index + 1 < static_cast<std::int64_t>(heard.size())) {
            const double a = heard[static_cast<std::size_t>(index)] * kStampScale;
            const double b = heard[static_cast<std::size_t>(index + 1)] * kStampScale;
            if (a >= 1.0 && b == a + 1.0) {  // music is being heard, not silence or a seam
                const double position = (a - 1.0 + (stream - static_cast<double>(index))) / kRate;
                result.errors.push_back(static_cast<double>(manager.Time()) - (position - 2.0));
                result.times.push_back(frameTime);
            }
        }
        if (ended && frameTime > playAt + options.seconds + options.pauseFor + 0.5) {
            break;
        }
        if (frameTime > playAt + 2 * (options.seconds + options.pauseFor) + 10.0) {
            throw std::runtime_error("the music never ended");
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{
        "Plays a track through the mixer on the null device in simulated time and prints, as one JSON "
        "line, how far the music clock is from the sample being heard at each 60 fps frame: mean, "
        "99th percentile and largest error in ms, and the drift at the end (mean signed error of the "
        "last second)."};
    app.add_option("--seconds", options.seconds, "length of the track")->check(CLI::Range(5.0, 3600.0));
    app.add_option("--ppm", options.ppm, "how much faster the device's sample clock runs than the system clock")
        ->check(CLI::Range(-10000.0, 10000.0));
    app.add_option("--buffer", options.buffer, "frames per device callback")->check(CLI::Range(16, 8192));
    app.add_option("--latency-buffers", options.latencyBuffers, "buffers between rendering and hearing")
        ->check(CLI::Range(0, 16));
    app.add_option("--pause-at", options.pauseAt, "seconds after the start to pause")->check(CLI::NonNegativeNumber);
    app.add_option("--pause-for", options.pauseFor, "seconds to stay paused (0: no pause)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--jitter-ms", options.jitterMs, "callbacks run up to this late, at random")
        ->check(CLI::Range(0.0, 50.0));
    app.add_flag("!--no-steering", options.steering, "let the clock run on the system clock alone between anchors");
    CLI11_PARSE(app, argc, argv);

    std::filesystem::path folder;
    try {
        // Inside the try: a TMPDIR that is not a folder is an error to report, not an abort.
        folder = std::filesystem::temp_directory_path() / fmt::format("velmora-clock-{}", std::random_device{}());
        WriteStampedTrack(folder, options.seconds);
        const Result result = Measure(options, folder);
        std::filesystem::remove_all(folder);
        if (result.errors.empty()) {
            throw std::runtime_error("no frame heard any music");
        }
        std::vector<double> absolute;
        double sum = 0.0;
        for (const double e : result.errors) {
            absolute.push_back(std::abs(e) * 1000.0);
            sum += std::abs(e) * 1000.0;
        }
        std::sort(absolute.begin(), absolute.end());
        const double p99 = absolute[std::min(absolute.size() - 1,
                                             static_cast<std::size_t>(0.99 * static_cast<double>(absolute.size())))];
        double endSum = 0.0;
        int endCount = 0;
        for (std::size_t i = 0; i < result.errors.size(); ++i) {
            if (result.times[i] >= result.times.back() - 1.0) {
                endSum += result.errors[i] * 1000.0;
                ++endCount;
            }
        }
        const double latencyMs = 1000.0 * options.latencyBuffers * options.buffer / kRate;
        std::printf(
            "{\"ppm\": %g, \"steering\": %s, \"bufferFrames\": %d, \"latencyMs\": %.3f, \"jitterMs\": %g, "
            "\"frames\": %ld, \"measuredFrames\": %zu, \"meanErrorMs\": %.4f, \"p99ErrorMs\": %.4f, "
            "\"maxErrorMs\": %.4f, \"driftAtEndMs\": %.4f}\n",
            options.ppm, options.steering ? "true" : "false", options.buffer, latencyMs, options.jitterMs,
            result.frames, result.errors.size(), sum / static_cast<double>(absolute.size()), p99, absolute.back(),
            endSum / endCount);
        return 0;
    } catch (const std::exception& e) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::fprintf(stderr, "velmora-clock: %s\n", e.what());
        return 1;
    }
}
