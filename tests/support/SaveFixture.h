#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "SFStorage/ActualFile.h"
#include "SFStorage/AesEncrypter.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/DataStore/SaveFilePassCode.h"
#include "support/CountingFile.h"
#include "support/ScratchDirectory.h"

namespace Velmora::Testing {

// A real save in a scratch directory, with every whole-file write counted.
struct SaveFixture {
    ScratchDirectory scratch;
    std::filesystem::path directory = scratch.Path() / "velmora";
    std::shared_ptr<CountingFile> file = std::make_shared<CountingFile>();
    std::shared_ptr<Data::FileDataStore> store = NewStore();

    // Another store over the same file, as the next start of the game opens it.
    std::shared_ptr<Data::FileDataStore> NewStore() {
        return std::make_shared<Data::FileDataStore>(directory, std::string(Data::DefaultSaveFilePassCode), file);
    }

    std::string SavePath() const { return (directory / "storage.bin").string(); }
    // The save as the game wrote it, decrypted.
    std::string Plaintext() const {
        const auto bytes = SFStorage::AesEncrypter().Decrypt(SFStorage::ActualFile().ReadAllBytes(SavePath()),
                                                             std::string(Data::DefaultSaveFilePassCode));
        return std::string(bytes.begin(), bytes.end());
    }
};

}  // namespace Velmora::Testing
