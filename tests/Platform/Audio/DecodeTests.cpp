/*
 * Writes small sound files and cue sheets to a scratch folder, loads them back and checks the
 * clips. Decoding and resampling are judged by length, peak and zero crossings, since codecs and
 * filters alter single samples; exact values are compared only where no rate conversion or lossy
 * codec is involved. Clips hold interleaved stereo, so frame n has its left sample at index 2n.
 * The cue sheet tests build on this, adding lookup, joined files and the wording of errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioTestFiles.h"
#include "Platform/Audio/CueSheet.h"

using namespace Platform;
using testing::HasSubstr;

namespace {

struct FormatCase {
    const char* file;
    int format;
};

class DecodeFormat : public testing::TestWithParam<FormatCase> {};

// The source is already at the device rate, so half a second should come back as about 24000
// frames, with the sine's peak of 0.5 kept by every codec within a tenth.
TEST_P(DecodeFormat, DecodesToStereoAtTheDeviceRate) {
    AudioTestFolder folder;
    const auto path = folder.WriteSound(GetParam().file, Sine(440, 0.5, 48000), 1, 48000, GetParam().format);
    const auto clip = DecodeAudioFile(path, 48000);
    EXPECT_EQ(clip->sampleRate, 48000);
    // Lossy codecs may pad or trim a little at the ends.
    EXPECT_NEAR(static_cast<double>(clip->Frames()), 24000.0, 2400.0);
    float peak = 0.0f;
    for (std::size_t i = 0; i + 1 < clip->samples.size(); i += 2) {
        EXPECT_FLOAT_EQ(clip->samples[i], clip->samples[i + 1]) << "mono goes to both sides, frame " << i / 2;
        peak = std::max(peak, std::abs(clip->samples[i]));
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

// A format that the libsndfile in use cannot write makes WriteSound throw, which fails that case
// rather than skipping it.
INSTANTIATE_TEST_SUITE_P(Formats, DecodeFormat,
                         testing::Values(FormatCase{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                         FormatCase{"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                         FormatCase{"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                         FormatCase{"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}));

// Compares each left sample with the one a frame earlier, hence the start at 2 and the step of 2.
// Zero counts as not negative, so passing through an exact zero is one crossing, not two. Fewer
// than two frames give 0.
int ZeroCrossings(const AudioClip& clip) {
    int crossings = 0;
    for (std::size_t i = 2; i < clip.samples.size(); i += 2) {
        crossings += (clip.samples[i - 2] < 0.0f) != (clip.samples[i] < 0.0f);
    }
    return crossings;
}

// A 1000 Hz sine crosses zero twice a cycle, so one second has about 2000 crossings at any rate.
// Samples relabelled without resampling would miss the length: 24000 frames instead of 48000 for
// the 24000 Hz source.
TEST(Resample, KeepsLengthAndPitch) {
    for (const int rate : {22050, 24000, 44100, 96000}) {
        const auto clip = MakeAudioClip(Sine(1000, 1.0, rate), 1, rate, 48000);
        EXPECT_NEAR(static_cast<double>(clip->Frames()), 48000.0, 48.0) << rate;
        EXPECT_NEAR(ZeroCrossings(*clip), 2000, 4) << rate;
    }
}

TEST(Resample, StereoKeepsItsSidesAndExtraChannelsAreDropped) {
    // Two frames of three channels. The rates are equal, so the first two channels must come
    // through exactly and each 0.9 must vanish.
    const std::vector<float> three{0.1f, -0.2f, 0.9f, 0.3f, -0.4f, 0.9f};
    const auto clip = MakeAudioClip(three, 3, 48000, 48000);
    EXPECT_EQ(clip->samples, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}));
}

TEST(Decode, MissingOrBrokenFilesAreNamed) {
    AudioTestFolder folder;
    const auto missing = folder.Root() / "nothing.wav";
    const auto broken = folder.WriteText("broken.wav", "RIFF and then nothing useful");
    // One path does not exist, the other starts like a WAV but holds no sound; both errors must
    // carry the path.
    for (const auto& path : {missing, broken}) {
        try {
            DecodeAudioFile(path, 48000);
            FAIL() << "decoded " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(path.string()));
        }
    }
}

TEST(CueSheetLoad, ReadsCuesByNameAndNumber) {
    AudioTestFolder folder;
    // The sheet names its files relative to its own folder, so this subfolder sits beside the
    // JSON.
    folder.WriteSound("Sheet/a.wav", Sine(440, 0.1, 48000), 1, 48000);
    folder.WriteSound("Sheet/b.wav", Sine(660, 0.2, 24000), 1, 24000);
    const auto json = folder.WriteText("Sheet.json", R"({"cues": [
        {"name": "A", "number": 0, "file": "Sheet/a.wav"},
        {"name": "B", "number": 7, "file": "Sheet/b.wav", "loop": true}]})");
    const auto sheet = CueSheet::Load("S", json, 48000);
    EXPECT_EQ(sheet->Name(), "S");
    // Fatal on failure, because the lines below dereference the cue.
    ASSERT_NE(sheet->Find("B"), nullptr);
    EXPECT_EQ(sheet->Find(7), sheet->Find("B"));
    EXPECT_TRUE(sheet->Find("B")->loop);
    EXPECT_FALSE(sheet->Find(0)->loop);
    // 0.2 s at 24000 Hz is 4800 frames, doubled to 9600 at the device rate.
    EXPECT_NEAR(static_cast<double>(sheet->Find("B")->clip->Frames()), 9600.0, 10.0);
    EXPECT_EQ(sheet->Find("C"), nullptr);
    // Numbers are keys, not positions: the sheet has two cues, but none is numbered 1.
    EXPECT_EQ(sheet->Find(1), nullptr);
}

TEST(CueSheetLoad, FileListPlaysBackToBack) {
    AudioTestFolder folder;
    // Constant levels make the joins exact to the frame: a is 0.25 throughout, b is -0.5.
    folder.WriteSound("a.wav", std::vector<float>(100, 0.25f), 1, 48000);
    folder.WriteSound("b.wav", std::vector<float>(30, -0.5f), 1, 48000);
    folder.WriteSound("slow.wav", std::vector<float>(30, 0.5f), 1, 24000);
    const auto json = folder.WriteText("Sheet.json", R"({"cues": [
        {"name": "Song", "number": 0, "file": ["a.wav", "b.wav", "a.wav"]},
        {"name": "One", "number": 1, "file": ["b.wav"]}]})");
    const auto sheet = CueSheet::Load("S", json, 48000);
    const auto& song = *sheet->Find("Song")->clip;
    // 100 + 30 + 100 frames with no gap. The joins fall between frames 99 and 100 and between 129
    // and 130, and the samples on both sides of each are checked.
    ASSERT_EQ(song.Frames(), 230);
    EXPECT_FLOAT_EQ(song.samples[std::size_t{2} * 99], 0.25f);
    EXPECT_FLOAT_EQ(song.samples[std::size_t{2} * 100], -0.5f);
    EXPECT_FLOAT_EQ(song.samples[std::size_t{2} * 129], -0.5f);
    EXPECT_FLOAT_EQ(song.samples[std::size_t{2} * 130], 0.25f);
    EXPECT_EQ(sheet->Find("One")->clip->Frames(), 30);

    // A single file at another rate is resampled, as the test above shows, but a list that joins
    // 24000 Hz to 48000 Hz is refused, and the error names the odd file and its rate.
    const auto mixed =
        folder.WriteText("Mixed.json", R"({"cues": [{"name": "M", "number": 0, "file": ["a.wav", "slow.wav"]}]})");
    try {
        CueSheet::Load("S", mixed, 48000);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("slow.wav"));
        EXPECT_THAT(e.what(), HasSubstr("24000 Hz"));
    }
}

TEST(CueSheetLoad, ErrorsNameTheFileAndWhatIsWrong) {
    struct Case {
        const char* json;
        // A fragment the message must contain, besides the path of the sheet.
        const char* says;
    };
    // Each sheet has one defect, so the message can only come from the check meant. The duplicate
    // cases repeat either the name or the number, never both, and the path cases cover a single
    // file, a list entry and an absolute path.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"sounds": []})", "\"cues\""},
        {R"({"cues": [{"name": "A", "file": "a.wav"}]})", "integer \"number\""},
        {R"({"cues": [{"name": "A", "number": 0, "file": []}]})", "a list of texts"},
        {R"({"cues": [{"name": "A", "number": 0, "file": ["a.wav", 3]}]})", "a list of texts"},
        {R"({"cues": [{"name": "A", "number": 0, "file": ["a.wav", "../a.wav"]}]})", "inside the cue sheet's folder"},
        {R"({"cues": [{"name": "A", "number": 0, "file": "a.wav", "loop": "yes"}]})", "boolean \"loop\""},
        {R"({"cues": [{"name": "A", "number": 0, "file": "a.wav"}, {"name": "A", "number": 1, "file": "a.wav"}]})",
         "duplicated cue name \"A\""},
        {R"({"cues": [{"name": "A", "number": 0, "file": "a.wav"}, {"name": "B", "number": 0, "file": "a.wav"}]})",
         "duplicated cue number 0"},
        {R"({"cues": [{"name": "A", "number": 0, "file": "../outside.wav"}]})", "inside the cue sheet's folder"},
        {R"({"cues": [{"name": "A", "number": 0, "file": "/etc/passwd"}]})", "inside the cue sheet's folder"},
        {R"({"cues": [{"name": "A", "number": 0, "file": "missing.wav"}]})", "missing.wav"},
    };
    AudioTestFolder folder;
    // Exists so that entries naming it do not fail for a missing file instead.
    folder.WriteSound("a.wav", Sine(440, 0.05, 48000), 1, 48000);
    for (const auto& c : cases) {
        const auto json = folder.WriteText("Sheet.json", c.json);
        try {
            CueSheet::Load("S", json, 48000);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(json.string())) << c.json;
            EXPECT_THAT(e.what(), HasSubstr(c.says)) << c.json;
        }
    }
}

TEST(CueSheetLoad, MissingSheetFileIsNamed) {
    AudioTestFolder folder;
    EXPECT_THROW(
        {
            try {
                CueSheet::Load("S", folder.Root() / "None.json", 48000);
            } catch (const std::runtime_error& e) {
                EXPECT_THAT(e.what(), HasSubstr("None.json"));
                // Thrown on so that the outer check sees the type, after the message has been
                // checked here.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
