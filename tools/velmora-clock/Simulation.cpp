// A track is played through the real mixer on the null device, in simulated time. The device's
// sample clock (which may run fast or slow against the system clock) plays without a break, and
// each frame it is given is heard `latencyBuffers` buffers after the moment its callback was due;
// the backend reports a latency of its own, which may be wrong. Callbacks come when they are due
// or later (jitter), and an audio server may ask for several buffers back to back (bursts). Every
// 60 fps frame the music clock is read and compared with the position of the sample being heard,
// which the track itself tells: each of its samples holds its own frame number.
#include "Simulation.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

#include "Foundation/Clock/Clock.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Presentation/Audio/MusicClock.h"
#include "Velmora.Presentation/Audio/MusicManager.h"

namespace VelmoraClock {

namespace {

using namespace Velmora::Presentation;

constexpr double kStampScale = 16777216.0;  // 2^24: frame numbers stay exact in a float
constexpr double kBackToBack = 20e-6;       // between the callbacks of one delivery

class Preferences final : public Velmora::IPreferenceRepository {
public:
    explicit Preferences(float tapOffset) : tapOffset_(tapOffset) {}
    Velmora::Language Language() const override { return Velmora::Language::English; }
    void SetLanguage(Velmora::Language) override {}
    float NotesSpeedLevel() const override { return 5.0f; }
    void SetNotesSpeedLevel(float) override {}
    float TapLogicOffset() const override { return tapOffset_; }
    void SetTapLogicOffset(float) override {}
    float TapSE_Volume() const override { return 1.0f; }
    void SetTapSE_Volume(float) override {}
    bool CutInEnabled() const override { return true; }
    void SetCutInEnabled(bool) override {}

private:
    float tapOffset_;
};

// When each callback comes: deliveries of `burst` callbacks, each delivery due when its first
// buffer is and late by up to the jitter; never before the callback ahead of it.
class CallbackSchedule {
public:
    CallbackSchedule(const ClockCase& c, double deviceRate)
        : period_(c.buffer / deviceRate), burst_(c.burst), jitter_(0.0, c.jitterMs / 1000.0) {}

    double Next() const { return next_; }
    void Advance() {
        ++index_;
        const auto delivery = index_ / burst_;
        const auto within = index_ % burst_;
        if (within == 0) {
            lateness_ = jitter_(random_);
        }
        const double due =
            static_cast<double>(delivery * burst_) * period_ + lateness_ + static_cast<double>(within) * kBackToBack;
        next_ = std::max(due, next_);
    }

private:
    double period_;
    long burst_;
    std::mt19937 random_{6};
    std::uniform_real_distribution<double> jitter_;
    long index_ = 0;
    double lateness_ = 0.0;
    double next_ = 0.0;
};

}  // namespace

void WriteStampedTrack(const std::filesystem::path& folder, double seconds) {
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
}

Measurement Measure(const ClockCase& c, const std::filesystem::path& resources) {
    // The frame loop's clock in simulated time: the game's MusicManager and its MusicClock run on
    // it, and so does the device's callback stamping.
    Foundation::FixedStepClock clock;
    const std::int64_t latency = static_cast<std::int64_t>(c.latencyBuffers) * c.buffer;
    const auto reported = static_cast<std::int64_t>(std::lround(c.ReportedLatencyMs() * kRate / 1000.0));
    auto backend = std::make_unique<Platform::NullAudioBackend>(kRate, c.buffer, reported);
    auto* device = backend.get();
    device->SetClock([&clock] { return clock.Now(); });
    Platform::AudioEngine engine(std::move(backend), resources);
    const Preferences preferences(static_cast<float>(c.tapOffsetMs * 60.0 / 1000.0));
    MusicClockSteering steering;
    steering.enabled = c.steering;
    MusicManager manager(engine, preferences, clock, {}, steering);
    manager.Setup("clock");

    bool ended = false;
    auto subscription = manager.StatusAsObservable().Subscribe(
        [&ended](const Platform::AudioPlayerStatus& s) { ended = ended || s == Platform::AudioPlayerStatus::PlayEnd; });

    const double deviceRate = kRate * (1.0 + c.ppm * 1e-6);
    CallbackSchedule callbacks(c, deviceRate);
    int pauses = 0;  // those that come before the music's end
    while (c.pauseFor > 0.0 && pauses < c.pauses && (pauses + 1) * c.pauseAt < c.seconds) {
        ++pauses;
    }
    std::vector<float> heard;  // left channel of everything the device was given
    heard.reserve(static_cast<std::size_t>((c.seconds + pauses * c.pauseFor + 10.0) * deviceRate));

    const double playAt = 1.0;
    const double frame0 = 0.00037;  // frames and callbacks do not line up
    const double end = playAt + c.seconds + pauses * c.pauseFor;
    bool playing = false;
    bool paused = false;
    int pausesDone = 0;
    double nextPause = playAt + c.pauseAt;
    double resumeAt = 0.0;
    Measurement result;
    for (long k = 0;; ++k) {
        const double frameTime = frame0 + static_cast<double>(k) / 60.0;
        while (callbacks.Next() <= frameTime) {
            clock.Set(callbacks.Next());
            const auto out = device->Render(c.buffer);
            for (std::size_t i = 0; i < out.size(); i += 2) {
                heard.push_back(out[i]);
            }
            callbacks.Advance();
        }
        clock.Set(frameTime);
        if (!playing && frameTime >= playAt) {
            manager.Play();
            playing = true;
            result.starts.push_back(frameTime);
        }
        if (playing && !paused && pausesDone < pauses && frameTime >= nextPause) {
            manager.Pause();
            paused = true;
            resumeAt = nextPause + c.pauseFor;
        }
        if (paused && frameTime >= resumeAt) {
            manager.Resume();
            paused = false;
            ++pausesDone;
            nextPause = resumeAt + c.pauseAt;
            result.starts.push_back(frameTime);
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
        if (ended && frameTime > end + 0.5) {
            break;
        }
        if (frameTime > playAt + 2 * (end - playAt) + 10.0) {
            throw std::runtime_error("the music never ended");
        }
    }
    return result;
}

}  // namespace VelmoraClock
