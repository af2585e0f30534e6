// Master documents come from the resources folder, which content makers point elsewhere while
// they work: a broken document must be an error, never a crash. The text is read as the game
// reads it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Services/JsonText.h"
#include "Velmora.Data/Master/MstCharacters.h"
#include "Velmora.Data/Master/MstMusicStages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document;
    try {
        document = Platform::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    try {
        (void)document.get<Velmora::Data::MstCharacters>();
    } catch (const std::exception&) {
    }
    try {
        (void)document.get<Velmora::Data::MstMusicStages>();
    } catch (const std::exception&) {
    }
    return 0;
}
