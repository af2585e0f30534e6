#include "Velmora.Presentation/Audio/MusicManager.h"

#include <algorithm>

#include "Velmora.Presentation/Audio/CueNames.h"

namespace Velmora::Presentation {

namespace {

// Chart time 0 lies this far into the music.
constexpr double kLeadIn = 2.0;

}  // namespace

MusicManager::MusicManager(Platform::AudioEngine& engine, const Velmora::IPreferenceRepository& preferences,
                           const IRealTimeSource& realTime, MusicManagerVolumes volumes, MusicClockSteering steering)
    : engine_(engine),
      preferences_(preferences),
      realTime_(realTime),
      steering_(steering),
      music_(engine.CreatePlayer(volumes.music)),
      tap_(engine.CreatePlayer(volumes.tap)),
      longPress_(engine.CreatePlayer(volumes.longPress)),
      soundEffect_(engine.CreatePlayer(volumes.soundEffect)),
      defaultTapVolume_(tap_->Volume()),
      defaultLongPressVolume_(longPress_->Volume()),
      defaultSoundEffectVolume_(soundEffect_->Volume()) {}

MusicManager::~MusicManager() {
    self_.reset();
}

double MusicManager::RealTimeTerm(double now) const {
    if (!steering_.enabled) {
        return now - playStartTime_;
    }
    // A steered rate holds until the next frame's Update; after a long stall it is not
    // trusted further than this.
    constexpr double kSteeredFor = 0.1;
    const double elapsed = now - termAt_;
    const double steered = std::min(elapsed, kSteeredFor);
    return term_ + steered * termRate_ + (elapsed - steered);
}

float MusicManager::Time() const {
    if (enabled_ || ended_) {
        const double now = realTime_.RealtimeSinceStartup();
        return static_cast<float>(playStartMusicTime_ + RealTimeTerm(now) - kLeadIn - offset_);
    }
    return static_cast<float>(MusicPlayerSeconds() - kLeadIn - offset_);
}

void MusicManager::ResetTime() {
    playStartTime_ = realTime_.RealtimeSinceStartup();
    playStartMusicTime_ = MusicPlayerSeconds();
    term_ = 0.0;
    termAt_ = playStartTime_;
    termRate_ = 1.0;
}

void MusicManager::Update() {
    if (!enabled_) {
        return;
    }
    if (steering_.enabled) {
        const double now = realTime_.RealtimeSinceStartup();
        term_ = RealTimeTerm(now);
        termAt_ = now;
        const double error = MusicPlayerSeconds() - (playStartMusicTime_ + term_);
        termRate_ = 1.0 + std::clamp(error / steering_.timeConstant, -steering_.maxSlew, steering_.maxSlew);
    }
    const auto status = music_->Status();
    status_.OnNext(status);
    if (status == Platform::AudioPlayerStatus::PlayEnd) {
        // From here the clock runs on real time alone.
        enabled_ = false;
        ended_ = true;
        const double now = realTime_.RealtimeSinceStartup();
        term_ = RealTimeTerm(now);
        termAt_ = now;
        termRate_ = 1.0;
    }
}

void MusicManager::Setup(const std::string& musicAssetName) {
    engine_.RemoveCueSheet(kPlayingMusicCueSheet);
    engine_.LoadCueSheet(kPlayingMusicCueSheet, musicAssetName);
    music_->SetCueSheet(kPlayingMusicCueSheet);
    music_->SetCue("Default");
    tap_->SetCueSheet(kPlayingSECueSheet);
    longPress_->SetCueSheet(kPlayingSECueSheet);
    soundEffect_->SetCueSheet(kPlayingSECueSheet);
    for (const auto& voice : voices_) {
        engine_.RemoveCueSheet(voice.CueSheet);
    }
    offset_ = preferences_.TapLogicOffset() / 60.0;
    ended_ = false;
}

void MusicManager::SetTapSEVolume(float volume) {
    soundEffect_->SetVolume(defaultSoundEffectVolume_ * volume);
    tap_->SetVolume(defaultTapVolume_ * volume);
    longPress_->SetVolume(defaultLongPressVolume_ * volume);
}

void MusicManager::Play() {
    ended_ = false;
    music_->Play();
    ResetTime();
    enabled_ = true;
}

void MusicManager::Pause() {
    enabled_ = false;
    music_->Pause(true);
    if (!longPressShare_.expired()) {
        longPress_->Pause(true);
    }
}

void MusicManager::Resume() {
    ResetTime();
    enabled_ = true;
    music_->Pause(false);
    if (!longPressShare_.expired()) {
        longPress_->Pause(false);
    }
}

void MusicManager::PlayTap() {
    tap_->Play("Tap");
}
void MusicManager::PlayPerfect() {
    tap_->Play("Perfect");
}
void MusicManager::PlayGreat() {
    tap_->Play("Great");
}
// The cue sheet has no cue of its own for these two.
void MusicManager::PlayGood() {
    tap_->Play("Great");
}
void MusicManager::PlayBad() {
    tap_->Play("Great");
}
void MusicManager::PlayFlick() {
    tap_->Play("Flick");
}
void MusicManager::PlayFeverEnter() {
    soundEffect_->Play("FeverEnter");
}
void MusicManager::PlayBeginLongPress() {
    longPress_->Play("Long");
}
void MusicManager::PlayEndLongPress() {
    longPress_->Stop();
}

LongNoteEffectTaskDisposable MusicManager::PlayLongPress() {
    PlayBeginLongPress();
    if (auto share = longPressShare_.lock()) {
        return LongNoteEffectTaskDisposable(std::move(share));
    }
    std::weak_ptr<MusicManager*> self = self_;
    auto share = std::make_shared<Foundation::Subscription>([self] {
        if (const auto manager = self.lock()) {
            (*manager)->PlayEndLongPress();
        }
    });
    longPressShare_ = share;
    return LongNoteEffectTaskDisposable(std::move(share));
}

}  // namespace Velmora::Presentation
