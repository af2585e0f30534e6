#include "AudioFile.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Content {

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
    if (!bus.samples.empty() && sum > 0.0) {
        stats.rmsDb = 10.0 * std::log10(sum / static_cast<double>(bus.samples.size()));
    }
    return stats;
}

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
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    // In blocks: the Vorbis encoder takes its working buffer from the stack, sized by the call.
    constexpr sf_count_t kBlock = 4096;
    sf_count_t written = 0;
    while (written < bus.Frames()) {
        const sf_count_t count = std::min<sf_count_t>(kBlock, bus.Frames() - written);
        if (sf_writef_float(out, bus.samples.data() + written * 2, count) != count) {
            break;
        }
        written += count;
    }
    const int closed = sf_close(out);
    if (written != bus.Frames() || closed != 0) {
        std::filesystem::remove(partial);
        throw std::runtime_error(fmt::format("cannot write {}: the encoder stopped early", file.string()));
    }
    std::filesystem::rename(partial, file);
}

Bus Excerpt(const Bus& bus, double startSeconds, double seconds, double fadeInSeconds, double fadeOutSeconds) {
    const auto first = std::clamp<std::int64_t>(std::llround(startSeconds * kSampleRate), 0, bus.Frames());
    const auto count = std::clamp<std::int64_t>(std::llround(seconds * kSampleRate), 0, bus.Frames() - first);
    Bus out(count);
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
