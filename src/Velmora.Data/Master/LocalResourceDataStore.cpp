#include "Velmora.Data/Master/LocalResourceDataStore.h"

#include <stdexcept>

namespace Velmora::Data {

nlohmann::json LocalResourceDataStore::Parse(std::string_view path) const {
    const auto text = resources.ReadText(path);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(std::string(path) + ": not valid JSON: " + error.what());
    }
}

}  // namespace Velmora::Data
