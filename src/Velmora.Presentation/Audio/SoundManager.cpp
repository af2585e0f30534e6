/*
 * Turns sound requests into cues on five players, one per kind of sound, so that each kind can be
 * stopped or given a volume alone. Two requests outlast the call that makes them: a preview starts
 * silent and a jingle holds a completion, and both are carried on by Update(), which has to run
 * each frame. Whether music and preview should be playing is remembered apart from the players'
 * status, so that OnApplicationResume() can restart them.
 */
#include "Velmora.Presentation/Audio/SoundManager.h"

#include <algorithm>

#include "Foundation/Log/Log.h"

namespace Velmora::Presentation {

namespace {

bool IsPlaying(const Platform::AudioPlayer& player) {
    return player.Status() == Platform::AudioPlayerStatus::Playing;
}

}  // namespace

SoundManager::SoundManager(Platform::AudioEngine& engine, const Velmora::IPreferenceRepository& preferences,
                           SoundManagerVolumes volumes)
    : engine_(engine),
      preferences_(preferences),
      soundEffect_(engine.CreatePlayer(volumes.soundEffect)),
      bgm_(engine.CreatePlayer(volumes.bgm)),
      preview_(engine.CreatePlayer(volumes.preview)),
      jingle_(engine.CreatePlayer(volumes.jingle)),
      previewSoundEffect_(engine.CreatePlayer(volumes.previewSoundEffect)),
      previewSoundEffectVolume_(previewSoundEffect_->Volume()),
      previewVolume_(preview_->Volume()) {
    soundEffect_->SetCueSheet(kSystemCueSheet);
    bgm_->SetCueSheet(kBGMCueSheet);
    preview_->SetCueSheet(kPreviewCueSheet);
    jingle_->SetCueSheet(kJingleCueSheet);
    previewSoundEffect_->SetCueSheet(kPlayingSECueSheet);
}

void SoundManager::PlayStart() {
    soundEffect_->Play("Start");
}
void SoundManager::PlayTap() {
    soundEffect_->Play("Tap");
}
void SoundManager::PlaySE(SystemCue cue) {
    soundEffect_->Play(static_cast<int>(cue));
}

void SoundManager::PreviewTap() {
    // The base volume was read once at construction, so the preference scales it afresh and
    // repeated taps don't compound: 0.5 twice still gives half.
    previewSoundEffect_->SetVolume(previewSoundEffectVolume_ * preferences_.TapSE_Volume());
    previewSoundEffect_->Play("Tap");
}

void SoundManager::PlaySystemBGMIfNeed() {
    PlayBGMIfNeed(BGMCue::Title);
}

void SoundManager::PlayBGMIfNeed(BGMCue cue) {
    const int id = static_cast<int>(cue);
    // The same cue is left running, but if the player has ended or been stopped it starts again.
    if (playingBGMCueId_ == id && IsPlaying(*bgm_)) {
        return;
    }
    bgm_->Stop();
    bgm_->SetCueSheet(kBGMCueSheet);
    bgm_->Play(id);
    playingBGMCueId_ = id;
    bgmPlaying_ = true;
}

void SoundManager::StopBGM() {
    bgm_->Stop();
    playingBGMCueId_ = -1;
    bgmPlaying_ = false;
}

void SoundManager::PlayPreview(const std::string& cueName) {
    // Asking again for the preview already playing restarts neither it nor its fade.
    if (preview_->CueName() == cueName && IsPlaying(*preview_)) {
        return;
    }
    preview_->SetCueSheet(kPreviewCueSheet);
    preview_->SetVolume(0.0f);
    preview_->Play(cueName);
    previewPlaying_ = true;
    previewFadeStart_ = engine_.Now();
}

void SoundManager::StopPreview() {
    preview_->Stop();
    previewPlaying_ = false;
    previewFadeStart_ = -1.0;
    preview_->SetVolume(previewVolume_);
}

void SoundManager::FadePreview() {
    if (previewFadeStart_ < 0.0) return;
    // Halfway through, at 0.3 s, t is 0.5 and the volume a quarter of the base; the clamp holds t
    // at 1 after a late frame.
    const double t = std::clamp((engine_.Now() - previewFadeStart_) / kPreviewFadeInSeconds, 0.0, 1.0);
    // Equal steps of loudness rather than of amplitude: a square law rises gently, then fills in.
    preview_->SetVolume(previewVolume_ * static_cast<float>(t * t));
    if (t >= 1.0) previewFadeStart_ = -1.0;
}

void SoundManager::PlayGameClear(std::function<void()> completion) {
    PlayJingle("GameClear", std::move(completion));
}

void SoundManager::PlayJingle(const std::string& cueName, std::function<void()> completion) {
    // Dropped before playing, so an earlier jingle's completion doesn't run for the new one, nor
    // stay behind if Play() throws.
    jingleCompletion_ = nullptr;
    jingle_->Play(cueName);
    jingleCompletion_ = std::move(completion);
}

void SoundManager::UISoundPlay(std::string_view soundIdentifier) {
    try {
        soundEffect_->Play(std::string(soundIdentifier));
    } catch (const std::runtime_error& e) {
        Foundation::Log::Warning("button sound \"{}\": {}", soundIdentifier, e.what());
    }
}

void SoundManager::Update() {
    FadePreview();
    if (jingleCompletion_ && jingle_->Status() == Platform::AudioPlayerStatus::PlayEnd) {
        // Moved out first: the completion may itself start a jingle, and the callback it sets must
        // survive.
        auto completion = std::move(jingleCompletion_);
        jingleCompletion_ = nullptr;
        completion();
    }
}

void SoundManager::OnApplicationResume() {
    if (bgmPlaying_ && !IsPlaying(*bgm_)) {
        bgm_->Play();
    }
    if (previewPlaying_ && !IsPlaying(*preview_)) {
        preview_->Play();
    }
}

}  // namespace Velmora::Presentation
