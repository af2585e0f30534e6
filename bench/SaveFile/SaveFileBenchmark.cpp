// Put and Get of a save the size of a well-played game, on the real file system (with its
// flushes) and on an in-memory one (the cost of JSON, key derivation and AES alone).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "SFStorage/FileHandlerFactory.h"
#include "SFStorage/IFile.h"
#include "SFStorage/SecureFileStorage.h"
#include "Velmora.Data/DataStore/SaveFilePassCode.h"
#include "Velmora.Data/DataStore/Tables.h"

namespace {

using namespace Velmora::Data;

// Keeps each file's bytes in a map under its exact path string, so no folder has to exist and two
// spellings of one path are two files. The contents live only as long as this object, so a save
// can be read back only through the storage that wrote it.
class MemoryFile final : public SFStorage::IFile {
public:
    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    // The right side is evaluated first, so a missing source throws std::out_of_range before an
    // entry for dest is made. Inserting into a std::map leaves the reference from at valid.
    void Copy(const std::string& src, const std::string& dest) override { files[dest] = files.at(src); }
    void Move(const std::string& src, const std::string& dest) override {
        // Hands the bytes over without copying them; the erase then removes the emptied entry, so
        // that Exists(src) turns false.
        files[dest] = std::move(files.at(src));
        files.erase(src);
    }
    void WriteAllBytes(const std::string& path, const SFStorage::Bytes& data) override { files[path] = data; }
    void Delete(const std::string& path) override { files.erase(path); }
    // Throws std::out_of_range for an unknown path, whereas Delete ignores one. The caller gets
    // its own copy.
    SFStorage::Bytes ReadAllBytes(const std::string& path) override { return files.at(path); }

private:
    std::map<std::string, SFStorage::Bytes> files;
};

// 3 migrations, the user, 6 characters with 12 variants, 10 stages with 30 difficulty variants.
Tables RealisticSave() {
    Tables tables;
    for (int id = 1; id <= 3; ++id) tables.migrations.push_back(std::make_shared<MigrationData>(id));
    auto user = std::make_shared<UserData>();
    user->SetId(1);
    user->SetTutorialStatus(Velmora::UserTutorialStatus::Done);
    user->SetSelectedCharacterVariantId(7);
    user->SetCheckedLatestReleaseNote("1.4.0");
    tables.users.push_back(user);
    for (int id = 1; id <= 6; ++id) {
        auto character = std::make_shared<CharacterData>();
        character->SetId(id);
        character->SetMstCharacterId(id);
        character->SetExp(id * 37);
        tables.characters.push_back(character);
        for (int v = 0; v < 2; ++v) {
            auto variant = std::make_shared<CharacterVariantData>();
            // The size before the push gives ids that run on from 1 across characters: character 2
            // starts with two variants stored, so its first gets id 3.
            variant->SetId(static_cast<int>(tables.characterVariants.size()) + 1);
            variant->SetMstCharacterId(id);
            // Character 3 gets 30 and 31.
            variant->SetMstCharacterVariantId(id * 10 + v);
            tables.characterVariants.push_back(variant);
        }
    }
    for (int id = 1; id <= 10; ++id) {
        auto stage = std::make_shared<MusicStageData>();
        stage->SetId(id);
        stage->SetMstMusicStageId(id);
        tables.musicStages.push_back(stage);
        for (int v = 1; v <= 3; ++v) {
            auto variant = std::make_shared<MusicStageVariantData>();
            variant->SetId(static_cast<int>(tables.musicStageVariants.size()) + 1);
            variant->SetMstMusicStageId(id);
            variant->SetMstMusicStageVariantId(id * 100 + v);
            variant->SetBestRank(v + 1);
            // Differs for each variant: stage 10 with v = 3 gives 600000 + 10000 + 3 = 610003.
            variant->SetBestScore(600000 + id * 1000 + v);
            variant->SetMaxCombo(300 + id);
            variant->SetFullComboAchieved(v == 1);
            tables.musicStageVariants.push_back(variant);
        }
    }
    return tables;
}

// Declare it before the storage that uses the folder: locals are destroyed in reverse order, so
// the storage is gone before the folder is removed.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // path can be set only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
        path = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

std::unique_ptr<SFStorage::SecureFileStorage> Storage(const std::string& path, bool inMemory) {
    std::shared_ptr<SFStorage::IFile> file;
    // Only the in-memory case supplies a file object; for a disk run the factory receives a null
    // pointer.
    if (inMemory) file = std::make_shared<MemoryFile>();
    return std::make_unique<SFStorage::SecureFileStorage>(path, std::string(DefaultSaveFilePassCode), nullptr, nullptr,
                                                          std::make_unique<SFStorage::FileHandlerFactory>(file));
}

void Put(benchmark::State& state, bool inMemory) {
    ScratchFolder scratch;
    auto storage = Storage((scratch.path / "storage.bin").string(), inMemory);
    const Tables tables = RealisticSave();
    // Folder, storage and tables are made before the loop and so are not timed. Each pass writes
    // to the same path, so from the second on a save is already there.
    for (auto _ : state) storage->Put(tables);
    // The size of the plain JSON text, before encryption, worked out after the timed loop has
    // ended.
    state.counters["bytes"] = static_cast<double>(nlohmann::ordered_json(tables).dump().size());
}

void Get(benchmark::State& state, bool inMemory) {
    ScratchFolder scratch;
    auto storage = Storage((scratch.path / "storage.bin").string(), inMemory);
    // Gives the loop something to read; it must go through this same storage, since a MemoryFile
    // is not shared between storages.
    storage->Put(RealisticSave());
    for (auto _ : state) benchmark::DoNotOptimize(storage->Get<Tables>());
}

// BENCHMARK registers a function that takes only the State, so these wrappers fix the inMemory
// flag.
void BM_PutOnDisk(benchmark::State& state) {
    Put(state, false);
}
void BM_GetOnDisk(benchmark::State& state) {
    Get(state, false);
}
void BM_PutInMemory(benchmark::State& state) {
    Put(state, true);
}
void BM_GetInMemory(benchmark::State& state) {
    Get(state, true);
}

BENCHMARK(BM_PutOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PutInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
