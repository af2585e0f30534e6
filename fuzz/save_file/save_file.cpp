// Feeds arbitrary bytes to what reads a save: first as the encrypted container (with the
// game's pass code), then as the decrypted JSON tables, and tables that read are checked for
// whether they hold together. Any input must end in a value or in one of the store's own
// exceptions, never in a crash.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "SFStorage/AesEncrypter.h"
#include "SFStorage/JsonTextSerializer.h"
#include "Velmora.Data/DataStore/SaveCoherence.h"
#include "Velmora.Data/DataStore/SaveFilePassCode.h"
#include "Velmora.Data/DataStore/Tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SFStorage::Bytes bytes(data, data + size);
    SFStorage::JsonTextSerializer serializer;
    try {
        (void)Velmora::Data::FindIncoherence(serializer.Deserialize<Velmora::Data::Tables>(bytes));
    } catch (const std::exception&) {
    }
    try {
        SFStorage::AesEncrypter encrypter;
        const auto plain = encrypter.Decrypt(bytes, std::string(Velmora::Data::DefaultSaveFilePassCode));
        (void)serializer.Deserialize<Velmora::Data::Tables>(plain);
    } catch (const std::exception&) {
    }
    return 0;
}
