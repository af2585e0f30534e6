#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "SFStorage/Errors.h"
#include "SFStorage/FileHandler.h"
#include "SFStorage/PipeRelease.h"
#include "support/ScratchDirectory.h"

namespace SFStorage {
namespace {

using Velmora::Testing::ScratchDirectory;

// A directory or a pipe named like the storage file is neither "nothing stored yet" nor
// content: reading and writing both refuse at once, name the path, and leave no temporary file.
TEST(FileHandlerOnDisk, SomethingThatIsNotAFileInPlaceOfTheStorageFile) {
    const struct {
        const char* name;
        void (*make)(const std::string&);
        const char* kind;
    } cases[] = {
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }, "a directory"},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a named pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory scratch;
        const std::string path = scratch.File("storage.bin");
        c.make(path);
        FileHandler handler(path);

        const auto read = RunReleasingPipe(path, [&] { handler.Read(); });
        EXPECT_FALSE(read.hung);
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.kind), std::string::npos) << read.error;

        const auto write = RunReleasingPipe(path, [&] { handler.Write(ToBytes("new content")); });
        EXPECT_FALSE(write.hung);
        EXPECT_NE(write.error.find(path), std::string::npos) << write.error;
        EXPECT_FALSE(std::filesystem::exists(path + ".tran"));
        EXPECT_FALSE(std::filesystem::exists(path + ".swap"));
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
    }
}

// The same for the swap file, which a read falls back to.
TEST(FileHandlerOnDisk, SomethingThatIsNotAFileInPlaceOfTheSwapFile) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("storage.bin");
    std::filesystem::create_directory(path + ".swap");
    FileHandler handler(path);
    try {
        handler.Read();
        FAIL() << "a directory was read as the swap file";
    } catch (const IOError& error) {
        EXPECT_NE(std::string(error.what()).find(path + ".swap"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace SFStorage
