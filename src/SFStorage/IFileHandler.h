/*
 * Reads, replaces and deletes stored content at a place the implementation knows, since no call
 * takes a path.
 */
#pragma once

#include "SFStorage/Bytes.h"

namespace SFStorage {

class IFileHandler {
public:
    virtual ~IFileHandler() = default;
    virtual bool Exists() = 0;
    virtual void Write(const Bytes& data) = 0;
    virtual Bytes Read() = 0;
    virtual void Delete() = 0;
};

}  // namespace SFStorage
