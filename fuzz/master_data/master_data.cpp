// Master documents come from the resources folder, which content makers point elsewhere while
// they work: a broken document must be an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

#include "Velmora.Data/Master/MstCharacters.h"
#include "Velmora.Data/Master/MstMusicStages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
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
