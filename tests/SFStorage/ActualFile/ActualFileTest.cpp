/*
 * Runs ActualFile on a real scratch directory and pins down what its callers rely on: new files
 * only the owner can read, moves that refuse an existing target, copies that overwrite, and
 * deletes that accept a missing file. Refusals by the system come out as std::system_error. Each
 * test has its own directory, so none depends on another's files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "SFStorage/ActualFile.h"
#include "support/ScratchDirectory.h"

namespace SFStorage {
namespace {

using Velmora::Testing::ScratchDirectory;

TEST(ActualFile, CreatesFilesReadableByTheOwnerOnly) {
    ScratchDirectory scratch;
    ActualFile file;
    const std::string path = scratch.File("a.bin");
    file.WriteAllBytes(path, ToBytes("secret"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask leaves the permission bits; st_mode also holds the file type.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(file.ReadAllBytes(path), ToBytes("secret"));

    file.WriteAllBytes(path, ToBytes("shorter"));
    EXPECT_EQ(file.ReadAllBytes(path), ToBytes("shorter"));
    // From seven bytes to none: a write that did not truncate would leave the old content
    // readable.
    file.WriteAllBytes(path, {});
    EXPECT_TRUE(file.ReadAllBytes(path).empty());
}

TEST(ActualFile, MoveNeverReplacesAFile) {
    ScratchDirectory scratch;
    ActualFile file;
    const std::string a = scratch.File("a"), b = scratch.File("b"), c = scratch.File("c");
    file.WriteAllBytes(a, ToBytes("A"));
    file.WriteAllBytes(b, ToBytes("B"));
    // A plain POSIX rename would replace b without a word, so both files are read again after the
    // refusal.
    EXPECT_THROW(file.Move(a, b), std::system_error);
    EXPECT_EQ(file.ReadAllBytes(a), ToBytes("A"));
    EXPECT_EQ(file.ReadAllBytes(b), ToBytes("B"));

    file.Move(a, c);
    EXPECT_FALSE(file.Exists(a));
    EXPECT_EQ(file.ReadAllBytes(c), ToBytes("A"));
    // The source is gone since the move above, and a missing source is an error here, unlike in
    // Delete.
    EXPECT_THROW(file.Move(a, scratch.File("d")), std::system_error);
}

TEST(ActualFile, CopyOverwritesAndDeleteToleratesMissingFiles) {
    ScratchDirectory scratch;
    ActualFile file;
    const std::string a = scratch.File("a"), b = scratch.File("b");
    file.WriteAllBytes(a, ToBytes("A"));
    file.WriteAllBytes(b, ToBytes("B"));
    file.Copy(a, b);
    EXPECT_EQ(file.ReadAllBytes(b), ToBytes("A"));
    file.Delete(a);
    EXPECT_FALSE(file.Exists(a));
    EXPECT_NO_THROW(file.Delete(a));
}

TEST(ActualFile, ReportsWhatTheSystemRefuses) {
    ScratchDirectory scratch;
    ActualFile file;
    EXPECT_FALSE(file.Exists(scratch.Path().string()));  // a directory is not a file
    EXPECT_FALSE(file.Exists(scratch.File("missing/inside")));
    EXPECT_THROW(file.ReadAllBytes(scratch.File("missing")), std::system_error);
    EXPECT_THROW(file.ReadAllBytes(scratch.Path().string()), std::system_error);
    EXPECT_THROW(file.WriteAllBytes(scratch.File("missing/inside"), ToBytes("x")), std::system_error);
    // EXPECT_THROW cannot look into the exception, so the same failure is caught again to check
    // its code and that its text names the path.
    try {
        file.ReadAllBytes(scratch.File("missing"));
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(error.what()).find(scratch.File("missing")), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace SFStorage
