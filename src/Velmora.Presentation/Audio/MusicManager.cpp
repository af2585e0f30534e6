#include "Velmora.Presentation/Audio/MusicManager.h"

#include "Velmora.Presentation/Audio/CueNames.h"

namespace Velmora::Presentation {

namespace {

// Chart time 0 lies this far into the music.
constexpr double kLeadIn = 2.0;

}  // namespace

MusicManager::MusicManager(Platform::AudioEngine& engine, const Velmora::IPreferenceRepository& preferences,
                           const Foundation::IClock& clock, MusicManagerVolumes volumes, MusicClockSteering steering)
    : engine_(engine),
      preferences_(preferences),
      music_(engine.CreatePlayer(volumes.music)),
      tap_(engine.CreatePlayer(volumes.tap)),
      longPress_(engine.CreatePlayer(volumes.longPress)),
      soundEffect_(engine.CreatePlayer(volumes.soundEffect)),
      defaultTapVolume_(tap_->Volume()),
      defaultLongPressVolume_(longPress_->Volume()),
      defaultSoundEffectVolume_(soundEffect_->Volume()),
      clock_(clock, steering, [this] { return MusicPlayerSeconds(); }),
      longPressCount_(std::make_shared<LongNoteHoldCount>()) {
    longPressCount_->owner = this;
    longPressCount_->lastReleased = [](void* owner) { static_cast<MusicManager*>(owner)->PlayEndLongPress(); };
}

MusicManager::~MusicManager() {
    longPressCount_->owner = nullptr;
}

float MusicManager::Time() const {
    return static_cast<float>(clock_.Seconds() - kLeadIn - offset_);
}

float MusicManager::TimeAt(double clockSeconds) const {
    return static_cast<float>(clock_.SecondsAt(clockSeconds) - kLeadIn - offset_);
}

std::optional<double> MusicManager::ClockAt(float time) const {
    return clock_.RealTimeAt(static_cast<double>(time) + kLeadIn + offset_);
}

void MusicManager::Update() {
    if (!enabled_) {
        return;
    }
    clock_.Update();
    const auto status = music_->Status();
    status_.OnNext(status);
    if (status == Platform::AudioPlayerStatus::PlayEnd) {
        // From here the clock runs on real time alone.
        enabled_ = false;
        clock_.RunFree();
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
    if (!enabled_) {
        clock_.Hold();  // a clock that ran on after the last song's end reads the new one's player
    }
}

void MusicManager::SetTapSEVolume(float volume) {
    soundEffect_->SetVolume(defaultSoundEffectVolume_ * volume);
    tap_->SetVolume(defaultTapVolume_ * volume);
    longPress_->SetVolume(defaultLongPressVolume_ * volume);
}

// The music starts before the clock does: starting the clock first would take the position of
// the cue the player played before for where the new one starts.
void MusicManager::Play() {
    music_->Play();
    clock_.Start();
    enabled_ = true;
}

void MusicManager::Pause() {
    if (enabled_) {
        clock_.Hold();  // after the music's end the clock keeps running on real time
    }
    enabled_ = false;
    music_->Pause(true);
    if (longPressCount_->holders > 0) {
        longPress_->Pause(true);
    }
}

void MusicManager::Resume() {
    clock_.Start();
    enabled_ = true;
    music_->Pause(false);
    if (longPressCount_->holders > 0) {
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
    return LongNoteEffectTaskDisposable(longPressCount_);
}

}  // namespace Velmora::Presentation
