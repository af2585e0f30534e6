// Pictures as a careless or hostile user may bring them: every one is decoded within bounded
// memory and time, or refused with an error naming the file.
#include "Platform/Render/PictureCache.h"
#include "Platform/Render/PictureDecoder.h"
#include "Platform/Render/PictureHeader.h"
#include "Platform/Render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace Platform {
namespace {

using testing::HasSubstr;

// The CRC-32 that PNG chunks carry, worked out bit by bit. 0u - (crc & 1u) is all ones or zero, so
// the polynomial is applied only when the low bit is set. The cast to unsigned char keeps bytes
// above 0x7F from being sign-extended into the upper bits.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores integers with the highest byte first: 13 becomes 00 00 00 0D.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG signature and a well-formed header of the given size, then `filler` bytes of nothing.
std::string PngHeader(std::uint32_t width, std::uint32_t height, std::size_t filler) {
    // The explicit length keeps the zero bytes, at which a plain literal would end. The chunk's
    // data is 4 + 4 + 5 = 13 bytes, the length written below; the checksum covers the type and the
    // data but not that length.
    const std::string ihdr = "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + ihdr + BigEndian(Crc32(ihdr)) +
           std::string(filler, '\0');
}

class PictureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlMedia::Acquire();
        // The process id keeps test processes running at the same time out of each other's
        // folders, which TearDown deletes whole.
        folder = std::filesystem::temp_directory_path() / ("velmora-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        SdlMedia::Release();
    }
    // Replaces a file of the same name, which the cache test relies on. The stream is closed
    // before the path is returned, so the bytes can be read straight away.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Returns an empty string when decoding succeeds, so a caller looking for the file's name in
    // it fails as it should. An exception of another type is not caught here and fails the test.
    static std::string ErrorOf(const std::filesystem::path& file) {
        try {
            DecodePicture(file);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path folder;
};

// The oversized files hold just a header and 1024 zero bytes, so their size can come only from the
// header. 8193 x 1 has few pixels and 5000 x 5000 has shorter sides, so width and total area are
// tried apart. The 16 x 16 header is acceptable, and that file fails later, for want of data.
TEST_F(PictureLoadingTest, APngIsMeasuredByItsHeaderBeforeAnythingIsAllocated) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The first once made SDL_image allocate 3.6 GB before it found that the data was missing.
    const Case cases[] = {
        {"huge.png", PngHeader(30000, 30000, 1024), "30000 x 30000 pixels"},
        {"wide.png", PngHeader(8193, 1, 1024), "8193 x 1 pixels"},
        {"many.png", PngHeader(5000, 5000, 1024), "5000 x 5000 pixels"},
        {"empty.png", PngHeader(0, 0, 1024), "no size"},
        {"bitmap.png", "BM" + std::string(64, '\0'), "not a PNG"},
        {"cut.png", PngHeader(16, 16, 0), "cannot read picture"},
    };
    for (const auto& c : cases) {
        const auto path = Write(c.name, c.bytes);
        const std::string error = ErrorOf(path);
        EXPECT_THAT(error, HasSubstr(path.string())) << c.name;
        EXPECT_THAT(error, HasSubstr(c.says)) << c.name;
    }
}

TEST_F(PictureLoadingTest, AnSvgIsMeasuredByItsRoot) {
    struct Case {
        const char* root;
        PictureDimensions size;  // {0, 0}: refused
    };
    // Fractions come out as whole pixels: 10.5 gives 11, and 2cm, at 96 pixels to the inch, is
    // 75.6 and gives 76. A percentage or a missing side is taken from the viewBox, without keeping
    // proportions: width 200 with a 20 x 10 viewBox gives 200 x 10. A root inside a comment does
    // not count.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6">)", {8, 6}},
        {R"(<svg width='10.5' height="6px">)", {11, 6}},
        {R"(<svg viewBox="0 0 20 10">)", {20, 10}},
        {R"(<svg width="100%" viewBox="0, 0, 20, 10">)", {20, 10}},
        {R"(<svg width="200" viewBox="0 0 20 10">)", {200, 10}},
        {R"(<svg width="1in" height="2cm">)", {96, 76}},
        {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><svg height="3" width="4">)", {4, 3}},
        {R"(<svg>)", {0, 0}},
        {R"(<svg width="0" height="5">)", {0, 0}},
        {R"(<svg width="30000" height="30000">)", {0, 0}},
        {R"(<svg width="1e30" height="1">)", {0, 0}},
        {R"(<svg width="-5" height="-5">)", {0, 0}},
        {R"(<html>)", {0, 0}},
    };
    for (const auto& c : cases) {
        const std::string svg = std::string(c.root) + "</svg>";
        // A zero size marks the roots that must be refused with an exception rather than measured.
        if (c.size == PictureDimensions{}) {
            EXPECT_THROW(SvgDimensions(svg), std::runtime_error) << c.root;
        } else {
            EXPECT_EQ(SvgDimensions(svg), c.size) << c.root;
        }
    }
}

// The line is about 90.5 units long, so pieces of 0.000002 cut it into some 45 million dashes and
// gaps. The picture is only 64 x 64, so a check of its size alone would let it through.
TEST_F(PictureLoadingTest, AnSvgThatWouldDrawForeverIsStopped) {
    // 150 bytes that kept the rasteriser busy for more than eight minutes.
    const auto path = Write("dash.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                                        R"(<path d="M0 0L64 64" stroke="#000" stroke-dasharray="0.000002"/></svg>)");
    // A steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    const std::string error = ErrorOf(path);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_THAT(error, HasSubstr(path.string()));
    EXPECT_THAT(error, HasSubstr("too complex"));
    // The five extra seconds leave room for a slow or busy machine on top of the rasteriser's own
    // limit.
    EXPECT_LT(seconds, kSvgRasterSeconds + 5.0);

    const auto broken = Write("broken.svg", R"(<svg width="4" height="4"><path d="M0 0L4 4" stroke="#000"/>)");
    EXPECT_NO_THROW(DecodePicture(broken)) << "unclosed, as the rasteriser tolerates";
    EXPECT_THAT(ErrorOf(Write("nothing.svg", "<svg")), HasSubstr("nothing.svg"));
}

TEST_F(PictureLoadingTest, APictureThatFailedIsNotTriedAgainUntilTheCacheIsCleared) {
    // Declared before the cache so that it is destroyed after it, as the cache uses its renderer.
    const auto device = RenderDevice::CreateHeadless({8, 8});
    ResourceFolder resources(folder);
    PictureCache pictures(device->Renderer(), resources);
    const auto file = Write("Logo.svg", "<svg");
    std::string first;
    try {
        pictures.Get("Logo");
    } catch (const std::runtime_error& e) {
        first = e.what();
    }
    EXPECT_THAT(first, HasSubstr(file.string()));
    // The file is now a valid picture, so a second failure can come only from the remembered one;
    // the message must match it exactly.
    Write("Logo.svg", R"(<svg width="4" height="4"><rect width="4" height="4" fill="#f00"/></svg>)");
    try {
        pictures.Get("Logo");
        ADD_FAILURE() << "decoded again";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), first);
    }
    pictures.Clear();
    EXPECT_EQ(pictures.Get("Logo")->Width(), 4);
}

// The game's own art comes out pixel for pixel as SDL_image draws it unbounded.
TEST_F(PictureLoadingTest, ShippedArtIsDrawnAsBefore) {
    // The test fails, rather than being skipped, when the variable is not set.
    const char* resources = std::getenv("VELMORA_RESOURCES");
    ASSERT_NE(resources, nullptr);
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".svg") continue;
        SDL_Surface* loaded = IMG_Load(entry.path().c_str());
        ASSERT_NE(loaded, nullptr) << entry.path();
        // Brings the reference to four bytes per pixel in RGBA order, the layout the comparison
        // below assumes for both surfaces.
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const SurfacePtr decoded = DecodePicture(entry.path());
        ASSERT_EQ(decoded->w, expected->w) << entry.path();
        ASSERT_EQ(decoded->h, expected->h) << entry.path();
        bool same = true;
        for (std::ptrdiff_t y = 0; y < expected->h; ++y) {
            // Rows are compared one at a time because the two surfaces may have different pitches
            // and the padding after a row is not part of the picture.
            same = same && std::memcmp(static_cast<const char*>(decoded->pixels) + y * decoded->pitch,
                                       static_cast<const char*>(expected->pixels) + y * expected->pitch,
                                       static_cast<std::size_t>(expected->w) * 4) == 0;
        }
        EXPECT_TRUE(same) << entry.path();
        SDL_FreeSurface(expected);
        ++compared;
    }
    // Without this, a folder holding no SVG files would pass with nothing compared.
    EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace Platform
