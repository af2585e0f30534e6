/*
 * Settles on one file system at construction; each Create then only binds a path to that same
 * shared instance.
 */
#include "SFStorage/FileHandlerFactory.h"

#include "SFStorage/ActualFile.h"
#include "SFStorage/FileHandler.h"

namespace SFStorage {

FileHandlerFactory::FileHandlerFactory(std::shared_ptr<IFile> file)
    : file(file ? std::move(file) : std::make_shared<ActualFile>()) {}

std::unique_ptr<IFileHandler> FileHandlerFactory::Create(const std::string& filePath) {
    return std::make_unique<FileHandler>(filePath, file);
}

}  // namespace SFStorage
