// Screenshots are written whole or not at all: a full disk or a device that refuses the bytes
// is an error naming the file, and never leaves an empty or cut file in place of an older one.
#include "Platform/Render/PngFileWriter.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/SurfacePtr.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace Platform {
namespace {

using testing::HasSubstr;

class PngFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlMedia::Acquire();
        folder = std::filesystem::temp_directory_path() / ("velmora-png-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        picture.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32));
        for (int i = 0; i < picture->w * picture->h; ++i) {
            static_cast<Uint32*>(picture->pixels)[i] = static_cast<Uint32>(i) * 2654435761u;  // noise: no small PNG
        }
    }
    void TearDown() override {
        picture.reset();
        std::filesystem::remove_all(folder);
        SdlMedia::Release();
    }
    static std::string Contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
    std::filesystem::path folder;
    SurfacePtr picture;
};

TEST_F(PngFileWriterTest, ReplacesAnOlderFileWithTheWholePicture) {
    const auto file = folder / "shot.png";
    std::ofstream(file) << "an older screenshot";
    WritePngFile(picture.get(), file);
    const SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_NE(loaded, nullptr);
    const SurfacePtr read(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(read->w, 64);
    EXPECT_EQ(static_cast<Uint32*>(read->pixels)[100], static_cast<Uint32*>(picture->pixels)[100]);
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file is left";
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(std::filesystem::status(file).permissions()), 0666 & ~mask)
        << "an ordinary file, readable as the user's other files are";
}

// Exits 3 when the write is refused with an error naming the file, 5 when reported as written.
[[noreturn]] void WriteOnAFullDisk(SDL_Surface* picture, const std::filesystem::path& file) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
        WritePngFile(picture, file);
    } catch (const std::runtime_error& e) {
        std::_Exit(std::string(e.what()).find(file.string()) != std::string::npos ? 3 : 4);
    }
    std::_Exit(5);
}

TEST_F(PngFileWriterTest, AFullDiskKeepsTheOlderFileAndLeavesNothingBehind) {
    const auto file = folder / "shot.png";
    const std::string older(5000, 'o');
    std::ofstream(file) << older;
    // The file-size limit stands in for a full disk: any write past 4 KB fails, as it would
    // on a disk with 4 KB free. In a child process, so that the limit ends with it.
    EXPECT_EXIT(WriteOnAFullDisk(picture.get(), file), testing::ExitedWithCode(3), "");
    EXPECT_EQ(Contents(file), older);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(PngFileWriterTest, DevicesAndPipesAreWrittenInPlaceAndTheirErrorsReported) {
    try {
        WritePngFile(picture.get(), "/dev/full");
        FAIL() << "reported as written";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("/dev/full"));
        EXPECT_THAT(e.what(), HasSubstr(std::strerror(ENOSPC)));
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device stays a device";
    EXPECT_NO_THROW(WritePngFile(picture.get(), "/dev/null"));

    const auto pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        WritePngFile(picture.get(), pipe);  // nothing reads it: an error, not a wait
        FAIL() << "reported as written";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(pipe.string()));
    }
    EXPECT_THROW(WritePngFile(picture.get(), folder), std::runtime_error) << "a folder";
}

TEST_F(PngFileWriterTest, ALinkIsFollowedToTheFileItNames) {
    const auto real = folder / "real.png";
    const auto link = folder / "link.png";
    std::ofstream(real) << "older";
    std::filesystem::create_symlink(real, link);
    WritePngFile(picture.get(), link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(Contents(real), "older");
}

}  // namespace
}  // namespace Platform
