#include "Platform/Video/VideoDecoder.h"

#include "Platform/Video/FfmpegLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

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
struct ScalerFree {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// Stops the decoding loop without queueing anything (the player let go of the queue).
struct Closed {};

// The larger of what a picture may show: anything beyond is a damaged or hostile header.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 4096LL * 4096LL;

}  // namespace

VideoDecoder::VideoDecoder(std::filesystem::path file, bool loop, std::size_t capacity)
    : file_(std::move(file)), queue_(capacity), loop_(loop), thread_([this] {
          RouteFfmpegLog();
          Run();
      }) {}

VideoDecoder::~VideoDecoder() {
    queue_.Close();
    thread_.join();
}

void VideoDecoder::Run() {
    try {
        Decode();
    } catch (const Closed&) {
    } catch (const std::exception& error) {
        VideoFrame failure;
        failure.kind = VideoFrame::Kind::Failure;
        failure.error = error.what();
        queue_.Push(std::move(failure));
    }
    finished_.store(true, std::memory_order_release);
}

void VideoDecoder::Decode() {
    const std::string name = file_.string();
    auto fail = [&](const std::string& what) { throw std::runtime_error(fmt::format("{}: {}", name, what)); };

    AVFormatContext* opened = nullptr;
    if (int code = avformat_open_input(&opened, name.c_str(), nullptr, nullptr); code < 0) {
        fail("cannot open the video: " + AvError(code));
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    if (int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
        fail("cannot read the video's streams: " + AvError(code));
    }
    const AVCodec* codec = nullptr;
    int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0 || codec == nullptr) fail("no picture stream that can be decoded");
    AVStream* stream = format->streams[streamIndex];
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (static_cast<int>(i) != streamIndex) format->streams[i]->discard = AVDISCARD_ALL;
    }

    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder) fail("out of memory");
    if (avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        fail("cannot open the picture decoder");
    }

    const double timeBase = av_q2d(stream->time_base);
    const std::int64_t startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // A header's rate only sets how long the last picture stays; a wild one must not hold it for hours.
    const double framePeriod =
        rate.num > 0 && rate.den > 0 ? std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 1000.0, 1.0) : 1.0 / 30.0;

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    if (!packet || !frame) fail("out of memory");
    std::unique_ptr<SwsContext, ScalerFree> scaler;

    double offset = 0.0;     // playback time at which this pass over the file began
    double passEnd = 0.0;    // end of the latest picture of this pass, from the pass's start
    double lastTime = -1.0;  // keeps times growing when a file's timestamps do not
    int passPictures = 0;    // pictures of this pass

    auto emit = [&](const AVFrame& picture) {
        const int width = picture.width;
        const int height = picture.height;
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
            static_cast<long long>(width) * height > kMaxPixels) {
            fail(fmt::format("a picture of {} x {} pixels is out of bounds", width, height));
        }
        scaler.reset(sws_getCachedContext(scaler.release(), width, height, static_cast<AVPixelFormat>(picture.format),
                                          width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) fail("cannot convert the pictures to RGBA");
        // HD films say BT.709 and some say full range; swscale assumes BT.601, limited range.
        // (An RGB picture has no such details, and swscale refuses them harmlessly.)
        const int matrix = picture.colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
        const int fullRange = picture.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
        sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(matrix), fullRange,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        std::int64_t pts = picture.best_effort_timestamp;
        double local = pts == AV_NOPTS_VALUE ? passEnd : static_cast<double>(pts - startPts) * timeBase;
        local = std::max(local, 0.0);
        VideoFrame out;
        out.time = std::max(offset + local, lastTime);
        lastTime = out.time;
        passEnd = std::max(passEnd, out.time - offset + framePeriod);
        out.width = width;
        out.height = height;
        out.rgba = queue_.TakeSpareBuffer();
        out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler.get(), picture.data, picture.linesize, 0, height, planes, strides);
        ++passPictures;
        if (!queue_.Push(std::move(out))) throw Closed{};
    };
    auto drain = [&] {
        while (true) {
            int code = avcodec_receive_frame(decoder.get(), frame.get());
            // A damaged picture is skipped; the decoder takes the next packet.
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF || code == AVERROR_INVALIDDATA) return;
            if (code < 0) fail("cannot decode a picture: " + AvError(code));
            emit(*frame);
            av_frame_unref(frame.get());
        }
    };

    while (true) {
        if (queue_.Closed()) throw Closed{};
        int code = av_read_frame(format.get(), packet.get());
        if (code == AVERROR_EOF) {
            avcodec_send_packet(decoder.get(), nullptr);
            drain();
            // Also after going back to the start: a pass without pictures would loop on the spot.
            if (passPictures == 0) fail("the video has no pictures");
            VideoFrame end;
            end.kind = VideoFrame::Kind::End;
            end.time = offset + passEnd;
            const bool looped = loop_.load(std::memory_order_relaxed);
            end.looped = looped;
            if (!queue_.Push(std::move(end))) throw Closed{};
            if (!looped) return;
            if (av_seek_frame(format.get(), streamIndex, startPts, AVSEEK_FLAG_BACKWARD) < 0) {
                fail("cannot go back to the video's start to loop");
            }
            avcodec_flush_buffers(decoder.get());
            offset += passEnd;
            lastTime = offset;
            passEnd = 0.0;
            passPictures = 0;
            continue;
        }
        if (code < 0) fail("cannot read the video: " + AvError(code));
        if (packet->stream_index == streamIndex) {
            code = avcodec_send_packet(decoder.get(), packet.get());
            // A damaged packet loses its pictures; the ones after it may still decode.
            if (code < 0 && code != AVERROR_INVALIDDATA) {
                av_packet_unref(packet.get());
                fail("cannot decode a picture: " + AvError(code));
            }
        }
        av_packet_unref(packet.get());
        drain();
    }
}

}  // namespace Platform
