#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Foundation/Clock/Clock.h"
#include "Foundation/Reactive/EventStream.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Audio/MusicClock.h"

namespace Velmora::Presentation {

struct CharacterVoiceSetting {
    int CharacterId = 0;
    std::string CueSheet;
};

// The players' default volumes, as placed in the play scene.
struct MusicManagerVolumes {
    float music = 1.0f;
    float tap = 1.0f;
    float longPress = 1.0f;
    float soundEffect = 1.0f;
};

// Plays the stage's music and the play's sound effects, and is the play's music clock: a
// MusicClock over the music player, put on the chart's axis (chart time 0 lies two seconds into
// the music, and the player's tap offset moves it). `clock` is the frame loop's clock, the one
// input is stamped with.
class MusicManager final : public IMusicTimeProvider, public IPlayingSEPlayable {
public:
    MusicManager(Platform::AudioEngine& engine, const Velmora::IPreferenceRepository& preferences,
                 const Foundation::IClock& clock, MusicManagerVolumes volumes = {}, MusicClockSteering steering = {});
    ~MusicManager() override;
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    float Time() const override;
    float TimeAt(double clockSeconds) const override;
    // The moment of the frame loop's clock at which the chart reaches `time` on the present
    // reading (MusicClock::RealTimeAt); none before the music is heard.
    std::optional<double> ClockAt(float time) const;

    void PlayTap() override;
    void PlayPerfect() override;
    void PlayGreat() override;
    void PlayGood() override;
    void PlayBad() override;
    void PlayFlick() override;
    void PlayFeverEnter() override;
    void PlayBeginLongPress() override;
    void PlayEndLongPress() override;
    [[nodiscard]] LongNoteEffectTaskDisposable PlayLongPress() override;

    // Loads the music's cue sheet from its asset name (see Platform::CueSheet).
    void Setup(const std::string& musicAssetName);
    void SetTapSEVolume(float volume);
    void Play();
    void Pause();
    void Resume();
    // The music player's status once a frame while the music runs.
    Foundation::IObservable<Platform::AudioPlayerStatus>& StatusAsObservable() { return status_; }
    // Once a frame.
    void Update();

    void SetCharacterVoiceSettings(std::vector<CharacterVoiceSetting> settings) { voices_ = std::move(settings); }
    bool IsEnabled() const { return enabled_; }

    const Platform::AudioPlayer& MusicPlayer() const { return *music_; }
    const Platform::AudioPlayer& TapPlayer() const { return *tap_; }
    const Platform::AudioPlayer& LongPressPlayer() const { return *longPress_; }
    const Platform::AudioPlayer& SoundEffectPlayer() const { return *soundEffect_; }

private:
    double MusicPlayerSeconds() const { return music_->Time() / 1000.0; }

    Platform::AudioEngine& engine_;
    const Velmora::IPreferenceRepository& preferences_;
    std::unique_ptr<Platform::AudioPlayer> music_;
    std::unique_ptr<Platform::AudioPlayer> tap_;
    std::unique_ptr<Platform::AudioPlayer> longPress_;
    std::unique_ptr<Platform::AudioPlayer> soundEffect_;
    float defaultTapVolume_ = 1.0f;
    float defaultLongPressVolume_ = 1.0f;
    float defaultSoundEffectVolume_ = 1.0f;
    std::vector<CharacterVoiceSetting> voices_;
    Foundation::EventStream<Platform::AudioPlayerStatus> status_;

    MusicClock clock_;

    bool enabled_ = false;
    double offset_ = 0.0;

    std::shared_ptr<LongNoteHoldCount> longPressCount_;
};

}  // namespace Velmora::Presentation
