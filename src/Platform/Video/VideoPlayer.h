#pragma once

// The engine's video player.
//
// Implements: a component that plays a video file from the resources folder (any container
// and codec the system's FFmpeg libraries decode) into a texture shown by the Image on the same
// object; Play, Pause, Stop, loop; decoding on a thread of its own into a small bounded queue,
// and the picture shown each frame chosen by the playback clock: the frame time of the loop
// running it (a stall moves it by GameTime::MaximumDeltaTime at most) or, free-running, the
// engine's clock; its sound decoded whole when it starts and
// played through our mixer as one voice, in step with the picture's start, pause and loops.
// Started, loop point and end events; a missing or damaged file, or a path that leaves the
// resources folder, is an error in the log naming the file and an end event, never a crash.
// Not yet: seeking, playback speed, streaming of long sound tracks (the whole track is held in
// memory), more than one sound track (the first is played), the picture following the sound
// device's clock rather than the frame clock (over a long clip the two may drift apart by a
// frame or two), hardware decoding, and updating the picture without the UI canvases
// rebuilding (a new picture bumps UIVersion, as any changed graphic does).

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Scene/Component.h"

struct SDL_Renderer;

namespace Platform {

class AudioEngine;
class AudioPlayer;
class Engine;
class Image;
class ResourceFolder;
class Texture;
class TypeRegistry;
class VideoDecoder;
class VideoSound;
struct VideoFrame;

// What a player shows on, where it finds its files and what it plays its sound through.
// A player without a renderer or a resources folder cannot start (an error in the log).
struct VideoOutput {
    SDL_Renderer* renderer = nullptr;
    const ResourceFolder* resources = nullptr;
    AudioEngine* audio = nullptr;  // none: silent

    static VideoOutput Of(Engine& engine, AudioEngine* audio = nullptr);
};

enum class VideoTimeReference { FrameTime = 0, Freerun = 1 };
enum class VideoState { Stopped, Preparing, Playing, Paused, Ended };

// How a playback ended: the clip's end, or an error (already in the log).
struct VideoEnd {
    bool failed = false;
    std::string error;
};

class VideoPlayer : public Reflected<VideoPlayer, Component> {
public:
    static constexpr std::string_view TypeName = "VideoPlayer";
    static void DescribeFields(FieldTable<VideoPlayer>& table);

    VideoPlayer();
    ~VideoPlayer() override;

    void SetOutput(const VideoOutput& output) { output_ = output; }
    // What a player given no output of its own plays on (a player inside a screen's template);
    // the application sets it once its renderer and sound exist and clears it when it ends.
    static void SetDefaultOutput(const VideoOutput& output) { DefaultOutput() = output; }

    // Resource path of the file with its extension ("TutorialVideo/Basics.mp4").
    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }
    bool IsLooping() const { return loop; }
    void SetLooping(bool value);
    void SetAudioEnabled(bool value) { audioEnabled = value; }
    void SetVolume(float value);
    void SetTimeReference(VideoTimeReference value) { timeReference = value; }

    // Starts from the beginning, or goes on after Pause. The clock starts with the first
    // picture (Started), at the latest frame after this call.
    void Play();
    void Pause();
    // Back to the start; the Image shows its own picture again.
    void Stop();

    VideoState State() const { return state_; }
    bool IsPlaying() const { return state_ == VideoState::Playing; }
    // Seconds of the clip played since it started, loops counted.
    double Time() const { return time_; }
    // The picture shown, null before the first.
    const std::shared_ptr<Texture>& FrameTexture() const { return texture_; }

    Foundation::IObservable<Foundation::Unit>& Started() { return started_; }
    Foundation::IObservable<Foundation::Unit>& LoopPointReached() { return loopPoint_; }
    Foundation::IObservable<VideoEnd>& Ended() { return ended_; }

    std::string path;
    bool loop = false;
    bool playOnAwake = false;
    bool audioEnabled = true;
    float volume = 1.0f;
    VideoTimeReference timeReference = VideoTimeReference::FrameTime;
    // Waits for the picture due when decoding lags, so that the frame shown is always the one
    // the clock asks for (recordings, tests); off, a slow decoder shows late pictures instead.
    bool waitForFrames = false;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static VideoOutput& DefaultOutput();
    void Advance();
    void TakeDueFrames();
    void Show(VideoFrame& frame);
    void Fail(const std::string& error);
    void Finish();
    void Release();
    Image* Target();

    VideoOutput output_;
    VideoState state_ = VideoState::Stopped;
    double time_ = 0.0;
    double freerunStart_ = 0.0;  // the engine clock's time at playback time 0
    bool clockPending_ = false;
    bool startPaused_ = false;  // Pause came before the first picture  // the clock (re)starts at the next frame: after
                                // Play or a resume
    std::string pendingError_;  // found by Play, told at the next frame like decoding's errors
    bool warnedNoImage_ = false;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<VideoSound> sound_;
    std::shared_ptr<Texture> texture_;
    Foundation::EventStream<Foundation::Unit> started_;
    Foundation::EventStream<Foundation::Unit> loopPoint_;
    Foundation::EventStream<VideoEnd> ended_;
};

// Makes the video player known to templates.
void RegisterVideoTypes(TypeRegistry& registry);

}  // namespace Platform
