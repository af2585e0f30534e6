// The music and pictures the game ships, checked against the master data and charts that name them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Services/ResourceFolder.h"

namespace {

// Samples are interleaved, so their number is frames times channels: 96000 values in stereo at 48
// kHz are 96000 / 2 / 48000 = 1 second. A rate of 0, as left by a failed open, gives 0 seconds
// instead of a division by zero.
struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / channels / rate : 0.0; }
};

// Decoded as stored, without the engine's conversion to the device rate.
Decoded DecodeAsStored(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    Decoded out;
    if (!in) {
        // Marks the test as failed but does not stop it; the caller goes on with an empty result.
        ADD_FAILURE() << "cannot open " << file;
        return out;
    }
    out.rate = info.samplerate;
    out.channels = info.channels;
    out.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    // The read returns the number of frames it delivered, so this second resize trims the buffer
    // if the file holds fewer than its header says.
    out.samples.resize(static_cast<std::size_t>(sf_readf_float(in, out.samples.data(), info.frames) * info.channels));
    sf_close(in);
    return out;
}

// The bounds are positions in the interleaved samples, not frames; `to` is exclusive and cut to
// the size. An empty range gives 0.
double Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double peak = 0.0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
    }
    return peak;
}

// Averages the squares over all channels, so 10 * log10 gives the level: a constant 0.1 has a mean
// square of 0.01 and reads -20 dB. The tiny addend keeps the logarithm finite, with silence or an
// empty list at -120 dB.
double RmsDb(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return 10.0 * std::log10(sum / static_cast<double>(std::max<std::size_t>(1, samples.size())) + 1e-12);
}

// Chart time of the last note, head or follow-up, by the chart's own timing rules.
double LastNoteSeconds(const nlohmann::json& chart) {
    // A note's beat is num / LPB: num 24 at LPB 4 is beat 6, which at 120 BPM (0.5 s a beat) is 3
    // s.
    const double spb = 60.0 / chart.at("BPM").get<double>();
    double last = 0.0;
    for (const auto& note : chart.at("notes")) {
        last = std::max(last, note.at("num").get<double>() / note.at("LPB").get<double>() * spb);
        for (const auto& follow : note.value("notes", nlohmann::json::array())) {
            last = std::max(last, follow.at("num").get<double>() / follow.at("LPB").get<double>() * spb);
        }
    }
    // The offset counts samples at 44.1 kHz whatever the rate of the music file, so 44100 adds one
    // second; a chart without one adds nothing.
    return last + chart.value("offset", 0) / 44100.0;
}

// File names in a sheet are relative to the sheet's own folder, and the first cue with the name
// wins. An unknown cue fails the test and gives an empty path, on which the decoding then fails
// too.
std::filesystem::path CueFile(const std::filesystem::path& sheet, const std::string& cue) {
    const auto j = nlohmann::json::parse(std::ifstream(sheet));
    for (const auto& entry : j.at("cues")) {
        if (entry.at("name") == cue) {
            return sheet.parent_path() / entry.at("file").get<std::string>();
        }
    }
    ADD_FAILURE() << sheet << " has no cue " << cue;
    return {};
}

class ShippedContent : public ::testing::Test {
protected:
    // The order of these members matters: the folder is built from root, and both tables are read
    // through the folder.
    const std::filesystem::path root = Platform::ResourceFolder::DefaultRoot();
    const Platform::ResourceFolder resources{root};
    const nlohmann::json stages = nlohmann::json::parse(resources.ReadText("Masters/MstMusicStages"));
    const nlohmann::json characters = nlohmann::json::parse(resources.ReadText("Masters/MstCharacters"));
};

// Each track runs at 48 kHz stereo, lasts past its charts' last note by at least two bars and at
// most a few more, never reaches full scale, is not near-silent, and ends on silence.
TEST_F(ShippedContent, MusicFitsItsCharts) {
    std::map<std::string, double> lastNote;
    std::map<std::string, double> secondsPerBeat;
    for (const auto& variant : stages.at("MusicStageVariants")) {
        const auto chart =
            nlohmann::json::parse(resources.ReadText("Scores/" + variant.at("scoreAssetPath").get<std::string>()));
        const auto asset = variant.at("audioAssetPath").get<std::string>();
        // Several variants can share one track, so the latest last note of all their charts is
        // kept; a new track starts at 0.
        lastNote[asset] = std::max(lastNote[asset], LastNoteSeconds(chart));
        secondsPerBeat[asset] = 60.0 / chart.at("BPM").get<double>();
    }
    // With no variants the loop below would never run and the test would pass without checking
    // anything.
    ASSERT_FALSE(lastNote.empty());
    // Loads each sheet through the game's own engine, with a null backend that needs no sound
    // device. The samples are decoded separately below, as the engine converts them.
    Platform::AudioEngine engine(std::make_unique<Platform::NullAudioBackend>(), root);
    for (const auto& [asset, last] : lastNote) {
        SCOPED_TRACE(asset);
        ASSERT_NO_THROW(engine.LoadCueSheet("PlayingMusic", asset));
        ASSERT_NE(engine.FindCueSheet("PlayingMusic")->Find("Default"), nullptr);

        const auto music = DecodeAsStored(CueFile(root / "Audio" / (asset + ".json"), "Default"));
        EXPECT_EQ(music.rate, 48000);
        ASSERT_EQ(music.channels, 2);
        const double heardLast = 2.0 + last;  // the music clock's lead-in
        // Two bars of four beats are the least room after the last note. With that note at 60 s
        // and 120 BPM, the file has to last from 62 + 4 = 66 s to 62 + 12 = 74 s.
        EXPECT_GE(music.Seconds(), heardLast + 8.0 * secondsPerBeat[asset]);
        EXPECT_LE(music.Seconds(), heardLast + 12.0);
        EXPECT_LT(Peak(music.samples, 0, music.samples.size()), 1.0);
        EXPECT_GT(RmsDb(music.samples), -24.0);
        // The last 20 ms, counted over both channels: 0.02 * 48000 * 2 = 1920 values.
        const auto tail = static_cast<std::size_t>(0.02 * music.rate * music.channels);
        EXPECT_LT(Peak(music.samples, music.samples.size() - tail, music.samples.size()), 0.01);
    }
}

TEST_F(ShippedContent, EveryStageHasAFadedPreview) {
    for (const auto& stage : stages.at("MusicStages")) {
        const auto cue = stage.at("previewAudioAssetPath").get<std::string>();
        SCOPED_TRACE(cue);
        // The previews share one sheet, in which each stage's path is the name of its cue.
        const auto preview = DecodeAsStored(CueFile(root / "Audio" / "Preview.json", cue));
        EXPECT_EQ(preview.rate, 48000);
        EXPECT_GE(preview.Seconds(), 15.0);
        EXPECT_LE(preview.Seconds(), 20.0);
        EXPECT_LT(Peak(preview.samples, 0, preview.samples.size()), 1.0);
        // It loops in the music select screen: both ends quiet, so the seam is not heard.
        const auto edge = static_cast<std::size_t>(0.01 * preview.rate * preview.channels);
        // The edge is 10 ms long, which is 960 values for stereo at 48 kHz.
        EXPECT_LT(Peak(preview.samples, 0, edge), 0.05);
        EXPECT_LT(Peak(preview.samples, preview.samples.size() - edge, preview.samples.size()), 0.05);
    }
}

// Each picture the master data names exists as SVG, draws through the game's loader at the size
// its screen lays it out for, and uses nothing the loader would silently leave out.
TEST_F(ShippedContent, EveryNamedPictureLoads) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Field {
        const nlohmann::json* table;
        const char* key;
        int width, height;
    };
    const Field fields[] = {
        {&stages.at("MusicStages"), "artworkPath", 512, 512},
        {&stages.at("MusicStages"), "artworkThumbnailPath", 128, 128},
        {&stages.at("MusicStages"), "backgroundAssetPath", 1280, 720},
        {&characters.at("CharacterVariants"), "imagePath", 600, 900},
        {&characters.at("CharacterVariants"), "cutinAssetPath", 1280, 360},
        {&characters.at("CharacterVariants"), "iconPath", 128, 128},
    };
    std::size_t checked = 0;
    for (const auto& field : fields) {
        for (const auto& record : *field.table) {
            // The master data names pictures without an extension.
            const auto path = root / (record.at(field.key).get<std::string>() + ".svg");
            SCOPED_TRACE(path.string());
            ASSERT_TRUE(std::filesystem::exists(path));
            std::ostringstream text;
            text << std::ifstream(path).rdbuf();
            // A plain search through the file's text, so a match inside an XML comment counts as
            // well, and "href" also catches xlink:href.
            for (const char* unsupported : {"<text", "<filter", "<image", "<clipPath", "<mask", "href", "<style"}) {
                EXPECT_EQ(text.str().find(unsupported), std::string::npos) << unsupported;
            }
            SDL_Surface* picture = IMG_Load(path.c_str());
            ASSERT_NE(picture, nullptr) << IMG_GetError();
            EXPECT_EQ(picture->w, field.width);
            EXPECT_EQ(picture->h, field.height);
            SDL_FreeSurface(picture);
            ++checked;
        }
    }
    // Each of the two tables has three picture fields: 4 stages and 6 variants make 3 * 10 = 30
    // checks. A field added to the list for one table alone needs this sum changed.
    EXPECT_EQ(checked, 3 * (stages.at("MusicStages").size() + characters.at("CharacterVariants").size()));
    SDL_Quit();
}

}  // namespace
