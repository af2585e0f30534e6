#pragma once

#include "SFStorage/IFile.h"

namespace SFStorage {

// The real file system. Written data is flushed to the disk before WriteAllBytes returns and
// the directory is flushed after every move and delete, so that a power cut cannot undo a
// rename or leave a renamed file empty. Files are created readable by the owner only.
// Only regular files are read, and only up to a size limit: a stored file is a few kilobytes,
// so a path that names a pipe, a device or a huge file is refused at once instead of waiting
// for a writer or filling the memory.
class ActualFile final : public IFile {
public:
    // Far beyond any save, small enough that a wrong file cannot take the memory.
    static constexpr std::size_t DefaultMaxFileSize = std::size_t{64} << 20;

    explicit ActualFile(std::size_t maxFileSize = DefaultMaxFileSize) : maxFileSize(maxFileSize) {}

    bool Exists(const std::string& path) override;
    void Copy(const std::string& src, const std::string& dest) override;
    void Move(const std::string& src, const std::string& dest) override;
    void WriteAllBytes(const std::string& path, const Bytes& data) override;
    void Delete(const std::string& path) override;
    Bytes ReadAllBytes(const std::string& path) override;
    void RequireFileOrNothing(const std::string& path) override;

private:
    std::size_t maxFileSize;
};

}  // namespace SFStorage
