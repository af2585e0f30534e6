#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Services/ResourceFolder.h"

namespace Velmora::Data {

// Loads JSON text resources into records. Every failure names the resource: "not found : <path>"
// when it is missing, "<path>: <what is wrong>" when it is not what T expects.
class LocalResourceDataStore {
public:
    explicit LocalResourceDataStore(Platform::ResourceFolder resources) : resources(std::move(resources)) {}

    template <class T>
    T Load(std::string_view path) const {
        const auto document = Parse(path);
        try {
            return document.get<T>();
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string(path) + ": " + error.what());
        }
    }

    const Platform::ResourceFolder& Resources() const { return resources; }

private:
    nlohmann::json Parse(std::string_view path) const;

    Platform::ResourceFolder resources;
};

}  // namespace Velmora::Data
