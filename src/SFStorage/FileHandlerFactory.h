#pragma once

#include <memory>

#include "SFStorage/IFile.h"
#include "SFStorage/IFileHandlerFactory.h"

namespace SFStorage {

// Every handler it makes shares its file system; a null file means the real one.
class FileHandlerFactory final : public IFileHandlerFactory {
public:
    explicit FileHandlerFactory(std::shared_ptr<IFile> file = nullptr);
    std::unique_ptr<IFileHandler> Create(const std::string& filePath) override;

private:
    std::shared_ptr<IFile> file;
};

}  // namespace SFStorage
