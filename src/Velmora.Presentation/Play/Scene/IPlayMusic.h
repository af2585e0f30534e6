/*
 * Separates the play sequence from the music manager by an interface and an adapter that forwards
 * each call unchanged. The sequencer calls Setup, when there is a music variant, and sets the tap
 * volume in Init; Play follows once the play view has appeared, and the status stream tells it
 * when the music ends.
 */
#pragma once

#include <string>

#include "Foundation/Reactive/Observable.h"
#include "Platform/Audio/AudioMixer.h"
#include "Velmora.Presentation/Audio/MusicManager.h"

namespace Velmora::Presentation {

// The stage's music as the sequencer drives it (the music manager in the game, a fake in tests).
class IPlayMusic {
public:
    virtual ~IPlayMusic() = default;
    virtual void Setup(const std::string& musicAssetName) = 0;
    virtual void SetTapSEVolume(float volume) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual Foundation::IObservable<Platform::AudioPlayerStatus>& StatusAsObservable() = 0;
};

class MusicManagerPlayback final : public IPlayMusic {
public:
    explicit MusicManagerPlayback(MusicManager& music) : music_(music) {}
    void Setup(const std::string& musicAssetName) override { music_.Setup(musicAssetName); }
    void SetTapSEVolume(float volume) override { music_.SetTapSEVolume(volume); }
    void Play() override { music_.Play(); }
    void Pause() override { music_.Pause(); }
    void Resume() override { music_.Resume(); }
    Foundation::IObservable<Platform::AudioPlayerStatus>& StatusAsObservable() override {
        return music_.StatusAsObservable();
    }

private:
    // Not owned: the manager must outlive this adapter.
    MusicManager& music_;
};

}  // namespace Velmora::Presentation
