/*
 * Passes each file operation on to a real file object it owns, and adds a counter and a refusal
 * switch to whole-file writes alone. Copies, moves and deletes are neither counted nor refused.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "SFStorage/ActualFile.h"

namespace Velmora::Testing {

// The real file system, counting the writes of whole files and able to refuse them.
class CountingFile final : public SFStorage::IFile {
public:
    int writes = 0;
    bool refuseWrites = false;

    bool Exists(const std::string& path) override { return disk.Exists(path); }
    void Copy(const std::string& src, const std::string& dest) override { disk.Copy(src, dest); }
    void Move(const std::string& src, const std::string& dest) override { disk.Move(src, dest); }
    void WriteAllBytes(const std::string& path, const SFStorage::Bytes& data) override {
        // Thrown before the counter and the disk are touched, so a refused write leaves both the
        // count and the old file as they were.
        if (refuseWrites) throw std::runtime_error("No space left on device");
        ++writes;
        disk.WriteAllBytes(path, data);
    }
    void Delete(const std::string& path) override { disk.Delete(path); }
    SFStorage::Bytes ReadAllBytes(const std::string& path) override { return disk.ReadAllBytes(path); }

private:
    SFStorage::ActualFile disk;
};

}  // namespace Velmora::Testing
