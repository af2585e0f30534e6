/*
 * Exercises SecureFileStorage from the outside: objects go in through Put and come back through
 * Get, and between the calls the tests inspect, rename or damage the files on disk. Tests that
 * touch the disk work in a scratch directory of their own, where Snapshot shows which files exist
 * and what they hold. The last test replaces the cipher and the file handler with in-memory parts,
 * so that the stored text can be read directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "SFStorage/ActualFile.h"
#include "SFStorage/AesEncrypter.h"
#include "SFStorage/Errors.h"
#include "SFStorage/SecureFileStorage.h"
#include "support/ErrorOf.h"
#include "support/ScratchDirectory.h"

namespace SFStorage {
namespace {

using Velmora::Testing::ScratchDirectory;

using Json = nlohmann::ordered_json;

// Maps each bare file name to its content, so one comparison catches changed bytes as well as
// added or removed files. Each entry is read as a file, so the directory should hold no
// subdirectories.
std::map<std::string, Bytes> Snapshot(const std::filesystem::path& directory) {
    std::map<std::string, Bytes> files;
    ActualFile file;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        files[entry.path().filename().string()] = file.ReadAllBytes(entry.path().string());
    }
    return files;
}

using Velmora::Testing::ErrorOf;

TEST(SecureFileStorage, ChecksThePathThenThePassword) {
    EXPECT_EQ(ErrorOf([] { SecureFileStorage("", "pw"); }), "filePath is invalid.");
    // With both arguments empty the path is the one reported, which fixes the order of the two
    // checks.
    EXPECT_EQ(ErrorOf([] { SecureFileStorage("", ""); }), "filePath is invalid.");
    EXPECT_EQ(ErrorOf([] { SecureFileStorage("/tmp/x", ""); }), "passsword is invalid.");
    EXPECT_THROW(SecureFileStorage("", "pw"), std::invalid_argument);
}

TEST(SecureFileStorage, RefusesANullObject) {
    ScratchDirectory scratch;
    SecureFileStorage storage(scratch.File("s.bin"), "pw");
    EXPECT_EQ(ErrorOf([&] { storage.Put(static_cast<const Json*>(nullptr)); }), "object is null.");
    // A default-constructed Json is the JSON value null, and it is refused just like a null
    // pointer. A null inside an object is fine, as the next test stores one.
    EXPECT_EQ(ErrorOf([&] { storage.Put(Json()); }), "object is null.");
    // The refusal comes before any write: neither the storage file nor a temporary one appears.
    EXPECT_TRUE(Snapshot(scratch.Path()).empty());
}

TEST(SecureFileStorage, EveryPutHasNewBytesThatReadBackAsTheSameObject) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("s.bin");
    SecureFileStorage storage(path, "pw");
    const Json object = {{"name", "Ærø 日本語"}, {"list", {1, 2, 3}}, {"nothing", nullptr}};

    EXPECT_FALSE(storage.Exists());
    storage.Put(object);
    Bytes first = ActualFile().ReadAllBytes(path);
    storage.Put(object);
    Bytes second = ActualFile().ReadAllBytes(path);

    // The object and the password are the same both times, so the bytes can differ only if
    // something fresh, such as a new salt or IV, goes into each encryption.
    EXPECT_NE(first, second);
    EXPECT_TRUE(storage.Exists());
    EXPECT_EQ(storage.Get<Json>(), object);
    EXPECT_EQ(Snapshot(scratch.Path()).size(), 1u) << "a .tran or .swap file was left behind";
    // Compact UTF-8 with non-ASCII text as it is.
    Bytes plaintext = AesEncrypter().Decrypt(second, "pw");
    EXPECT_EQ(std::string(plaintext.begin(), plaintext.end()),
              "{\"name\":\"Ærø 日本語\",\"list\":[1,2,3],\"nothing\":null}");
}

TEST(SecureFileStorage, ReadsTheSwapFileOfAnInterruptedWrite) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("s.bin");
    SecureFileStorage storage(path, "pw");
    storage.Put(Json{{"v", 1}});
    // Leaves the disk as a write does when it stops after moving the old file aside and before
    // putting the new one in its place.
    std::filesystem::rename(path, path + ".swap");

    // Exists looks at the main path alone, while Get falls back to the swap file, so false here
    // does not mean that Get will fail.
    EXPECT_FALSE(storage.Exists());
    EXPECT_EQ(storage.Get<Json>(), (Json{{"v", 1}}));
    storage.Put(Json{{"v", 2}});
    EXPECT_EQ(storage.Get<Json>(), (Json{{"v", 2}}));
    // The second Put also clears away the old .swap, leaving just the storage file.
    EXPECT_EQ(Snapshot(scratch.Path()).size(), 1u);
}

TEST(SecureFileStorage, NeverReadsALeftoverTemporaryFile) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("s.bin");
    SecureFileStorage storage(path, "pw");
    storage.Put(Json{{"v", 1}});
    // Here the one file left is the .tran, which an interrupted write may have left incomplete.
    // Even though this one holds valid content, Get must report that nothing is stored.
    std::filesystem::rename(path, path + ".tran");

    EXPECT_FALSE(storage.Exists());
    EXPECT_EQ(ErrorOf([&] { storage.Get<Json>(); }), "not found : " + path);
    EXPECT_THROW(storage.Get<Json>(), FileNotFoundError);
    storage.Put(Json{{"v", 2}});
    EXPECT_EQ(storage.Get<Json>(), (Json{{"v", 2}}));
    // A leftover .tran does not block the next Put, and it is gone afterwards.
    EXPECT_EQ(Snapshot(scratch.Path()).size(), 1u);
}

TEST(SecureFileStorage, DeleteRemovesTheFileAndItsCompanions) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("s.bin");
    SecureFileStorage storage(path, "pw");
    // Deleting when nothing has been stored is not an error.
    EXPECT_NO_THROW(storage.Delete());
    storage.Put(Json{{"v", 1}});
    // Both companions are planted by hand, since a completed Put leaves neither behind.
    ActualFile().WriteAllBytes(path + ".tran", ToBytes("t"));
    ActualFile().WriteAllBytes(path + ".swap", ToBytes("s"));
    storage.Delete();
    EXPECT_TRUE(Snapshot(scratch.Path()).empty());
}

TEST(SecureFileStorage, BadFilesFailClearlyAndChangeNothing) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("s.bin");
    // One valid encrypted file, from which the damaged cases below are cut or altered.
    Bytes good;
    {
        SecureFileStorage writer(path, "right password");
        writer.Put(Json{{"a", "a value long enough to need three cipher blocks"}});
        good = ActualFile().ReadAllBytes(path);
    }
    AesEncrypter encrypter;
    // Returns a copy of good with all eight bits of one byte inverted; good itself stays intact
    // for the other cases.
    auto flipped = [&](std::size_t index) {
        Bytes damaged = good;
        damaged[index] ^= 0xff;
        return damaged;
    };
    struct Case {
        const char* name;
        Bytes content;
        // Rows that give no password get the right one, so they can fail only because of their
        // content.
        std::string password = "right password";
    };
    // The file starts with 32 bytes of salt and IV, followed by 16-byte blocks. The cut at 47
    // leaves 47 - 32 = 15 bytes, one short of a block. Byte size - 17 ends the block before the
    // last; with CBC chaining, inverting it inverts the final plaintext byte, the padding count,
    // so a valid 1 to 16 becomes 239 to 254. The last four rows decrypt properly and must fail in
    // parsing. The explicit length 15 (7 + 1 + 7) keeps the text after the NUL.
    const Case cases[] = {
        {"empty", {}},
        {"31 bytes", Bytes(good.begin(), good.begin() + 31)},
        {"salt and IV only", Bytes(good.begin(), good.begin() + 32)},
        {"a block and a half", Bytes(good.begin(), good.begin() + 47)},
        {"wrong password", good, "wrong password"},
        {"flipped salt", flipped(3)},
        {"flipped last block", flipped(good.size() - 1)},
        {"flipped padding", flipped(good.size() - 17)},
        {"not JSON", encrypter.Encrypt(ToBytes("hello, not json"), "right password")},
        {"truncated JSON", encrypter.Encrypt(ToBytes("{\"a\":"), "right password")},
        {"not UTF-8", encrypter.Encrypt(ToBytes("{\"a\":\"\xff\xfe\"}"), "right password")},
        {"JSON, a NUL byte and more",
         encrypter.Encrypt(ToBytes(std::string("{\"a\":1}\0garbage", 15)), "right password")},
    };
    for (const auto& c : cases) {
        ActualFile().WriteAllBytes(path, c.content);
        // Taken after the bad content is in place, so the comparison below shows whether the
        // failed Get changed or added a file.
        auto before = Snapshot(scratch.Path());
        SecureFileStorage storage(path, c.password);
        std::string error = ErrorOf([&] { storage.Get<Json>(); });
        // The text "no error" stands for an action that threw nothing, so a Get that succeeds
        // fails the test here.
        EXPECT_NE(error, "no error") << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(Snapshot(scratch.Path()), before) << c.name;
    }
}

// Injected parts are used in place of the defaults, and the factory is asked once, for the path.
TEST(SecureFileStorage, UsesTheGivenSerializerCipherAndHandler) {
    // Passes bytes through unchanged, so the buffer holds the serialized text itself and can be
    // compared as a string.
    struct PlainCipher : IEncrypter {
        Bytes Encrypt(const Bytes& src, const std::string&) override { return src; }
        Bytes Decrypt(const Bytes& src, const std::string&) override { return src; }
    };
    // Keeps the stored bytes in a buffer owned by the test. An empty buffer counts as no file.
    struct Handler : IFileHandler {
        Bytes* disk;
        explicit Handler(Bytes* disk) : disk(disk) {}
        bool Exists() override { return !disk->empty(); }
        void Write(const Bytes& data) override { *disk = data; }
        Bytes Read() override { return *disk; }
        void Delete() override { disk->clear(); }
    };
    struct Factory : IFileHandlerFactory {
        Bytes* disk;
        std::vector<std::string>* asked;
        Factory(Bytes* disk, std::vector<std::string>* asked) : disk(disk), asked(asked) {}
        std::unique_ptr<IFileHandler> Create(const std::string& filePath) override {
            // Records each request, so the test can check both the path and how often a handler
            // was asked for.
            asked->push_back(filePath);
            return std::make_unique<Handler>(disk);
        }
    };
    // Declared before storage and therefore destroyed after it, because the handler and the
    // factory keep raw pointers to both.
    Bytes disk;
    std::vector<std::string> asked;
    SecureFileStorage storage("any/path", "pw", nullptr, std::make_unique<PlainCipher>(),
                              std::make_unique<Factory>(&disk, &asked));
    storage.Put(Json{{"x", 1}});
    EXPECT_EQ(std::string(disk.begin(), disk.end()), "{\"x\":1}");
    EXPECT_EQ(storage.Get<Json>(), (Json{{"x", 1}}));
    // A single entry after one Put and one Get shows that both used the same handler.
    EXPECT_EQ(asked, std::vector<std::string>{"any/path"});
}

}  // namespace
}  // namespace SFStorage
