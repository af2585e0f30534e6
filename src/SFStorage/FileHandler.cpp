#include "SFStorage/FileHandler.h"

#include <chrono>
#include <thread>

#include "SFStorage/ActualFile.h"
#include "SFStorage/Errors.h"
#include "SFStorage/MD5.h"

namespace SFStorage {
namespace {

// Deletion is immediate on local file systems; the wait only covers ones where it is not.
constexpr int StaleSwapChecks = 50;
constexpr auto StaleSwapPause = std::chrono::milliseconds(2);

}  // namespace

FileHandler::FileHandler(std::string path, std::shared_ptr<IFile> file)
    : path(std::move(path)), file(file ? std::move(file) : std::make_shared<ActualFile>()) {}

bool FileHandler::Exists() {
    return file->Exists(path);
}

void FileHandler::Write(const Bytes& data) {
    const std::string tranPath = TranPath();
    const std::string swapPath = SwapPath();
    // A directory or a pipe in the way would otherwise only show at the move, after the new
    // content had been written beside it.
    file->RequireFileOrNothing(path);
    file->RequireFileOrNothing(swapPath);

    bool readBack = false;
    try {
        file->WriteAllBytes(tranPath, data);
        readBack = Test(tranPath, data);
    } catch (...) {
        DiscardTemporary();
        throw;
    }
    // A temporary file that differs from the data is not complete; it stays for a look at it.
    if (!readBack) throw IOError("writing file is failed.");

    try {
        const bool storageExists = file->Exists(path);
        // Without the storage file a swap file is the only complete copy of the previous write
        // (it stopped between parking the old file and moving the new one in): it must stay
        // until the new file is in place.
        if (storageExists) {
            RemoveStaleSwap();
            file->Move(path, swapPath);
        }
        file->Move(tranPath, path);
    } catch (...) {
        // The write failed: a whole copy of content that never became the stored file must not
        // be left beside it. The previous content is still the storage file or the swap file.
        DiscardTemporary();
        throw;
    }
    file->Delete(swapPath);
}

void FileHandler::DiscardTemporary() noexcept {
    try {
        file->Delete(TranPath());
    } catch (...) {
        // The error that stopped the write is the one to report.
    }
}

void FileHandler::RemoveStaleSwap() {
    const std::string swapPath = SwapPath();
    for (int check = 0; file->Exists(swapPath); ++check) {
        if (check == StaleSwapChecks) throw IOError("cannot remove the old swap file " + swapPath);
        if (check > 0) std::this_thread::sleep_for(StaleSwapPause);
        file->Delete(swapPath);
    }
}

Bytes FileHandler::Read() {
    file->RequireFileOrNothing(path);
    if (file->Exists(path)) return file->ReadAllBytes(path);
    const std::string swapPath = SwapPath();
    file->RequireFileOrNothing(swapPath);
    if (file->Exists(swapPath)) return file->ReadAllBytes(swapPath);
    throw FileNotFoundError("not found : " + path);
}

void FileHandler::Delete() {
    file->Delete(path);
    file->Delete(TranPath());
    file->Delete(SwapPath());
}

bool FileHandler::Test(const std::string& testPath, const Bytes& data) {
    return MD5::Compute(file->ReadAllBytes(testPath)) == MD5::Compute(data);
}

}  // namespace SFStorage
