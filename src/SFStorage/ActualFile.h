#pragma once

#include "SFStorage/IFile.h"

namespace SFStorage {

// The real file system. Written data is flushed to the disk before WriteAllBytes returns and
// the directory is flushed after every move and delete, so that a power cut cannot undo a
// rename or leave a renamed file empty. Files are created readable by the owner only.
class ActualFile final : public IFile {
public:
    bool Exists(const std::string& path) override;
    void Copy(const std::string& src, const std::string& dest) override;
    void Move(const std::string& src, const std::string& dest) override;
    void WriteAllBytes(const std::string& path, const Bytes& data) override;
    void Delete(const std::string& path) override;
    Bytes ReadAllBytes(const std::string& path) override;
};

}  // namespace SFStorage
