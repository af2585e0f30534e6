/*
 * Drives FileHandler over an in-memory disk that fails at a chosen call, and checks that an
 * interrupted write still leaves complete content to read. Beside the storage file there may be a
 * .tran file, the new content on its way in, and a .swap file, the earlier content a read falls
 * back on. The fault tests take each start state and fail call 0, then 1, and so on until a write
 * completes, looking at the disk after every attempt. The other tests cover the read-back check, a
 * swap file that cannot be removed, and which files Exists, Read and Delete look at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SFStorage/Errors.h"
#include "SFStorage/FileHandler.h"
#include "SFStorage/FileHandler/MemoryFile.h"

namespace SFStorage {
namespace {

const std::string P = "/save/storage.bin";
// The contents all differ, so a read tells which file it came from. Older sits only in stale swap
// files next to a storage file, where a read must not return it.
const Bytes Older = ToBytes("older complete content");
const Bytes Old = ToBytes("previous complete content");
const Bytes New = ToBytes("the new content, a little longer than the old");

struct StartState {
    const char* name;
    std::map<std::string, Bytes> files;
    std::optional<Bytes> previous;  // what a read gives before the write, if anything
};

// Each state is one a write may find at its start. In the last, a half-written temporary file
// counts as nothing: a read must report "not found" rather than return it.
std::vector<StartState> StartStates() {
    return {
        {"nothing written yet", {}, std::nullopt},
        {"a stored file", {{P, Old}}, Old},
        {"only the swap file of an interrupted write", {{P + ".swap", Old}}, Old},
        {"a stored file and a stale swap file", {{P, Old}, {P + ".swap", Older}}, Old},
        {"a stored file and a stale temporary file", {{P, Old}, {P + ".tran", ToBytes("half")}}, Old},
        {"only a stale temporary file", {{P + ".tran", ToBytes("half")}}, std::nullopt},
    };
}

// What a fresh start reads: the previous content or the new one, or "not found" when nothing
// complete was ever on disk.
void ExpectCompleteContent(MemoryFile& disk, const StartState& state, const std::string& context) {
    // Switches the fault off, for the read here and also for whatever the caller does with the
    // disk afterwards.
    disk.failAt = -1;
    // The disk lives on the test's stack, so the deleter does nothing. This also lets several
    // handlers, one after another, work on the same disk as if the program had been started again.
    FileHandler fresh(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
    try {
        Bytes read = fresh.Read();
        bool isNew = read == New;
        bool isPrevious = state.previous && read == *state.previous;
        EXPECT_TRUE(isNew || isPrevious) << context << ": read " << std::string(read.begin(), read.end());
    } catch (const FileNotFoundError&) {
        // "Not found" is right only if nothing complete was there before the write.
        EXPECT_FALSE(state.previous.has_value()) << context << ": the previous content was lost";
    }
}

TEST(FileHandlerWrite, AFaultAtAnyStepLeavesThePreviousOrTheNewContent) {
    const MemoryFile::Fault faults[] = {MemoryFile::Fault::Before, MemoryFile::Fault::After,
                                        MemoryFile::Fault::Partial};
    for (const auto& state : StartStates()) {
        for (auto fault : faults) {
            // The number of calls a write makes is not written down here: the loop moves the fault
            // one call further each time and stops once a write completes. The assertion at the
            // bottom keeps it from running for ever if none does.
            for (int step = 0;; ++step) {
                MemoryFile disk;
                disk.files = state.files;
                disk.failAt = step;
                disk.fault = fault;
                std::string context = std::string(state.name) + ", fault " + std::to_string(static_cast<int>(fault)) +
                                      " at call " + std::to_string(step);
                FileHandler handler(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
                bool completed = false;
                try {
                    handler.Write(New);
                    completed = true;
                } catch (const std::runtime_error&) {
                }
                ExpectCompleteContent(disk, state, context);

                // The next start writes again without trouble and leaves no companions behind.
                FileHandler next(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
                // ExpectCompleteContent has switched the fault off, so this write runs undisturbed
                // over whatever the failed one left.
                next.Write(ToBytes("after recovery"));
                EXPECT_EQ(next.Read(), ToBytes("after recovery")) << context;
                EXPECT_EQ(disk.files.count(P + ".tran") + disk.files.count(P + ".swap"), 0u) << context;

                if (completed) break;
                ASSERT_LT(step, 100) << context;
            }
        }
    }
}

// A write that fails once its temporary file is complete takes that file away again: a whole
// copy of the new content must not lie about as if it were something to keep. (A temporary file
// that did not read back as written stays, as it is not complete.)
TEST(FileHandlerWrite, AFailedWriteLeavesNoCompleteTemporaryFile) {
    // Partial is left out, since the temporary file it leaves is not complete and may stay.
    const MemoryFile::Fault faults[] = {MemoryFile::Fault::Before, MemoryFile::Fault::After};
    for (const auto& state : StartStates()) {
        for (auto fault : faults) {
            for (int step = 0;; ++step) {
                MemoryFile disk;
                disk.files = state.files;
                disk.failAt = step;
                disk.fault = fault;
                const std::string context = std::string(state.name) + ", fault " +
                                            std::to_string(static_cast<int>(fault)) + " at call " +
                                            std::to_string(step);
                FileHandler handler(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
                try {
                    handler.Write(New);
                    break;
                } catch (const std::runtime_error&) {
                }
                const auto tran = disk.files.find(P + ".tran");
                // No temporary file is fine, and so is one with other content, such as the stale
                // "half" of a start state; only a full copy of New fails.
                EXPECT_TRUE(tran == disk.files.end() || tran->second != New) << context;
                ASSERT_LT(step, 100) << context;
            }
        }
    }
}

TEST(FileHandlerWrite, LeavesOnlyTheStorageFile) {
    for (const auto& state : StartStates()) {
        MemoryFile disk;
        disk.files = state.files;
        FileHandler handler(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
        handler.Write(New);
        // Compares the whole disk, so any leftover companion file fails as well as wrong content.
        EXPECT_EQ(disk.files, (std::map<std::string, Bytes>{{P, New}})) << state.name;
        EXPECT_TRUE(handler.Exists()) << state.name;
    }
}

TEST(FileHandlerWrite, AReadBackThatDiffersFailsAndTouchesNothingElse) {
    MemoryFile disk;
    disk.files = {{P, Old}, {P + ".swap", Older}};
    disk.failAt = 0;  // the write of the temporary file
    disk.fault = MemoryFile::Fault::Corrupt;
    FileHandler handler(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
    try {
        handler.Write(New);
        FAIL() << "the damaged temporary file was accepted";
    } catch (const IOError& error) {
        EXPECT_STREQ(error.what(), "writing file is failed.");
    }
    // The read-back comes before the old files are touched, so both are as they were, and the
    // damaged temporary file is still there.
    EXPECT_EQ(disk.files.at(P), Old);
    EXPECT_EQ(disk.files.at(P + ".swap"), Older);
    EXPECT_EQ(disk.files.count(P + ".tran"), 1u);
}

TEST(FileHandlerWrite, GivesUpOnASwapFileThatWillNotGo) {
    MemoryFile disk;
    disk.files = {{P, Old}, {P + ".swap", Older}};
    // The stale swap file stays whatever the handler does. The write has to notice and throw, with
    // the storage file still in place.
    disk.deleteIgnored = true;
    FileHandler handler(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
    EXPECT_THROW(handler.Write(New), IOError);
    EXPECT_EQ(disk.files.at(P), Old);
}

TEST(FileHandler, ReadsTheSwapFileOnlyWhenTheStorageFileIsMissing) {
    struct Case {
        std::map<std::string, Bytes> files;
        bool exists;
        std::optional<Bytes> read;
    };
    // In the second case Exists says false although Read succeeds: Exists answers for the storage
    // file alone, while Read falls back on the swap file. A temporary file counts for neither.
    const Case cases[] = {
        {{{P, Old}, {P + ".swap", Older}}, true, Old},
        {{{P + ".swap", Old}}, false, Old},
        {{{P + ".tran", Old}}, false, std::nullopt},
        {{}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        MemoryFile disk;
        disk.files = c.files;
        FileHandler handler(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
        EXPECT_EQ(handler.Exists(), c.exists);
        if (c.read) {
            EXPECT_EQ(handler.Read(), *c.read);
        } else {
            try {
                handler.Read();
                ADD_FAILURE() << "read something from " << c.files.size() << " files";
            } catch (const FileNotFoundError& error) {
                // The message names the storage file, even though the swap file was missing too.
                EXPECT_EQ(std::string(error.what()), "not found : " + P);
            }
        }
    }
}

// The unrelated file in the same directory must survive, and a second Delete finds nothing and
// does not throw.
TEST(FileHandler, DeleteRemovesAllThreeFilesAndToleratesNone) {
    MemoryFile disk;
    disk.files = {{P, Old}, {P + ".tran", New}, {P + ".swap", Older}, {"/save/other", Old}};
    FileHandler handler(P, std::shared_ptr<IFile>(&disk, [](IFile*) {}));
    handler.Delete();
    EXPECT_EQ(disk.files, (std::map<std::string, Bytes>{{"/save/other", Old}}));
    EXPECT_NO_THROW(handler.Delete());
}

}  // namespace
}  // namespace SFStorage
