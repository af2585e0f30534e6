#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "SFStorage/ActualFile.h"
#include "SFStorage/AesEncrypter.h"
#include "SFStorage/PipeRelease.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Domain/Repositories/UnusableSaveError.h"
#include "support/ScratchDirectory.h"

// How the store refuses a save it cannot use: at once, by the file's name, saying what to do,
// and without touching anything on disk.
namespace Velmora::Data {
namespace {

using Velmora::Testing::ScratchDirectory;

class DamagedSaveTest : public testing::Test {
protected:
    ScratchDirectory scratch;
    FileDataStore store{scratch.Path()};

    SFStorage::Bytes Encrypted(const std::string& json, const std::string& passCode = "") {
        return SFStorage::AesEncrypter().Encrypt(SFStorage::ToBytes(json),
                                                 passCode.empty() ? store.PassCode() : passCode);
    }
    std::size_t EntriesInTheFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}));
    }
};

TEST_F(DamagedSaveTest, EveryRefusalNamesTheFileAndSaysWhatToDo) {
    const auto good = Encrypted(R"({"migrations":[{"Id":1}]})");
    auto flipped = good;
    flipped[flipped.size() - 17] ^= 0xFF;  // the last block no longer has its padding
    const struct {
        const char* name;
        SFStorage::Bytes content;
        const char* reason;  // the refusal's own text, which stays as it is
    } cases[] = {
        {"empty", {}, "too short"},
        {"31 bytes", SFStorage::Bytes(good.begin(), good.begin() + 31), "too short"},
        {"32 bytes", SFStorage::Bytes(good.begin(), good.begin() + 32), "no encrypted block"},
        {"47 bytes", SFStorage::Bytes(good.begin(), good.begin() + 47), "whole number"},
        {"damaged last block", flipped, "cannot decrypt"},
        {"another pass code", Encrypted("{}", "another pass code"), "cannot decrypt"},
        {"not JSON", Encrypted("plain words"), "parse error"},
        {"not an object", Encrypted("[1]"), "must be a JSON object"},
        {"a list of the wrong shape", Encrypted(R"({"users":7})"), "users: must be a list"},
        {"a rank no play gives", Encrypted(R"({"musicStageVariants":[{"BestRank":7}]})"),
         "musicStageVariants[0].BestRank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SFStorage::ActualFile().WriteAllBytes(store.DBPath(), c.content);
        try {
            store.Connect();
            ADD_FAILURE() << "the save was accepted";
        } catch (const UnusableSaveError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.Path(), store.DBPath());
            EXPECT_EQ(message.rfind(store.DBPath() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
            EXPECT_NE(message.find("velmora-save restore"), std::string::npos) << message;
            EXPECT_NE(message.find("move it away"), std::string::npos) << message;
        }
        EXPECT_FALSE(store.IsConnected());
        EXPECT_EQ(SFStorage::ActualFile().ReadAllBytes(store.DBPath()), c.content);
        EXPECT_EQ(EntriesInTheFolder(), 1u);
    }
}

// A directory, a pipe or a device named like the save is neither "no save yet" (which would start
// a new game over it) nor a save: the store says what it is, at once, and writes nothing.
TEST_F(DamagedSaveTest, ASaveThatIsNotARegularFileIsRefusedAtOnce) {
    const struct {
        const char* name;
        std::string at;  // the save or the swap file of an interrupted write
        const char* kind;
    } cases[] = {
        {"a directory as the save", "", "a directory"},
        {"a pipe as the save", "", "a named pipe"},
        {"a directory as the swap file", ".swap", "a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(scratch.Path());
        std::filesystem::create_directories(scratch.Path());
        const std::string path = store.DBPath() + c.at;
        if (std::string(c.kind) == "a named pipe") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        const auto outcome = RunReleasingPipe(path, [&] { store.Connect(); });
        EXPECT_FALSE(outcome.hung) << "opening the save waited";
        EXPECT_EQ(outcome.error.rfind(store.DBPath() + ": ", 0), 0u) << outcome.error;
        EXPECT_NE(outcome.error.find(path + " is " + c.kind), std::string::npos) << outcome.error;
        EXPECT_FALSE(store.IsConnected());
        EXPECT_EQ(EntriesInTheFolder(), 1u);
    }
}

}  // namespace
}  // namespace Velmora::Data
