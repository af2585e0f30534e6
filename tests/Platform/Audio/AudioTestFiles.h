/*
 * Gives audio tests real files to load: a scratch folder that writes texts and encoded sounds, and
 * a generator for the sine samples to put in them. Returned paths hold only while the folder
 * object lives.
 */
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ScratchDirectory.h"

// A scratch folder for audio and cue sheet files, removed with the fixture.
class AudioTestFolder {
public:
    const std::filesystem::path& Root() const { return scratch_.Path(); }

    std::filesystem::path WriteText(const std::string& name, const std::string& text) const {
        return scratch_.Write(name, text);
    }

    // Interleaved samples written through libsndfile in the given major format.
    std::filesystem::path WriteSound(const std::string& name, const std::vector<float>& samples, int channels, int rate,
                                     int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) const {
        const auto path = Root() / name;
        // Lets a name carry a subfolder, such as "Sheet/a.wav".
        std::filesystem::create_directories(path.parent_path());
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = rate;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (file == nullptr) {
            // With no handle to ask, libsndfile reports the error of the last failed open.
            throw std::runtime_error("cannot write test sound " + path.string() + ": " + sf_strerror(nullptr));
        }
        // Counts frames, not samples: 6 samples in 3 channels are 2 frames. The channel count must
        // not be zero.
        sf_writef_float(file, samples.data(),
                        static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
        // Completes the file, so it has to come before anyone reads the path.
        sf_close(file);
        return path;
    }

private:
    Velmora::Testing::ScratchDirectory scratch_;
};

// One channel, starting at zero phase; the length is cut to whole samples, so 0.5 s at 48000 gives
// 24000.
inline std::vector<float> Sine(double hertz, double seconds, int rate, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hertz * static_cast<double>(i) / rate));
    }
    return samples;
}
