#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SFStorage/ActualFile.h"
#include "SFStorage/Errors.h"
#include "SFStorage/PipeRelease.h"
#include "support/ErrorOf.h"
#include "support/ScratchDirectory.h"

namespace SFStorage {
namespace {

using Velmora::Testing::ScratchDirectory;

using Velmora::Testing::ErrorOf;

// What sits where a file is expected: each is refused at once, by name, and the refusal says
// what it is, instead of blocking on a pipe or reading a device for ever.
TEST(ActualFileRefuses, WhatIsNotARegularFileAtOnce) {
    ScratchDirectory scratch;
    const std::string directory = scratch.File("a directory");
    const std::string pipe = scratch.File("a pipe");
    std::filesystem::create_directory(directory);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* kind;
    };
    std::vector<Case> cases = {{directory, "a directory"}, {pipe, "a named pipe"}};
    if (std::filesystem::is_character_file("/dev/zero")) cases.push_back({"/dev/zero", "a device"});

    ActualFile file;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto outcome = RunReleasingPipe(pipe, [&] { file.ReadAllBytes(c.path); });
        EXPECT_FALSE(outcome.hung) << "the read waited";
        EXPECT_NE(outcome.error.find(c.path), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find(c.kind), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find("not a regular file"), std::string::npos) << outcome.error;

        const std::string required = ErrorOf([&] { file.RequireFileOrNothing(c.path); });
        EXPECT_NE(required.find(c.path), std::string::npos) << required;
        EXPECT_NE(required.find(c.kind), std::string::npos) << required;
        EXPECT_THROW(file.RequireFileOrNothing(c.path), IOError);
    }
    EXPECT_NO_THROW(file.RequireFileOrNothing(scratch.File("nothing here")));
    file.WriteAllBytes(scratch.File("a file"), ToBytes("x"));
    EXPECT_NO_THROW(file.RequireFileOrNothing(scratch.File("a file")));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));  // refusing touched nothing
}

// A save is a few kilobytes; a file far larger is not one and must not fill the memory.
TEST(ActualFileRefuses, AFileLargerThanItsLimit) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("big");
    ActualFile small(10);
    small.WriteAllBytes(path, Bytes(10, 1));
    EXPECT_EQ(small.ReadAllBytes(path).size(), 10u);
    small.WriteAllBytes(path, Bytes(11, 1));
    const std::string error = ErrorOf([&] { small.ReadAllBytes(path); });
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("11 bytes"), std::string::npos) << error;
    EXPECT_NE(error.find("at most 10"), std::string::npos) << error;

    // The default limit is 64 MiB; a sparse file one byte past it is refused before any read.
    EXPECT_EQ(ActualFile::DefaultMaxFileSize, std::size_t{64} << 20);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(ActualFile::DefaultMaxFileSize + 1)), 0);
    EXPECT_THROW(ActualFile().ReadAllBytes(path), IOError);
}

}  // namespace
}  // namespace SFStorage
