#pragma once

#include <string>

#include "SFStorage/Bytes.h"

namespace SFStorage {

// The file-system seam of the storage; tests replace it to break writes at any step.
class IFile {
public:
    virtual ~IFile() = default;
    virtual bool Exists(const std::string& path) = 0;
    // Overwrites an existing dest.
    virtual void Copy(const std::string& src, const std::string& dest) = 0;
    // dest must not exist.
    virtual void Move(const std::string& src, const std::string& dest) = 0;
    virtual void WriteAllBytes(const std::string& path, const Bytes& data) = 0;
    // Deleting a file that does not exist is not an error.
    virtual void Delete(const std::string& path) = 0;
    virtual Bytes ReadAllBytes(const std::string& path) = 0;

    // Throws IOError naming path when something other than a regular file sits there (a
    // directory, a pipe, a device): it can neither be read as content nor be replaced by a file.
    // Nothing at path is fine. Only a real file system can hold such things.
    virtual void RequireFileOrNothing(const std::string& path) { (void)path; }
};

}  // namespace SFStorage
