#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/CueSheet.h"

namespace Platform {

class AudioEngine;

// One voice of the mixer with a cue sheet, a cue and a volume. Main thread only.
class AudioPlayer {
public:
    AudioPlayer(AudioEngine& engine, float volume = 1.0f);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void SetCueSheet(std::string name) { cueSheet_ = std::move(name); }
    const std::string& CueSheetName() const { return cueSheet_; }
    void SetCue(std::string name) { cue_ = std::move(name); }
    void SetCue(int number) { cue_ = number; }
    // The cue's name, or its number as text when it was chosen by number.
    std::string CueName() const;

    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Starts the chosen cue from its beginning (a playing one starts over). Throws
    // std::runtime_error when the cue sheet is not loaded or has no such cue.
    void Play();
    void Play(std::string cueName);
    void Play(int cueNumber);
    void Stop();
    void Pause(bool pause);
    bool IsPaused() const { return paused_; }

    AudioPlayerStatus Status() const;
    // Milliseconds of the cue the listener has heard since it started (paused time not
    // counted), from the mixer's count of frames the device has played, carried on between
    // device callbacks by the device's clock as fitted to them.
    double Time() const;

private:
    void Send();
    void ReleaseRetired(std::uint32_t applied);

    AudioEngine& engine_;
    int voice_;
    std::string cueSheet_;
    std::variant<std::string, int> cue_;
    float volume_;
    bool paused_ = false;
    bool playing_ = false;
    std::uint32_t generation_;
    AudioClipPtr clip_;
    bool loop_ = false;
    // Clips the mixer may still be reading, each with the generation that replaced it.
    std::vector<std::pair<std::uint32_t, AudioClipPtr>> retired_;
};

}  // namespace Platform
