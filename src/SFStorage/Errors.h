#pragma once

#include <stdexcept>
#include <string>

namespace SFStorage {

// A failure of the storage's own checks. System calls that fail raise std::system_error.
class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Neither the storage file nor the swap file of an interrupted write exists.
class FileNotFoundError : public IOError {
public:
    using IOError::IOError;
};

// The data cannot be encrypted or decrypted: wrong password, damaged file, or the random
// source failed.
class CryptographicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace SFStorage
