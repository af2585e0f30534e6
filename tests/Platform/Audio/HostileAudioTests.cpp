// Sound files and cue sheets as a careless or hostile user may bring them: each is a clear error
// naming the file, or is made harmless, and none can crash the game or make it allocate
// without bound.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioTestFiles.h"
#include "Platform/Audio/CueSheet.h"

using namespace Platform;
using testing::HasSubstr;

namespace {

// The error a call throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(HostileAudio, SampleRatesOutsideEightTo384KilohertzAreRefused) {
    struct Case {
        int rate;
        bool accepted;
    };
    // 1 Hz once overflowed the resampler's buffer and asked for gigabytes for ten frames.
    const Case cases[] = {{1, false}, {7999, false}, {8000, true}, {384000, true}, {384001, false}};
    AudioTestFolder folder;
    for (const auto& c : cases) {
        const auto path =
            folder.WriteSound("rate" + std::to_string(c.rate) + ".wav", std::vector<float>(10, 0.5f), 1, c.rate);
        const std::string error = ErrorOf([&] { DecodeAudioFile(path, 48000); });
        if (c.accepted) {
            EXPECT_EQ(error, "") << c.rate;
        } else {
            EXPECT_THAT(error, HasSubstr(path.string())) << c.rate;
            EXPECT_THAT(error, HasSubstr(std::to_string(c.rate) + " Hz")) << c.rate;
        }
        EXPECT_EQ(c.accepted, ErrorOf([&] { MakeAudioClip({0.5f}, 1, c.rate, 48000); }).empty()) << c.rate;
        EXPECT_EQ(c.accepted, ErrorOf([&] { MakeAudioClip({0.5f}, 1, 48000, c.rate); }).empty())
            << "device at " << c.rate;
    }
}

TEST(HostileAudio, NonFiniteSamplesBecomeSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> samples{0.5f, nan, inf, -inf, -0.25f};
    AudioTestFolder folder;
    const auto path = folder.WriteSound("poison.wav", samples, 1, 48000);
    EXPECT_EQ(DecodeAudioPcm(path).samples, (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f, -0.25f}));
    EXPECT_EQ(DecodeAudioFile(path, 48000)->samples,
              (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.25f, -0.25f}));
    // PCM made in code goes through the same door.
    const auto resampled = MakeAudioClip(samples, 1, 24000, 48000);
    for (const float sample : resampled->samples) {
        ASSERT_TRUE(std::isfinite(sample));
    }
}

TEST(HostileAudio, DamagedOrEmptyFilesAreErrorsNotSilentCues) {
    struct Case {
        const char* name;
        int format;
        double keep;  // the part of the file kept, the rest cut off
    };
    // A Vorbis file that lost its last pages opened with an unknown length and decoded to
    // nothing, without any error from the decoder.
    const Case cases[] = {
        {"cut.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.8},
        {"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0.5},
        {"empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0},
    };
    AudioTestFolder folder;
    for (const auto& c : cases) {
        const bool empty = std::string(c.name).starts_with("empty");
        const auto path =
            folder.WriteSound(c.name, empty ? std::vector<float>{} : Sine(440, 1.0, 48000), 1, 48000, c.format);
        const auto size = std::filesystem::file_size(path);
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(static_cast<double>(size) * c.keep));
        const std::string error = ErrorOf([&] { DecodeAudioFile(path, 48000); });
        EXPECT_THAT(error, HasSubstr(path.string())) << c.name;
    }
}

TEST(HostileAudio, CueNumbersOutsideTheIntegerRangeAreRefused) {
    AudioTestFolder folder;
    folder.WriteSound("a.wav", Sine(440, 0.01, 48000), 1, 48000);
    for (const char* number : {"4294967297", "2147483648", "-1", "18446744073709551615"}) {
        const auto json = folder.WriteText(
            "Sheet.json", std::string(R"({"cues": [{"name": "A", "file": "a.wav", "number": )") + number + "}]}");
        const std::string error = ErrorOf([&] { CueSheet::Load("S", json, 48000); });
        EXPECT_THAT(error, HasSubstr(json.string())) << number;
        EXPECT_THAT(error, HasSubstr("0 to 2147483647")) << number;
    }
    const auto largest =
        folder.WriteText("Largest.json", R"({"cues": [{"name": "A", "file": "a.wav", "number": 2147483647}]})");
    EXPECT_NE(CueSheet::Load("S", largest, 48000)->Find(2147483647), nullptr);
}

// A list of `count` times the same file, as the "file" of one cue.
std::string Repeated(const std::string& file, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        list += (i > 0 ? ", \"" : "\"") + file + "\"";
    }
    return list + "]";
}

TEST(HostileAudio, ACueSheetHoldsAtMostAnHourOfSound) {
    AudioTestFolder folder;
    // Ten seconds at the lowest rate, decoded at that rate: a long cue costs little here.
    folder.WriteSound("part.wav", Sine(440, 10.0, 8000), 1, 8000);
    struct Case {
        std::string cues;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"name": "Long", "number": 0, "file": )" + Repeated("part.wav", 360) + "}", true},
        {R"({"name": "Long", "number": 0, "file": )" + Repeated("part.wav", 361) + "}", false},
        // Once asked for 37 GB before anything was checked.
        {R"({"name": "Long", "number": 0, "file": )" + Repeated("part.wav", 100000) + "}", false},
        {R"({"name": "A", "number": 0, "file": )" + Repeated("part.wav", 200) + R"(}, {"name": "B", "number": 1, )" +
             R"("file": )" + Repeated("part.wav", 161) + "}",
         false},
    };
    for (const auto& c : cases) {
        const auto json = folder.WriteText("Sheet.json", R"({"cues": [)" + c.cues + "]}");
        const std::string error = ErrorOf([&] { CueSheet::Load("S", json, 8000); });
        if (c.accepted) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_THAT(error, HasSubstr(json.string()));
            EXPECT_THAT(error, HasSubstr("60 minutes"));
        }
    }
}

TEST(HostileAudio, CuesOfTheSameFilesShareOneClip) {
    AudioTestFolder folder;
    folder.WriteSound("part.wav", Sine(440, 10.0, 8000), 1, 8000);
    // Four hundred cues of ten seconds would be more than an hour if each had its own copy.
    std::string cues;
    for (int i = 0; i < 400; ++i) {
        cues += (i > 0 ? ", " : "") + fmt::format(R"({{"name": "C{}", "number": {}, "file": "part.wav"}})", i, i);
    }
    cues += R"(, {"name": "L1", "number": 1000, "file": ["part.wav", "part.wav"]})";
    cues += R"(, {"name": "L2", "number": 1001, "file": ["part.wav", "part.wav"]})";
    const auto sheet = CueSheet::Load("S", folder.WriteText("Sheet.json", R"({"cues": [)" + cues + "]}"), 8000);
    EXPECT_EQ(sheet->Find("C0")->clip, sheet->Find("C399")->clip);
    EXPECT_EQ(sheet->Find("L1")->clip, sheet->Find("L2")->clip);
    EXPECT_EQ(sheet->Find("L1")->clip->Frames(), 160000);
}

}  // namespace
