/*
 * Measures a stereo bus, cuts a faded stretch out of it and encodes a bus as Ogg Vorbis. WriteOgg
 * encodes into a partial file beside the target, lets FixStreamSerial rewrite the page headers
 * there, and renames the result into place as its last step. Measure and Excerpt leave the bus
 * they read unchanged. Samples are interleaved, so frame n starts at sample 2n.
 */
#include "AudioFile.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Content {

// The level averages the squares of both channels together: a constant 0.5 gives a mean of 0.25,
// about -6.02 dB.
Statistics Measure(const Bus& bus) {
    Statistics stats;
    stats.seconds = static_cast<double>(bus.Frames()) / kSampleRate;
    double sum = 0.0;
    for (float s : bus.samples) {
        const double a = std::abs(static_cast<double>(s));
        stats.peak = std::max(stats.peak, a);
        sum += a * a;
        if (a >= 1.0) {
            ++stats.clipped;
        }
    }
    // A silent or empty bus keeps the default rmsDb, since log10(0) would give minus infinity.
    if (!bus.samples.empty() && sum > 0.0) {
        stats.rmsDb = 10.0 * std::log10(sum / static_cast<double>(bus.samples.size()));
    }
    return stats;
}

namespace {

// The CRC of Ogg pages: polynomial 0x04C11DB7, not reflected, starting from 0.
std::uint32_t OggCrc(const unsigned char* data, std::size_t size) {
    // Entry i is the remainder of byte i after eight shifts; the table is built once, on the first
    // call.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000U) != 0 ? (r << 1) ^ 0x04C11DB7U : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// The encoder numbers its stream at random; a number made from the file's name instead (every
// page rewritten with it and its CRC made again) makes a render the same bytes every time.
void FixStreamSerial(const std::filesystem::path& partial, const std::filesystem::path& target) {
    std::ifstream in(partial, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed here because the same path is opened again for writing below.
    in.close();
    std::uint32_t serial = 2166136261U;  // FNV-1a of the target's name
    // The folder is left out, so the same file name gives the same serial wherever it is written.
    for (char c : target.filename().string()) serial = (serial ^ static_cast<unsigned char>(c)) * 16777619U;
    constexpr std::size_t kHeader = 27;
    std::size_t at = 0;
    // A page is a 27-byte header, a table of segment lengths and the body. With two segments of
    // 255 and 10 bytes, the body is 265 and the next page starts 27 + 2 + 265 = 294 bytes further
    // on.
    while (at + kHeader <= bytes.size()) {
        if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' || bytes[at + 3] != 'S') {
            throw std::runtime_error(fmt::format("cannot write {}: the encoder's pages are not Ogg", target.string()));
        }
        const std::size_t segments = bytes[at + 26];
        std::size_t body = 0;
        // The bound stops reads past a cut-off segment table; the page size check below then
        // rejects that page.
        for (std::size_t s = 0; s < segments && at + kHeader + s < bytes.size(); ++s) body += bytes[at + kHeader + s];
        const std::size_t page = kHeader + segments + body;
        if (at + page > bytes.size()) {
            throw std::runtime_error(fmt::format("cannot write {}: a page runs past the end", target.string()));
        }
        // Bytes 14 to 17 hold the serial, low byte first. The checksum at 22 to 25 must be zero
        // while the CRC runs over the page, and is filled in afterwards.
        for (int i = 0; i < 4; ++i) {
            bytes[at + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
            bytes[at + 22 + i] = 0;
        }
        const std::uint32_t crc = OggCrc(bytes.data() + at, page);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
        at += page;
    }
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", target.string()));
}

}  // namespace

void WriteOgg(const Bus& bus, const std::filesystem::path& file, double quality) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (!std::filesystem::exists(file.parent_path().empty() ? "." : file.parent_path())) {
        throw std::runtime_error(fmt::format("cannot write {}: no such folder", file.string()));
    }
    // Written beside the target and renamed over it, so a failed render keeps the old file.
    const auto partial = std::filesystem::path(file.string() + ".partial");
    SNDFILE* out = sf_open(partial.c_str(), SFM_WRITE, &info);
    if (!out) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), sf_strerror(nullptr)));
    }
    double q = std::clamp(quality, 0.0, 1.0);
    // The quality has to be set before the first frames are written.
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    // In blocks: the Vorbis encoder takes its working buffer from the stack, sized by the call.
    constexpr sf_count_t kBlock = 4096;
    sf_count_t written = 0;
    while (written < bus.Frames()) {
        const sf_count_t count = std::min<sf_count_t>(kBlock, bus.Frames() - written);
        // A short write leaves `written` behind the frame count, which the check after closing
        // turns into an error.
        if (sf_writef_float(out, bus.samples.data() + written * 2, count) != count) {
            break;
        }
        written += count;
    }
    // Closing writes out the end of the stream, so its result counts as much as the writes do.
    const int closed = sf_close(out);
    if (written != bus.Frames() || closed != 0) {
        std::filesystem::remove(partial);
        throw std::runtime_error(fmt::format("cannot write {}: the encoder stopped early", file.string()));
    }
    try {
        FixStreamSerial(partial, file);
    } catch (...) {
        std::filesystem::remove(partial);
        throw;
    }
    std::filesystem::rename(partial, file);
}

Bus Excerpt(const Bus& bus, double startSeconds, double seconds, double fadeInSeconds, double fadeOutSeconds) {
    // A start beyond the end gives an empty excerpt.
    const auto first = std::clamp<std::int64_t>(std::llround(startSeconds * kSampleRate), 0, bus.Frames());
    // The length is cut to what remains: 10 s from second 95 of a 100 s bus gives 5 s. The
    // fade-out is placed by this shortened count, so it still ends on silence.
    const auto count = std::clamp<std::int64_t>(std::llround(seconds * kSampleRate), 0, bus.Frames() - first);
    Bus out(count);
    // At least one frame, which avoids a division by zero when no fade is asked for; the first and
    // last frames are silent even then.
    const double fadeIn = std::max(1.0, fadeInSeconds * kSampleRate);
    const double fadeOut = std::max(1.0, fadeOutSeconds * kSampleRate);
    for (std::int64_t i = 0; i < count; ++i) {
        // Raised-cosine fades: no corner the ear hears as a bump.
        const double in = std::min(1.0, static_cast<double>(i) / fadeIn);
        const double outFade = std::min(1.0, static_cast<double>(count - 1 - i) / fadeOut);
        const double g = (0.5 - 0.5 * std::cos(kPi * in)) * (0.5 - 0.5 * std::cos(kPi * outFade));
        for (int side = 0; side < 2; ++side) {
            out.samples[static_cast<std::size_t>(i) * 2 + side] =
                static_cast<float>(bus.samples[static_cast<std::size_t>(first + i) * 2 + side] * g);
        }
    }
    return out;
}

}  // namespace Content
