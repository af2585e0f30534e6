#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "SFStorage/IEncrypter.h"
#include "SFStorage/IFileHandler.h"
#include "SFStorage/IFileHandlerFactory.h"
#include "SFStorage/ISerializer.h"

namespace SFStorage {

// One object graph in one encrypted file. No cache: every Get reads and decrypts the file,
// every Put replaces it whole. Null collaborators mean the defaults (JSON text, AES, the real
// file system).
class SecureFileStorage {
public:
    SecureFileStorage(std::string filePath, std::string password, std::unique_ptr<ISerializer> selializer = nullptr,
                      std::unique_ptr<IEncrypter> encrypter = nullptr,
                      std::unique_ptr<IFileHandlerFactory> fileHandlerFactory = nullptr);

    // Anything with a to_json; an object that writes itself as JSON null is refused.
    template <class T>
    void Put(const T& obj) {
        PutJson(nlohmann::ordered_json(obj));
    }
    template <class T>
    void Put(const T* obj) {
        if (obj == nullptr) throw std::invalid_argument("object is null.");
        Put(*obj);
    }
    template <class T>
    void Put(const std::shared_ptr<T>& obj) {
        Put(obj.get());
    }

    template <class T>
    T Get() {
        return selializer->Deserialize<T>(ReadPlaintext());
    }

    bool Exists();
    void Delete();
    const std::string& FilePath() const { return filePath; }

private:
    void PutJson(const nlohmann::ordered_json& obj);
    Bytes ReadPlaintext();

    std::string filePath;
    std::string password;
    std::unique_ptr<ISerializer> selializer;
    std::unique_ptr<IEncrypter> encrypter;
    std::unique_ptr<IFileHandler> fileHandler;
};

}  // namespace SFStorage
