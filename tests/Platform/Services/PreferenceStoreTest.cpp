/*
 * Checks that typed preferences are kept in one private JSON file, and what happens when that file
 * is damaged or cannot be written. Tests often open a second store on the same directory while the
 * first still lives, which shows that a change is on disk once the setter returns. The fixture
 * captures the log so that warnings can be counted, and leaves the directory uncreated so that the
 * store has to make it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "Platform/Services/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / "preferences.json"; }
    void WriteFile(const std::string& text) {
        // Lets a test plant a file before any store has made the directory.
        fs::create_directories(dir);
        std::ofstream(File(), std::ios::binary) << text;
    }
    std::string ReadFile(const fs::path& path) const {
        // Binary mode and reading the whole buffer keep each byte, including NUL and invalid
        // UTF-8, for exact comparison.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int Warnings() const { return log.Count(Foundation::LogType::Warning); }

    Velmora::Testing::ScratchDirectory scratch;
    fs::path dir = scratch.Path() / "config";  // not there until something is written
    Velmora::Testing::LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopenWithTheirTypes) {
    {
        Platform::PreferenceStore store(dir);
        EXPECT_FALSE(fs::exists(dir));  // nothing is written before the first value
        store.SetInt("Velmora/CutInEnabled", 0);
        store.SetFloat("Velmora/NotesSpeed", 5.0f);
        store.SetFloat("Velmora/TapOffset", -0.1f);
        store.SetString("Velmora/Language", "Japanese");
    }
    Platform::PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.GetInt("Velmora/CutInEnabled"), 0);
    EXPECT_EQ(reopened.GetFloat("Velmora/NotesSpeed"), 5.0f);
    // 0.1 has no exact binary form, so the number in the file needs enough digits to round back to
    // the same float.
    EXPECT_EQ(reopened.GetFloat("Velmora/TapOffset"), -0.1f);  // bit for bit
    EXPECT_EQ(reopened.GetString("Velmora/Language"), "Japanese");
    // A value read as another type than it was stored with is absent, not converted.
    EXPECT_EQ(reopened.GetInt("Velmora/NotesSpeed"), std::nullopt);
    // The key holds an int, so the float getter treats it as absent and returns the fallback of 7.
    EXPECT_EQ(reopened.GetFloat("Velmora/CutInEnabled", 7.0f), 7.0f);
    EXPECT_EQ(reopened.GetString("Velmora/Missing", "x"), "x");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PreferenceStoreTest, WritesLeaveOnlyThePrivateFile) {
    Platform::PreferenceStore store(dir);
    store.SetInt("a", 1);
    store.SetInt("a", 2);
    // Deleting a key that is not there is no error and leaves the stored value alone.
    store.DeleteKey("missing");
    EXPECT_EQ(Platform::PreferenceStore(dir).GetInt("a"), 2);
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    // A single entry means the temporary file used for writing is gone after the rename.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    store.DeleteKey("a");
    EXPECT_FALSE(Platform::PreferenceStore(dir).HasKey("a"));
}

TEST_F(PreferenceStoreTest, DamagedFileReadsAsAbsentWithOneWarningAndIsKept) {
    // In turn: an object cut short, valid JSON that is not an object, an empty file, and bytes
    // that are not UTF-8.
    const char* damagedFiles[] = {"{\"a\": {\"int\": 1", "[1, 2]", "", "\xff\xfe garbage"};
    for (const auto* text : damagedFiles) {
        fs::remove_all(dir);
        // Warnings are counted per text, so those of the previous round must go.
        log.Clear();
        WriteFile(text);
        Platform::PreferenceStore store(dir);
        EXPECT_FALSE(store.HasKey("a")) << text;
        EXPECT_EQ(Warnings(), 1) << text;
        store.SetInt("b", 3);
        // By the end of the first write the old bytes must be under the .damaged name; overwriting
        // them would lose what the user might still recover.
        EXPECT_EQ(ReadFile(dir / "preferences.json.damaged"), text);
        EXPECT_EQ(Platform::PreferenceStore(dir).GetInt("b"), 3);
        // Still one: neither the write nor opening the new, valid file adds a warning.
        EXPECT_EQ(Warnings(), 1) << text;
    }
}

// The JSON reader takes a NUL byte for the end of the text, which would hide what follows it.
TEST_F(PreferenceStoreTest, AFileWithANulByteIsDamaged) {
    // Each half is valid JSON by itself. A reader that stopped at the NUL would report "a" as 1
    // and hide the second half, so the whole file has to count as damaged.
    const std::string text = std::string(R"({"a": {"int": 1}})") + std::string(1, '\0') + R"({"a": {"int": 2}})";
    WriteFile(text);
    Platform::PreferenceStore store(dir);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(Warnings(), 1);
    store.SetInt("b", 3);
    EXPECT_EQ(ReadFile(dir / "preferences.json.damaged"), text);
}

TEST_F(PreferenceStoreTest, UnreadableEntriesAreDroppedAndTheRestKept) {
    // 3000000000 is above the int limit of 2147483647, and 1e39 above the largest float, about
    // 3.4e38. An entry must be an object with exactly one known type, which rules out "twoTypes",
    // "bare" and "unknownType".
    WriteFile(R"({"good": {"int": 4}, "text": {"string": "ok"},
                  "wrongType": {"int": "four"}, "tooBig": {"int": 3000000000}, "twoTypes": {"int": 1, "float": 2},
                  "bare": 5, "unknownType": {"double": 1.0}, "floatTooBig": {"float": 1e39}})");
    Platform::PreferenceStore store(dir);
    EXPECT_EQ(store.GetInt("good"), 4);
    EXPECT_EQ(store.GetString("text"), "ok");
    for (const auto* key : {"wrongType", "tooBig", "twoTypes", "bare", "unknownType", "floatTooBig"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // Six entries are dropped, but they share one warning.
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(PreferenceStoreTest, FailedWriteThrowsAndKeepsTheOldValue) {
    Platform::PreferenceStore store(dir);
    store.SetInt("a", 1);
    // The temporary file's name taken by a directory makes the write fail before the rename.
    fs::create_directories(dir / "preferences.json.tmp");
    EXPECT_THROW(store.SetInt("a", 2), std::runtime_error);
    // A failed write must leave memory and disk agreeing on the old value; otherwise the session
    // would show a setting that is lost on the next start.
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(Platform::PreferenceStore(dir).GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, UnwritableDirectoryIsAClearError) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    // The store is pointed at a regular file. Opening it does not throw; the error comes with the
    // first write and has to name the path.
    Platform::PreferenceStore store(dir / "file");
    try {
        store.SetInt("a", 1);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((dir / "file").string()), std::string::npos) << error.what();
    }
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefused) {
    Platform::PreferenceStore store(dir);
    // JSON has no notation for NaN or infinity, so they are rejected before anything is stored and
    // the key stays absent.
    EXPECT_THROW(store.SetFloat("a", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(store.SetFloat("a", std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_FALSE(store.HasKey("a"));
}

}  // namespace
