/*
 * Chains a serializer, an encrypter and a file handler: a Put goes from JSON to bytes to
 * ciphertext to file, and a Get takes the same path backwards. The path and the password are
 * checked before any default collaborator is made. The password stays in memory for the object's
 * lifetime, because each read and write needs it again.
 */
#include "SFStorage/SecureFileStorage.h"

#include "SFStorage/AesEncrypter.h"
#include "SFStorage/FileHandlerFactory.h"
#include "SFStorage/JsonTextSerializer.h"

namespace SFStorage {
namespace {

std::string CheckedFilePath(std::string filePath) {
    if (filePath.empty()) throw std::invalid_argument("filePath is invalid.");
    return filePath;
}

std::string CheckedPassword(std::string password) {
    if (password.empty()) throw std::invalid_argument("passsword is invalid.");
    return password;
}

}  // namespace

SecureFileStorage::SecureFileStorage(std::string filePath, std::string password,
                                     std::unique_ptr<ISerializer> selializer, std::unique_ptr<IEncrypter> encrypter,
                                     std::unique_ptr<IFileHandlerFactory> fileHandlerFactory)
    : filePath(CheckedFilePath(std::move(filePath))),
      password(CheckedPassword(std::move(password))),
      selializer(selializer ? std::move(selializer) : std::make_unique<JsonTextSerializer>()),
      encrypter(encrypter ? std::move(encrypter) : std::make_unique<AesEncrypter>()) {
    if (!fileHandlerFactory) fileHandlerFactory = std::make_unique<FileHandlerFactory>();
    // this-> is needed: the parameter of the same name has been moved from. Only the handler is
    // kept; the factory goes with the constructor.
    fileHandler = fileHandlerFactory->Create(this->filePath);
}

void SecureFileStorage::PutJson(const nlohmann::ordered_json& obj) {
    if (obj.is_null()) throw std::invalid_argument("object is null.");
    // Serializing and encrypting finish before Write starts, so an exception from either leaves
    // the stored file untouched.
    fileHandler->Write(encrypter->Encrypt(selializer->Serialize(obj), password));
}

Bytes SecureFileStorage::ReadPlaintext() {
    return encrypter->Decrypt(fileHandler->Read(), password);
}

bool SecureFileStorage::Exists() {
    return fileHandler->Exists();
}

void SecureFileStorage::Delete() {
    fileHandler->Delete();
}

}  // namespace SFStorage
