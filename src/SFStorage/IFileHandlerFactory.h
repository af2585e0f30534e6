/*
 * Lets the storage obtain a handler for a path without knowing what file system lies behind it.
 */
#pragma once

#include <memory>
#include <string>

#include "SFStorage/IFileHandler.h"

namespace SFStorage {

class IFileHandlerFactory {
public:
    virtual ~IFileHandlerFactory() = default;
    virtual std::unique_ptr<IFileHandler> Create(const std::string& filePath) = 0;
};

}  // namespace SFStorage
