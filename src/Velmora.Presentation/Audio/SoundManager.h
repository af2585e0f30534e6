#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "UIKit/IUISoundPlayable.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Audio/IJinglePlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"

namespace Velmora::Presentation {

struct SoundManagerVolumes {
    float soundEffect = 1.0f;
    float bgm = 1.0f;
    float preview = 1.0f;
    float jingle = 1.0f;
    float previewSoundEffect = 1.0f;
};

// All sound outside a play, for the whole run: menu music, menu and system sound effects,
// jingles and the music preview; the UI context's sound player (UIKit::UIContext::Install).
class SoundManager final : public ISEPlayable,
                           public IBGMPlayable,
                           public IJinglePlayable,
                           public UIKit::IUISoundPlayable {
public:
    SoundManager(Platform::AudioEngine& engine, const Velmora::IPreferenceRepository& preferences,
                 SoundManagerVolumes volumes = {});

    void PlayStart() override;
    void PlayTap() override;
    void PlaySE(SystemCue cue) override;
    void PreviewTap() override;

    void PlaySystemBGMIfNeed() override;
    void PlayBGMIfNeed(BGMCue cue) override;
    void StopBGM() override;
    void PlayPreview(const std::string& cueName) override;
    void StopPreview() override;

    void PlayGameClear(std::function<void()> completion) override;
    void PlayJingle(const std::string& cueName, std::function<void()> completion);

    // A missing sound is a template's mistake: logged, and the click goes on.
    void UISoundPlay(std::string_view soundIdentifier) override;

    // Once a frame: ends jingles, and brings a preview that has just started up to its volume.
    void Update();
    // When the application comes back from the background.
    void OnApplicationResume();

    bool BGMPlaying() const { return bgmPlaying_; }
    bool PreviewPlaying() const { return previewPlaying_; }
    int PlayingBGMCueId() const { return playingBGMCueId_; }

    const Platform::AudioPlayer& SoundEffectPlayer() const { return *soundEffect_; }
    const Platform::AudioPlayer& BGMPlayer() const { return *bgm_; }
    const Platform::AudioPlayer& PreviewPlayer() const { return *preview_; }
    const Platform::AudioPlayer& JinglePlayer() const { return *jingle_; }
    const Platform::AudioPlayer& PreviewSoundEffectPlayer() const { return *previewSoundEffect_; }

    // A new preview rises from silence to its volume over this long, so that turning the wheel
    // does not cut from one song into the loud middle of the next.
    static constexpr double kPreviewFadeInSeconds = 0.6;

private:
    void FadePreview();

    Platform::AudioEngine& engine_;
    const Velmora::IPreferenceRepository& preferences_;
    std::unique_ptr<Platform::AudioPlayer> soundEffect_;
    std::unique_ptr<Platform::AudioPlayer> bgm_;
    std::unique_ptr<Platform::AudioPlayer> preview_;
    std::unique_ptr<Platform::AudioPlayer> jingle_;
    std::unique_ptr<Platform::AudioPlayer> previewSoundEffect_;
    float previewSoundEffectVolume_;
    float previewVolume_;
    double previewFadeStart_ = -1.0;  // below 0: no fade running
    bool bgmPlaying_ = false;
    bool previewPlaying_ = false;
    int playingBGMCueId_ = -1;
    std::function<void()> jingleCompletion_;
};

}  // namespace Velmora::Presentation
