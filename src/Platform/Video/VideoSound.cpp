/*
 * Turns a video's sound track into one stereo clip on a worker thread, then plays it from the main
 * thread as a single mixer voice. The constructor starts the decoding, and the worker hands over
 * the clip or an error text under a mutex before it raises the done flag. Start does nothing until
 * that flag is up and the clip holds frames; the first Start that gets through registers the clip
 * as a cue sheet and takes a voice, which later Starts reuse. Pausing or stopping before there is
 * a voice has no effect, while a volume set early is kept for when the voice is made.
 */
#include "Platform/Video/VideoSound.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Video/FfmpegLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Platform {

namespace {

// FFmpeg's free functions take the address of a pointer and null it. Here that is the deleter's
// own copy, which is enough because unique_ptr forgets its pointer by itself.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFree {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

// A sound track longer than this is refused rather than held in memory (about 330 MB).
constexpr std::int64_t kMaxSeconds = std::int64_t{15} * 60;

}  // namespace

// Works as a chain: the demuxer gives packets, the decoder turns them into frames, and the
// resampler appends them to the clip. Every handle is owned by a unique_ptr, so a throw from fail
// at any step frees what was opened before it.
AudioClipPtr DecodeVideoSound(const std::filesystem::path& file, int deviceRate, const std::atomic<bool>& cancel) {
    RouteFfmpegLog();
    const std::string name = file.string();
    auto fail = [&](const std::string& what) { throw std::runtime_error(fmt::format("{}: {}", name, what)); };
    // A failed open frees the context itself and leaves this null, so ownership is taken only
    // after success.
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, name.c_str(), nullptr, nullptr) < 0) fail("cannot open the video");
    std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) fail("cannot read the video's streams");
    const AVCodec* codec = nullptr;
    int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    // A video without sound is a normal case and gives null. A track that exists but has no
    // decoder comes back as a different negative code and is an error on the next line.
    if (streamIndex == AVERROR_STREAM_NOT_FOUND) return nullptr;
    if (streamIndex < 0 || codec == nullptr) fail("its sound track cannot be decoded");
    // Lets the demuxer drop the picture's packets early; the index check in the read loop still
    // skips any that get through.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (static_cast<int>(i) != streamIndex) format->streams[i]->discard = AVDISCARD_ALL;
    }
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), format->streams[streamIndex]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        fail("cannot open the sound decoder");
    }
    if (decoder->sample_rate <= 0 || decoder->ch_layout.nb_channels <= 0) fail("its sound track has no format");

    // Packed float output puts left and right in one plane, so convert needs only one output
    // pointer.
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* made = nullptr;
    if (swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLT, deviceRate, &decoder->ch_layout, decoder->sample_fmt,
                            decoder->sample_rate, 0, nullptr) < 0) {
        fail("cannot convert its sound");
    }
    std::unique_ptr<SwrContext, ResamplerFree> resampler(made);
    if (swr_init(resampler.get()) < 0) fail("cannot convert its sound");

    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = deviceRate;
    // Counts floats, not frames: at 48000 Hz it is 900 * 48000 * 2 = 86,400,000. kMaxSeconds is 64
    // bits wide, so the product is not computed in int.
    const std::size_t maxSamples = static_cast<std::size_t>(kMaxSeconds * deviceRate * 2);
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    if (!packet || !frame) fail("out of memory");

    // Converts `frames` input frames (none: what the resampler still holds) onto the clip.
    auto convert = [&](const std::uint8_t** input, int frames) {
        // An upper bound that includes samples still held from earlier calls. The clip grows by
        // that much and is cut back to what was really written: with room 1100 and got 1024 it
        // grows by 2200 floats and keeps 2048.
        int room = swr_get_out_samples(resampler.get(), frames);
        if (room < 0) fail("cannot convert its sound");
        std::size_t at = clip->samples.size();
        clip->samples.resize(at + static_cast<std::size_t>(room) * 2);
        auto* out = reinterpret_cast<std::uint8_t*>(clip->samples.data() + at);
        int got = swr_convert(resampler.get(), &out, room, input, frames);
        if (got < 0) fail("cannot convert its sound");
        clip->samples.resize(at + static_cast<std::size_t>(got) * 2);
        // Tested after each block, so the clip passes the limit by one block at most before it is
        // refused.
        if (clip->samples.size() > maxSamples) fail("its sound track is longer than 15 minutes");
    };
    // Takes frames until the decoder wants more input, has ended or reports an error; each of
    // these is a non-zero code.
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    while (true) {
        // Looked at once per packet, so a cancel set while the file is being opened takes effect
        // when this loop begins.
        if (cancel.load(std::memory_order_relaxed)) return nullptr;
        int code = av_read_frame(format.get(), packet.get());
        if (code == AVERROR_EOF) break;
        if (code < 0) fail("cannot read its sound");
        if (packet->stream_index == streamIndex) {
            // A damaged packet is a moment of silence, not the end of the sound.
            avcodec_send_packet(decoder.get(), packet.get());
        }
        av_packet_unref(packet.get());
        // Emptying the decoder after each packet matters: with frames left waiting it could refuse
        // the next packet.
        drain();
    }
    // The null packet tells the decoder that the input is over, so it gives up the frames it held
    // back. Only after those are converted can the resampler be flushed; the other way round the
    // end of the sound would be lost.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    convert(nullptr, 0);
    return clip;
}

// The thread uses the other members at once, so it must stay the last one declared and therefore
// the last one built. The engine is held by reference and has to outlive this object.
VideoSound::VideoSound(AudioEngine& engine, std::filesystem::path file, float volume)
    : engine_(engine), file_(std::move(file)), volume_(volume), thread_([this] { Decode(); }) {}

// The worker is joined first because it uses the members and the engine. The player then goes
// before the cue sheet it plays from.
VideoSound::~VideoSound() {
    cancel_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
    player_.reset();
    if (sheetAdded_) engine_.RemoveCueSheet(sheetName_);
}

void VideoSound::Decode() {
    AudioClipPtr clip;
    std::string problem;
    // An exception leaving a thread's function would end the program, so the error is kept as text
    // for Problem.
    try {
        clip = DecodeVideoSound(file_, engine_.SampleRate(), cancel_);
    } catch (const std::exception& error) {
        problem = error.what();
    }
    {
        std::lock_guard lock(mutex_);
        clip_ = std::move(clip);
        problem_ = std::move(problem);
    }
    // Set last, with release order: whoever sees Ready return true also sees the finished clip and
    // problem.
    done_.store(true, std::memory_order_release);
}

// After the join the thread is no longer joinable, so a second call and the destructor's own join
// are skipped.
void VideoSound::WaitReady() {
    if (thread_.joinable()) thread_.join();
}

std::string VideoSound::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

// False while decoding still runs, and also for a track that decoded to no frames at all.
bool VideoSound::HasSound() const {
    std::lock_guard lock(mutex_);
    return clip_ != nullptr && clip_->Frames() > 0;
}

void VideoSound::Start() {
    // After one failure to get a voice this object stays silent, so the warning is logged once and
    // not at every loop.
    if (!Ready() || !HasSound() || failedToStart_) return;
    if (!player_ && !MakePlayer()) return;
    player_->Play();
}

bool VideoSound::MakePlayer() {
    AudioClipPtr clip;
    {
        // Only the shared pointer is copied under the lock; the engine is called without holding
        // it.
        std::lock_guard lock(mutex_);
        clip = clip_;
    }
    try {
        // One sheet per playing video, named after this object so that two never share one.
        sheetName_ = fmt::format("Video:{}", static_cast<const void*>(this));
        engine_.AddCueSheet(sheetName_, {Cue{"Sound", 0, false, clip}});
        // Noted right after the sheet is added, so the destructor removes it even when
        // CreatePlayer throws.
        sheetAdded_ = true;
        player_ = engine_.CreatePlayer(volume_);
        player_->SetCueSheet(sheetName_);
        player_->SetCue(0);
        return true;
    } catch (const std::exception& error) {
        // Every voice taken: the picture goes on without its sound.
        failedToStart_ = true;
        player_.reset();
        Foundation::Log::Warning("{}: the video's sound cannot start: {}", file_.string(), error.what());
        return false;
    }
}

void VideoSound::Pause(bool pause) {
    if (player_) player_->Pause(pause);
}

void VideoSound::Stop() {
    if (player_) player_->Stop();
}

void VideoSound::SetVolume(float volume) {
    // Kept even without a player, because MakePlayer creates the voice with this value.
    volume_ = volume;
    if (player_) player_->SetVolume(volume);
}

}  // namespace Platform
