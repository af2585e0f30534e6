/*
 * Plays a video file on the Image of its object. Play opens a decoder and, if wanted, a sound;
 * LateUpdate then waits for the first item, starts the clock and, each frame, advances time_ and
 * takes what is due from the decoder's queue. Pictures go into one streaming texture, while end
 * and failure items close the playback. Listeners are called in the middle of this and may stop or
 * restart the player, so the code checks decoder_ and state_ again after calling them.
 */
#include "Platform/Video/VideoPlayer.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>

#include "Foundation/Log/Log.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Texture.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Services/ResourceFolder.h"
#include "Platform/Video/VideoDecoder.h"
#include "Platform/Video/VideoSound.h"

namespace Platform {

namespace {
// How long a player that waits for its pictures waits before it shows what it has.
constexpr std::chrono::milliseconds kFrameWait(5000);
}  // namespace

VideoOutput VideoOutput::Of(Engine& engine, AudioEngine* audio) {
    return {engine.Device().Renderer(), &engine.Templates().Folder(), audio};
}

void VideoPlayer::DescribeFields(FieldTable<VideoPlayer>& t) {
    t.Field("path", &VideoPlayer::path);
    t.Field("loop", &VideoPlayer::loop);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Field("audioEnabled", &VideoPlayer::audioEnabled);
    t.Field("volume", &VideoPlayer::volume);
    t.Field("timeReference", &VideoPlayer::timeReference,
            EnumDecoder<VideoTimeReference>(
                {{"FrameTime", VideoTimeReference::FrameTime}, {"Freerun", VideoTimeReference::Freerun}}));
    t.Field("waitForFrames", &VideoPlayer::waitForFrames);
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    Release();
}

void VideoPlayer::SetLooping(bool value) {
    loop = value;
    if (decoder_) decoder_->SetLoop(value);
}

void VideoPlayer::SetVolume(float value) {
    // Negative values become 0; there is no upper limit here.
    volume = value < 0.0f ? 0.0f : value;
    if (sound_) sound_->SetVolume(volume);
}

// One instance shared by all players; Play copies it into a player that has neither a renderer nor
// resources.
VideoOutput& VideoPlayer::DefaultOutput() {
    static VideoOutput output;
    return output;
}

void VideoPlayer::Play() {
    // Play during preparation withdraws an earlier Pause, which was only noted in startPaused_.
    if (state_ == VideoState::Preparing) startPaused_ = false;
    if (state_ == VideoState::Playing || state_ == VideoState::Preparing) return;
    if (state_ == VideoState::Paused) {
        state_ = VideoState::Playing;
        // Makes Advance set the free-running clock's origin anew, so the time spent paused is not
        // counted as playback.
        clockPending_ = true;
        if (sound_) sound_->Pause(false);
        return;
    }
    Release();
    time_ = 0.0;
    state_ = VideoState::Preparing;
    if (output_.renderer == nullptr && output_.resources == nullptr) output_ = DefaultOutput();
    if (output_.renderer == nullptr || output_.resources == nullptr) {
        // Errors found in Play are kept for the next LateUpdate, so ended listeners are not called
        // from inside Play. The state stays Preparing with no decoder meanwhile.
        pendingError_ = path + ": the video player has no output (VideoPlayer::SetOutput)";
        return;
    }
    if (path.empty()) {
        pendingError_ = "the video player has no path to play";
        return;
    }
    std::optional<std::filesystem::path> file;
    try {
        file = output_.resources->Find(path);
    } catch (const std::invalid_argument& error) {
        pendingError_ = path + ": " + error.what();
        return;
    }
    if (!file || !std::filesystem::is_regular_file(*file)) {
        pendingError_ = output_.resources->NotFound(path).what();
        return;
    }
    decoder_ = std::make_unique<VideoDecoder>(*file, loop);
    if (output_.audio != nullptr && audioEnabled) {
        sound_ = std::make_unique<VideoSound>(*output_.audio, *file, volume);
    }
}

void VideoPlayer::Pause() {
    // Paused before its first picture: it starts with that picture up, paused.
    if (state_ == VideoState::Preparing) startPaused_ = true;
    if (state_ != VideoState::Playing) return;
    state_ = VideoState::Paused;
    if (sound_) sound_->Pause(true);
}

void VideoPlayer::Stop() {
    Release();
    state_ = VideoState::Stopped;
    time_ = 0.0;
    if (Image* image = Owner().GetComponent<Image>()) image->SetCodeTexture(nullptr);
    texture_.reset();
}

void VideoPlayer::Start() {
    if (playOnAwake && !path.empty()) Play();
}

void VideoPlayer::OnDisable() {
    if (state_ != VideoState::Stopped) Stop();
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::LateUpdate() {
    if (state_ == VideoState::Preparing) {
        // Must come before decoder_ is used, which is null when Play failed. The message is moved
        // out first because Fail calls Release, which clears pendingError_ while Fail still needs
        // the text.
        if (!pendingError_.empty()) {
            Fail(std::exchange(pendingError_, {}));
            return;
        }
        // This only looks at the item; it stays queued for TakeDueFrames.
        const VideoFrame* first = decoder_->Frames().Front(waitForFrames ? kFrameWait : std::chrono::milliseconds(0));
        if (first == nullptr) return;
        // Sound and picture start together, so playback holds until the sound is ready: by
        // blocking with waitForFrames, otherwise by trying again next frame.
        if (sound_ && !sound_->Ready()) {
            if (!waitForFrames) return;
            sound_->WaitReady();
        }
        if (first->kind == VideoFrame::Kind::Failure) {
            // A failure item keeps the default time 0, and time_ is 0 too, so it is due at once
            // and ends in Fail.
            TakeDueFrames();
            return;
        }
        if (sound_ && !sound_->Problem().empty()) {
            Foundation::Log::Warning("{}: {}; the video plays without sound", Owner().Path(), sound_->Problem());
        }
        state_ = VideoState::Playing;
        time_ = 0.0;
        clockPending_ = true;
        if (sound_) sound_->Start();
        VideoDecoder* decoder = decoder_.get();
        started_.OnNext();
        if (decoder_.get() != decoder || state_ != VideoState::Playing) return;
        if (std::exchange(startPaused_, false)) {
            // Puts up the picture due at time 0 before pausing, since a paused player takes no
            // frames. If this ended the playback, Pause has no effect.
            TakeDueFrames();
            Pause();
            return;
        }
    }
    if (state_ != VideoState::Playing) return;
    Advance();
    TakeDueFrames();
}

void VideoPlayer::Advance() {
    const FrameLoop* loop = FrameLoop::Running();
    if (loop == nullptr) return;
    if (clockPending_) {
        // Playback time stands still on the frame it starts or resumes in.
        clockPending_ = false;
        // Chosen so that Now() - freerunStart_ equals time_: resuming at clock 100 with time_ 12
        // gives 88, and at clock 103 the time is 15.
        freerunStart_ = loop->Clock().Now() - time_;
        return;
    }
    if (timeReference == VideoTimeReference::Freerun) {
        time_ = loop->Clock().Now() - freerunStart_;
    } else {
        time_ += loop->Time().DeltaTime();
    }
}

// Pops every item due by time_ but shows only the latest picture, so a slow frame skips pictures
// instead of falling behind. At time_ 0.10 with pictures at 0.04, 0.08 and 0.12, the first is
// recycled, the second shown and the third left queued.
void VideoPlayer::TakeDueFrames() {
    VideoDecoder* decoder = decoder_.get();
    FrameQueue& queue = decoder->Frames();
    std::optional<VideoFrame> latest;
    // False when showing failed and the decoder is gone.
    auto showLatest = [&] {
        if (latest) Show(*latest);
        latest.reset();
        return decoder_.get() == decoder;
    };
    while (true) {
        // Once the decoder has finished nothing more will come, and waiting on an empty queue
        // would stall the frame for the whole of kFrameWait.
        bool wait = waitForFrames && !decoder->Finished();
        const VideoFrame* front = queue.Front(wait ? kFrameWait : std::chrono::milliseconds(0));
        if (front == nullptr || front->time > time_) break;
        VideoFrame item = queue.Pop();
        if (item.kind == VideoFrame::Kind::Picture) {
            if (latest) queue.GiveBack(std::move(latest->rgba));
            latest = std::move(item);
            continue;
        }
        // The pending picture must go up before the end is handled: Finish releases the decoder
        // and leaves the texture as it is.
        if (!showLatest()) return;
        if (item.kind == VideoFrame::Kind::Failure) {
            Fail(item.error);
            return;
        }
        if (!item.looped) {
            Finish();
            return;
        }
        // The sound starts over at the loop point, but time_ is not reset because the decoder's
        // times count on across passes.
        if (sound_) sound_->Start();
        loopPoint_.OnNext();
        // A listener may have stopped or restarted the player.
        if (decoder_.get() != decoder || state_ != VideoState::Playing) return;
    }
    showLatest();
}

void VideoPlayer::Show(VideoFrame& frame) {
    // The texture is reused until the picture size changes.
    if (!texture_ || texture_->Width() != frame.width || texture_->Height() != frame.height) {
        texture_.reset();
        SDL_Texture* handle = SDL_CreateTexture(output_.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                                frame.width, frame.height);
        if (handle == nullptr) {
            Fail(fmt::format("{}: cannot make a {} x {} texture for the video: {}", path, frame.width, frame.height,
                             SDL_GetError()));
            return;
        }
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        texture_ = Texture::Adopt(handle, frame.width, frame.height);
    }
    SDL_UpdateTexture(texture_->Handle(), nullptr, frame.rgba.data(), frame.width * 4);
    // The pixels have been uploaded, so the decoding thread can fill this buffer again instead of
    // allocating one.
    if (decoder_) decoder_->Frames().GiveBack(std::move(frame.rgba));
    if (Image* image = Target()) {
        image->SetCodeTexture(texture_);
        // New pixels in the same texture: the canvas must paint again.
        UIVersion::BumpPaint();
    }
}

Image* VideoPlayer::Target() {
    Image* image = Owner().GetComponent<Image>();
    if (image == nullptr && !warnedNoImage_) {
        // Warned once per player, as this runs for each picture shown.
        warnedNoImage_ = true;
        Foundation::Log::Warning("{}: the VideoPlayer has no Image on its object to show the video on; add an Image",
                                 Owner().Path());
    }
    return image;
}

void VideoPlayer::Fail(const std::string& error) {
    Foundation::Log::Error("{}: video: {}", Owner().Path(), error);
    Release();
    state_ = VideoState::Ended;
    if (Image* image = Owner().GetComponent<Image>()) image->SetCodeTexture(nullptr);
    texture_.reset();
    // Comes last, when everything is released and the state is Ended, so a listener can call Play
    // again at once.
    ended_.OnNext(VideoEnd{true, error});
}

void VideoPlayer::Finish() {
    // The last picture stays up, as at the end of a film.
    Release();
    state_ = VideoState::Ended;
    ended_.OnNext(VideoEnd{});
}

// Destroying the decoder closes its queue and joins its thread. state_, time_ and the texture are
// left to the callers, which differ in what they keep.
void VideoPlayer::Release() {
    sound_.reset();
    decoder_.reset();
    pendingError_.clear();
    clockPending_ = false;
    startPaused_ = false;
}

void RegisterVideoTypes(TypeRegistry& registry) {
    registry.Register<VideoPlayer>();
}

}  // namespace Platform
