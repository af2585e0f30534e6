#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

class AudioEngine;
class AudioPlayer;

// Decodes the first sound track of a video file to the mixer's format (stereo float at the
// device rate, through libswresample), whole, on a thread of its own. It is played as one
// voice of our mixer: through a cue sheet of its own holding one cue, so the mixer's rules for
// clips a callback may still read apply unchanged.
// Null for a file without sound, or when `cancel` was set. Throws std::runtime_error naming the file.
AudioClipPtr DecodeVideoSound(const std::filesystem::path& file, int deviceRate, const std::atomic<bool>& cancel);

// A video's sound: decoding, then playing on the main thread.
class VideoSound {
public:
    VideoSound(AudioEngine& engine, std::filesystem::path file, float volume);
    ~VideoSound();
    VideoSound(const VideoSound&) = delete;
    VideoSound& operator=(const VideoSound&) = delete;

    // Whether decoding is over (a file without sound, or one whose sound fails, stays silent).
    bool Ready() const { return done_.load(std::memory_order_acquire); }
    void WaitReady();
    // Why the sound stays silent, empty when it plays or there is none; once Ready.
    std::string Problem() const;
    bool HasSound() const;

    // From the start.
    void Start();
    void Pause(bool pause);
    void Stop();
    void SetVolume(float volume);

private:
    void Decode();
    bool MakePlayer();

    AudioEngine& engine_;
    std::filesystem::path file_;
    float volume_;
    std::string sheetName_;
    std::unique_ptr<AudioPlayer> player_;
    bool sheetAdded_ = false;
    bool failedToStart_ = false;
    mutable std::mutex mutex_;
    AudioClipPtr clip_;
    std::string problem_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;  // last
};

}  // namespace Platform
