#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace SFStorage {
class IFile;
}  // namespace SFStorage

namespace Velmora::Data {

// The last saves the game wrote and read back, kept as copies of the save file (same format, so
// every tool reads them) in a folder of their own beside it: for DIR/storage.bin,
// DIR/backups/storage-000012-20260102T101112Z.bin, numbered in the order they were made. The
// save, its ".tran" and ".swap" keep their meaning. Only the oldest of these backups is ever
// deleted, and only once a newer one is complete; other files in the folder are left alone.
class SaveBackups {
public:
    static constexpr std::string_view FolderName = "backups";
    static constexpr std::size_t Kept = 3;

    struct Entry {
        std::string name;  // the file name
        std::string path;
        std::int64_t sequence = 0;
        std::string writtenAt;  // UTC, "2026-01-02T10:11:12Z"
    };

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // A null file means the real file system (the folder itself is always read from the disk).
    SaveBackups(std::string savePath, std::shared_ptr<SFStorage::IFile> file,
                Clock now = std::chrono::system_clock::now);

    std::string Folder() const;
    // Copies the save as it is on disk now in as the newest backup, checks that the copy reads
    // back as the save, then deletes the oldest backups beyond Kept. Throws when the copy cannot
    // be made; the backups there already are then untouched.
    void Add();
    // Newest first.
    std::vector<Entry> List() const;

private:
    std::string savePath;
    std::shared_ptr<SFStorage::IFile> file;
    Clock now;
};

// "20260102T101112Z" for a moment, as backup and kept-file names carry it.
std::string CompactUtcStamp(std::chrono::system_clock::time_point moment);

}  // namespace Velmora::Data
