#pragma once

#include <memory>
#include <string>

#include "SFStorage/IFile.h"
#include "SFStorage/IFileHandler.h"

namespace SFStorage {

// Replaces one file so that a complete copy, old or new, is on disk at every moment: the new
// content goes to path + ".tran" and is verified, the old file is parked at path + ".swap"
// while the new one is moved into place. Read falls back to the swap file, so an interrupted
// write loses at most the new content, and a write that fails takes its complete temporary
// file away again. A directory, pipe or device in place of either file is refused at once.
class FileHandler final : public IFileHandler {
public:
    // A null file means the real file system.
    FileHandler(std::string path, std::shared_ptr<IFile> file = nullptr);

    const std::string& Path() const { return path; }
    std::string TranPath() const { return path + ".tran"; }
    std::string SwapPath() const { return path + ".swap"; }

    // Whether the storage file itself exists; the swap file is not consulted.
    bool Exists() override;
    void Write(const Bytes& data) override;
    Bytes Read() override;
    void Delete() override;

    // Whether the file at path holds exactly data (compared by MD5).
    bool Test(const std::string& testPath, const Bytes& data);

private:
    void RemoveStaleSwap();
    void DiscardTemporary() noexcept;

    std::string path;
    std::shared_ptr<IFile> file;
};

}  // namespace SFStorage
