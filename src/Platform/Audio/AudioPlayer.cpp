/*
 * Turns play, stop, pause and volume calls into whole requests for one mixer voice, and reads the
 * mixer's reports back as status and time. Each call changes the members first and then posts them
 * all through Send. A generation number ties the two directions together: Play and Stop raise it,
 * and a report counts for the present cue only when it carries the same number.
 */
#include "Platform/Audio/AudioPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Platform/Audio/AudioEngine.h"

namespace Platform {

namespace {

// A volume that is not a finite number would turn every sample it touches into one.
float UsableVolume(float volume) {
    return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

// The signed difference keeps the order right when the counter wraps: applied 1 against wanted
// 4294967295 gives 2, so reached, while 5 against 6 gives -1. This holds while the two are less
// than 2^31 apart.
bool Reached(std::uint32_t applied, std::uint32_t wanted) {
    return static_cast<std::int32_t>(applied - wanted) >= 0;
}

}  // namespace

// Numbering goes on from the voice's last request, since a restart from zero could match a report
// left from earlier use.
AudioPlayer::AudioPlayer(AudioEngine& engine, float volume)
    : engine_(engine),
      voice_(engine.Mixer().AcquireVoice()),
      volume_(UsableVolume(volume)),
      generation_(engine.Mixer().LastRequest(voice_).generation) {
    Send();
}

AudioPlayer::~AudioPlayer() {
    engine_.Mixer().ReleaseVoice(voice_);
    engine_.Backend().Barrier();  // after this no render looks at our clips again
}

std::string AudioPlayer::CueName() const {
    if (const auto* name = std::get_if<std::string>(&cue_)) {
        return *name;
    }
    return std::to_string(std::get<int>(cue_));
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = UsableVolume(volume);
    Send();
}

void AudioPlayer::Play(std::string cueName) {
    SetCue(std::move(cueName));
    Play();
}

void AudioPlayer::Play(int cueNumber) {
    SetCue(cueNumber);
    Play();
}

void AudioPlayer::Play() {
    // Both lookups come before the playing state changes, so a throw leaves the current sound as
    // it was.
    const auto sheet = engine_.FindCueSheet(cueSheet_);
    if (!sheet) {
        throw std::runtime_error(fmt::format("cue sheet \"{}\" is not loaded", cueSheet_));
    }
    const Cue* cue = std::holds_alternative<std::string>(cue_) ? sheet->Find(std::get<std::string>(cue_))
                                                               : sheet->Find(std::get<int>(cue_));
    if (cue == nullptr) {
        throw std::runtime_error(fmt::format("cue sheet \"{}\" has no cue {}", cueSheet_, CueName()));
    }
    generation_ += 1;
    if (clip_) {
        // Going from generation 5 to 6 files the old clip under 6, and it is held until a Send
        // finds a report of 6 or later.
        retired_.emplace_back(generation_, std::move(clip_));
    }
    clip_ = cue->clip;
    loop_ = cue->loop;
    paused_ = false;
    playing_ = true;
    Send();
}

void AudioPlayer::Stop() {
    generation_ += 1;
    if (clip_) {
        retired_.emplace_back(generation_, std::move(clip_));
    }
    playing_ = false;
    paused_ = false;
    Send();
}

void AudioPlayer::Pause(bool pause) {
    paused_ = pause;
    Send();
}

void AudioPlayer::Send() {
    VoiceRequest request;
    request.generation = generation_;
    request.clip = playing_ ? clip_.get() : nullptr;
    request.loop = loop_;
    request.paused = paused_;
    request.volume = volume_;
    engine_.Mixer().Request(voice_, request);
    ReleaseRetired(engine_.Mixer().Report(voice_).generation);
}

void AudioPlayer::ReleaseRetired(std::uint32_t applied) {
    std::erase_if(retired_, [applied](const auto& entry) { return Reached(applied, entry.first); });
}

AudioPlayerStatus AudioPlayer::Status() const {
    if (!playing_) {
        return AudioPlayerStatus::Stop;
    }
    const auto report = engine_.Mixer().Report(voice_);
    if (report.generation != generation_) {
        return AudioPlayerStatus::Playing;  // started, not rendered yet
    }
    return report.status;
}

double AudioPlayer::Time() const {
    if (!playing_) {
        return 0.0;
    }
    const auto report = engine_.Mixer().Report(voice_);
    if (report.generation != generation_) {
        return 0.0;
    }
    const double rate = engine_.SampleRate();
    // On between callbacks at the device's pace, never past what it has been given (a device
    // that stopped calling back holds there).
    const double elapsed = std::max(engine_.Now() - report.deviceTime, 0.0);
    // With playhead 48480, 0.01 s elapsed at 48000 frames a second and handedOver 48800, the sum
    // 48960 is held to 48800; a segment from stream frame 48000 at cue frame 0 then gives 800
    // frames, about 16.7 ms.
    const double heard = std::min(static_cast<double>(report.playhead) + elapsed * report.framesPerSecond,
                                  static_cast<double>(report.handedOver));
    const double intoSegment =
        std::clamp(heard - static_cast<double>(report.segmentStream), 0.0, static_cast<double>(report.segmentFrames));
    return (static_cast<double>(report.segmentCue) + intoSegment) * 1000.0 / rate;
}

}  // namespace Platform
