/*
 * Writes small Matroska clips of solid-colour pictures, one picture per entry in the settings'
 * colours, with an optional constant-level stereo track. The pictures are PNG for exact RGB, or
 * MPEG-4 in YUV. The container and encoders are set up first, then the header is written, then
 * each picture and its share of sound is encoded and drained into the file, and finally the
 * encoders are flushed and the trailer closes the clip. FFmpeg calls that go through Check turn a
 * failure into an exception, and owning pointers release what was made so far.
 */
#include "TestClip.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace Platform::Testing {

namespace {

// FFmpeg reports failure as a negative code; zero and positive results pass. The exception carries
// the step's name, not the code.
void Check(int code, const char* what) {
    if (code < 0) throw std::runtime_error(std::string("test clip: ") + what);
}

// The FFmpeg free functions take the address of a pointer and null it. Here that is the deleter's
// own parameter, so the unique_ptr is not touched.
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFree>;

// Limited range; BT.601 is what a decoder assumes of a file that does not say.
void FillYuv(AVFrame& frame, Rgb c, bool bt709) {
    // Adding 0.5 before the cast rounds to the nearest value: white gives a luma of 235.045,
    // stored as 235.
    auto clamp = [](double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); };
    const double r = c.r, g = c.g, b = c.b;
    // The two matrices differ visibly: pure red has a luma of 63 in BT.709 and 82 in BT.601, so
    // the choice must agree with how the stream is tagged.
    const std::uint8_t y =
        bt709 ? clamp(16 + 0.183 * r + 0.614 * g + 0.062 * b) : clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b);
    // The chroma weights cancel out for greys, which therefore land on 128 in both planes.
    const std::uint8_t u =
        bt709 ? clamp(128 - 0.101 * r - 0.339 * g + 0.439 * b) : clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b);
    const std::uint8_t v =
        bt709 ? clamp(128 + 0.439 * r - 0.399 * g - 0.040 * b) : clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    // Filled row by row because linesize may be larger than the width; the padding is left alone.
    for (int row = 0; row < frame.height; ++row) {
        std::fill_n(frame.data[0] + static_cast<std::ptrdiff_t>(row) * frame.linesize[0], frame.width, y);
    }
    // In 4:2:0 each chroma plane has half the width and half the height of the picture.
    for (int row = 0; row < frame.height / 2; ++row) {
        std::fill_n(frame.data[1] + static_cast<std::ptrdiff_t>(row) * frame.linesize[1], frame.width / 2, u);
        std::fill_n(frame.data[2] + static_cast<std::ptrdiff_t>(row) * frame.linesize[2], frame.width / 2, v);
    }
}

// Moves finished packets from an encoder to the file until it has none to give, which is normal
// when it wants more input or has been flushed. The one packet can be reused because the
// interleaved write takes over its contents and leaves it blank.
void Drain(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVPacket* packet) {
    while (avcodec_receive_packet(codec, packet) == 0) {
        // Encoders count in their own time base, and the container may have chosen another one for
        // the stream. With milliseconds in the file, picture 3 at 25 per second goes from 3 to
        // 120.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        Check(av_interleaved_write_frame(format, packet), "write a packet");
    }
}

}  // namespace

void WriteTestClip(const std::filesystem::path& file, const TestClipSettings& clip) {
    std::filesystem::create_directories(file.parent_path());
    const std::string name = file.string();
    AVFormatContext* format = nullptr;
    // The format is named outright, so the file's extension does not decide it.
    Check(avformat_alloc_output_context2(&format, nullptr, "matroska", name.c_str()), "make the container");
    // Freeing the context does not close the file, so that is done first. pb is still null if an
    // exception comes before the file is opened.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owner(format, [](AVFormatContext* f) {
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    });

    const bool png = clip.codec == TestClipSettings::Codec::Png;
    const AVPixelFormat pixels = png ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_YUV420P;
    const AVCodec* pictureCodec = avcodec_find_encoder(png ? AV_CODEC_ID_PNG : AV_CODEC_ID_MPEG4);
    if (!pictureCodec) throw std::runtime_error("test clip: no picture encoder");
    AVStream* pictureStream = avformat_new_stream(format, nullptr);
    Codec picture(avcodec_alloc_context3(pictureCodec));
    picture->width = clip.width;
    picture->height = clip.height;
    picture->pix_fmt = pixels;
    if (!png) {
        // Fine quantising: solid fields come out within a step or two of their colour.
        picture->flags |= AV_CODEC_FLAG_QSCALE;
        // Quality is given in lambda units, so the quantiser of 2 has to be scaled.
        picture->global_quality = FF_QP2LAMBDA * 2;
        // Without bt709 the tags stay unset, and a decoder's BT.601 assumption then matches what
        // FillYuv writes.
        if (clip.bt709) {
            picture->colorspace = AVCOL_SPC_BT709;
            picture->color_primaries = AVCOL_PRI_BT709;
            picture->color_trc = AVCOL_TRC_BT709;
            picture->color_range = AVCOL_RANGE_MPEG;
        }
    }
    // One tick per picture, which lets the loop below use the picture's index as its timestamp.
    picture->time_base = {1, clip.framesPerSecond};
    picture->framerate = {clip.framesPerSecond, 1};
    // Has to be set before the encoder is opened, since that is when it decides where its headers
    // go.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) picture->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(picture.get(), pictureCodec, nullptr), "open the PNG encoder");
    // Copied after opening, so that header data the encoder produced is included.
    Check(avcodec_parameters_from_context(pictureStream->codecpar, picture.get()), "describe the pictures");
    // Only a wish: writing the header may replace it, which is why Drain rescales.
    pictureStream->time_base = picture->time_base;
    pictureStream->avg_frame_rate = picture->framerate;

    // Stays null for a silent clip; each later use is behind clip.sound.
    Codec sound;
    AVStream* soundStream = nullptr;
    if (clip.sound) {
        const AVCodec* soundCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        soundStream = avformat_new_stream(format, nullptr);
        sound.reset(avcodec_alloc_context3(soundCodec));
        sound->sample_fmt = AV_SAMPLE_FMT_S16;
        sound->sample_rate = clip.soundRate;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        Check(av_channel_layout_copy(&sound->ch_layout, &stereo), "sound layout");
        // One tick per sample, so sound timestamps are sample counts.
        sound->time_base = {1, clip.soundRate};
        Check(avcodec_open2(sound.get(), soundCodec, nullptr), "open the sound encoder");
        Check(avcodec_parameters_from_context(soundStream->codecpar, sound.get()), "describe the sound");
        soundStream->time_base = sound->time_base;
    }

    Check(avio_open(&format->pb, name.c_str(), AVIO_FLAG_WRITE), "open the file");
    // Streams cannot be added after this, so both must be fully described by now.
    Check(avformat_write_header(format, nullptr), "write the header");

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    // Format and size must be set first, because the buffer is sized from them.
    frame->format = pixels;
    frame->width = clip.width;
    frame->height = clip.height;
    Check(av_frame_get_buffer(frame.get(), 0), "picture buffer");

    // Sound is cut into one block per picture: 48000 at 25 per second gives 1920 samples. The
    // division runs for silent clips too, so framesPerSecond must never be 0.
    const int samplesPerPicture = clip.soundRate / clip.framesPerSecond;
    std::unique_ptr<AVFrame, FrameFree> samples(av_frame_alloc());
    if (clip.sound) {
        samples->format = AV_SAMPLE_FMT_S16;
        samples->sample_rate = clip.soundRate;
        samples->nb_samples = samplesPerPicture;
        Check(av_channel_layout_copy(&samples->ch_layout, &sound->ch_layout), "sound layout");
        Check(av_frame_get_buffer(samples.get(), 0), "sound buffer");
    }

    for (std::size_t i = 0; i < clip.colours.size(); ++i) {
        // The encoder may still hold the previous picture's buffer; this gives the frame a copy of
        // its own in that case, so that overwriting it does not alter a picture already sent.
        Check(av_frame_make_writable(frame.get()), "picture writable");
        if (png) {
            for (int y = 0; y < clip.height; ++y) {
                std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
                for (int x = 0; x < clip.width; ++x) {
                    row[x * 3 + 0] = clip.colours[i].r;
                    row[x * 3 + 1] = clip.colours[i].g;
                    row[x * 3 + 2] = clip.colours[i].b;
                }
            }
        } else {
            FillYuv(*frame, clip.colours[i], clip.bt709);
        }
        frame->pts = static_cast<std::int64_t>(i);
        Check(avcodec_send_frame(picture.get(), frame.get()), "encode a picture");
        Drain(format, picture.get(), pictureStream, packet.get());
        if (clip.sound) {
            Check(av_frame_make_writable(samples.get()), "sound writable");
            auto* data = reinterpret_cast<std::int16_t*>(samples->data[0]);
            // Left and right samples alternate in a single plane, hence twice the sample count.
            for (int s = 0; s < samplesPerPicture * 2; ++s) data[s] = clip.soundLevel;
            // Keeps sound in step with the pictures: with 1920 samples each, block 3 starts at
            // 5760, which is 0.12 s at 48000.
            samples->pts = static_cast<std::int64_t>(i) * samplesPerPicture;
            Check(avcodec_send_frame(sound.get(), samples.get()), "encode sound");
            Drain(format, sound.get(), soundStream, packet.get());
        }
    }
    // A null frame marks the end of input and makes the encoder release pictures it has held back.
    avcodec_send_frame(picture.get(), nullptr);
    Drain(format, picture.get(), pictureStream, packet.get());
    if (clip.sound) {
        avcodec_send_frame(sound.get(), nullptr);
        Drain(format, sound.get(), soundStream, packet.get());
    }
    // Comes after both encoders are drained, as no packet may follow the trailer. The file itself
    // is closed by owner on return.
    Check(av_write_trailer(format), "write the trailer");
}

}  // namespace Platform::Testing
