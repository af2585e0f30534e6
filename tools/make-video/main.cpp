// velmora-make-video: paints the gallery's short film, or takes a folder of recorded frames (the
// tutorial's film), and encodes it (MPEG-4 in Matroska), the same bytes on every run with the
// same FFmpeg libraries and the same input, so the shipped clips can be rebuilt.
#include "ClipPainter.h"

#include <CLI/CLI.hpp>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// FFmpeg reports failure as a negative code; zero and positive results pass.
void Check(int code, const char* what) {
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

std::uint8_t Byte(float v) {
    // Clamping comes before the half is added for rounding, so the largest sum is 255.5, which
    // still truncates to 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// BT.601 limited range, what a decoder assumes of a file that does not say; chroma from the
// mean of each 2 x 2 block.
void ToYuv(const MakeVideo::ClipPainter& picture, AVFrame& frame) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const auto& p = picture.At(x, y);
            // Rows are stepped by linesize, which may be wider than the picture because FFmpeg
            // pads rows for alignment. Black gives 16 and white 235.
            frame.data[0][y * frame.linesize[0] + x] = Byte(16 + 255 * (0.257f * p.r + 0.504f * p.g + 0.098f * p.b));
        }
    }
    for (int y = 0; y < picture.Height() / 2; ++y) {
        for (int x = 0; x < picture.Width() / 2; ++x) {
            float r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                // k walks the block as (0,0), (1,0), (0,1), (1,1).
                const auto& p = picture.At(2 * x + k % 2, 2 * y + k / 2);
                r += p.r / 4;
                g += p.g / 4;
                b += p.b / 4;
            }
            // The weights of each chroma row add up to zero, so any grey lands on 128.
            frame.data[1][y * frame.linesize[1] + x] = Byte(128 + 255 * (-0.148f * r - 0.291f * g + 0.439f * b));
            frame.data[2][y * frame.linesize[2] + x] = Byte(128 + 255 * (0.439f * r - 0.368f * g - 0.071f * b));
        }
    }
}

// The PNG pictures of a folder, by name, as floating-point pictures of one size.
class RecordedFrames {
public:
    explicit RecordedFrames(const std::filesystem::path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".png") files_.push_back(entry.path());
        }
        // A directory is listed in no particular order, so sorting is what fixes the film's order.
        // Names compare as text: frame10 comes before frame2 unless the numbers are padded with
        // zeros.
        std::sort(files_.begin(), files_.end());
        if (files_.empty()) throw std::runtime_error(folder.string() + ": no .png frames");
    }
    std::size_t Count() const { return files_.size(); }
    // Every frame must have the first frame's size, which must be even.
    MakeVideo::ClipPainter Read(std::size_t index) const {
        // Frames are decoded one at a time on request, so a long recording is never held in memory
        // whole. The owners free both surfaces when a check below throws.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(files_[index].c_str()), SDL_FreeSurface);
        if (!loaded) throw std::runtime_error(files_[index].string() + ": " + IMG_GetError());
        // PNG files come in several pixel layouts; after this each pixel is three bytes in the
        // order red, green, blue, which the indexing below depends on.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(
            SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
        if (!rgb) throw std::runtime_error(files_[index].string() + ": " + SDL_GetError());
        MakeVideo::ClipPainter picture(rgb->w, rgb->h);
        for (int y = 0; y < rgb->h; ++y) {
            // SDL may pad its rows, so the step is pitch and not three times the width.
            const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
            for (int x = 0; x < rgb->w; ++x) {
                picture.Set(x, y, {row[3 * x] / 255.0f, row[3 * x + 1] / 255.0f, row[3 * x + 2] / 255.0f});
            }
        }
        return picture;
    }

private:
    std::vector<std::filesystem::path> files_;
};

struct Settings {
    std::string out;
    std::string frames;  // a folder of recorded frames, instead of the painted film
    int width = 320;
    int height = 180;
    int fps = 30;
    double seconds = 3.0;
    int quality = 5;
};

// Settings come by value because recorded frames replace the width and height. The encoder is
// opened before the output file, so a failure in its set-up does not touch an existing file.
void Write(Settings s) {
    std::unique_ptr<RecordedFrames> recorded;
    if (!s.frames.empty()) {
        recorded = std::make_unique<RecordedFrames>(s.frames);
        const MakeVideo::ClipPainter first = recorded->Read(0);
        s.width = first.Width();
        s.height = first.Height();
        if (s.width % 2 != 0 || s.height % 2 != 0) throw std::runtime_error("recorded frames must have an even size");
    }
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, "matroska", s.out.c_str()), "make the container");
    // Runs on every way out, thrown errors included. The output is closed first, as freeing the
    // context does not close it; the stream belongs to the context and goes with it.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> formatOwner(format, [](AVFormatContext* f) {
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    });
    // No dates, random identifiers or library versions in the file: the same input, the same bytes.
    format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw std::runtime_error("this FFmpeg has no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> encoder(
        avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
    encoder->width = s.width;
    encoder->height = s.height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a picture's index serves as its timestamp.
    encoder->time_base = {1, s.fps};
    encoder->framerate = {s.fps, 1};
    encoder->gop_size = s.fps;
    // Without B-frames, packets come out in the order the pictures went in.
    encoder->max_b_frames = 0;
    // One thread keeps the bytes from depending on how many cores the machine has.
    encoder->thread_count = 1;
    encoder->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    // A constant quantiser instead of a bit rate; FFmpeg takes it in lambda units, hence the
    // factor.
    encoder->global_quality = FF_QP2LAMBDA * s.quality;
    // The container keeps the codec's headers once, in its own header. The flag has to be set
    // before the encoder is opened, and the parameters copied after, to carry those headers over.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(encoder.get(), codec, nullptr), "open the encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "describe the stream");
    stream->time_base = encoder->time_base;
    stream->avg_frame_rate = encoder->framerate;

    Check(avio_open(&format->pb, s.out.c_str(), AVIO_FLAG_WRITE), "open the output");
    Check(avformat_write_header(format, nullptr), "write the header");

    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    // The buffer's size is worked out from these three fields, so they come before the allocation.
    frame->format = encoder->pix_fmt;
    frame->width = s.width;
    frame->height = s.height;
    Check(av_frame_get_buffer(frame.get(), 0), "picture buffer");
    // One picture may yield no packet or several. The loop stops when the encoder wants more input
    // or, after the flush, has reached its end. Writing takes over the packet's data and leaves it
    // blank for the next round.
    auto drain = [&] {
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
            // Writing the header may replace the stream's time base. Matroska counts in
            // milliseconds, so at 30 fps picture 1 becomes 33.
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(format, packet.get()), "write a packet");
        }
    };

    MakeVideo::ClipPainter painter(s.width, s.height);
    // The half rounds to the nearest picture: 3 s at 30 fps is 90 pictures. For recorded frames
    // the folder alone sets the length.
    const int frames = recorded ? static_cast<int>(recorded->Count()) : static_cast<int>(s.seconds * s.fps + 0.5);
    // Notes loop twice over the clip, so the film loops without a seam.
    const double period = s.seconds / 2.0;
    for (int i = 0; i < frames; ++i) {
        if (recorded) {
            painter = recorded->Read(static_cast<std::size_t>(i));
            // The frame's planes were allocated for the first picture's size, and ToYuv follows
            // the size of the picture it is given.
            if (painter.Width() != s.width || painter.Height() != s.height)
                throw std::runtime_error("recorded frame " + std::to_string(i) + " differs in size from the first");
        } else {
            // With the defaults the last picture is at 89/30 s; the next would fall at 3 s, two
            // whole periods, and equal the first.
            painter.Paint(static_cast<double>(i) / s.fps, period);
        }
        // The encoder may still hold the previous picture's buffer. This gives the frame a buffer
        // of its own in that case, so it must come before ToYuv writes.
        Check(av_frame_make_writable(frame.get()), "picture writable");
        ToYuv(painter, *frame);
        frame->pts = i;
        Check(avcodec_send_frame(encoder.get(), frame.get()), "encode a picture");
        drain();
    }
    // A null picture tells the encoder that no more will come, and the drain after it collects
    // what was held back. Both must precede the trailer, which completes the file.
    Check(avcodec_send_frame(encoder.get(), nullptr), "finish encoding");
    drain();
    Check(av_write_trailer(format), "write the trailer");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Paints the gallery's short film (a six-lane highway with notes coming down it), or takes the PNG\n"
        "frames of a folder in name order, and encodes it as MPEG-4 in Matroska. The same options and\n"
        "frames give the same bytes with the same FFmpeg libraries; the shipped clips are rebuilt with\n"
        "  velmora-make-video --out resources/Video/GalleryClip.mkv\n"
        "  tools/make-tutorial-video/make-tutorial-video.sh"};
    Settings settings;
    app.add_option("--out", settings.out, "the file to write (.mkv)")->required();
    app.add_option("--frames", settings.frames, "encode the .png frames of this folder (their size) instead")
        ->check(CLI::ExistingDirectory);
    app.add_option("--width", settings.width, "picture width (even)")
        ->check(CLI::Range(16, 1920))
        ->capture_default_str();
    app.add_option("--height", settings.height, "picture height (even)")
        ->check(CLI::Range(16, 1080))
        ->capture_default_str();
    app.add_option("--fps", settings.fps, "pictures a second")->check(CLI::Range(1, 120))->capture_default_str();
    app.add_option("--seconds", settings.seconds, "length")->check(CLI::Range(0.1, 60.0))->capture_default_str();
    app.add_option("--quality", settings.quality, "quantiser, 2 (fine, large) to 31 (coarse, small)")
        ->check(CLI::Range(2, 31))
        ->capture_default_str();
    // Returns from main here for --help or a bad option, with CLI11's own exit code.
    CLI11_PARSE(app, argc, argv);
    // Each chroma sample covers a 2 x 2 block, so both sides must be even. Recorded frames get the
    // same check in Write, once their size is known.
    if (settings.width % 2 != 0 || settings.height % 2 != 0) {
        std::cerr << "velmora-make-video: width and height must be even\n";
        return 2;
    }
    try {
        Write(settings);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora-make-video: " << error.what() << '\n';
        return 1;
    }
}
