/*
 * Reads a text resource and parses it as JSON for Load, putting the resource's path before a parse
 * error, which would not name it.
 */
#include "Velmora.Data/Master/LocalResourceDataStore.h"

#include <stdexcept>

#include "Platform/Services/JsonText.h"

namespace Velmora::Data {

nlohmann::json LocalResourceDataStore::Parse(std::string_view path) const {
    const auto text = resources.ReadText(path);
    try {
        return Platform::ParseJsonText(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(std::string(path) + ": not valid JSON: " + error.what());
    }
}

}  // namespace Velmora::Data
