#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Platform/Scene/FieldTable.h"

namespace Platform {

// Reflected types by name, for templates and settings assets. Registration is explicit (a
// static object in a static library would be dropped by the linker): each module registers
// its types once at start-up, e.g. RegisterSceneTypes(TypeRegistry::Default()).
class TypeRegistry {
public:
    template <class T>
    void Register() {
        Add(TypeOf<T>());
    }
    void Add(const TypeInfo& type);
    // Null when no type has the name.
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // The registry the game uses; it knows Transform and RectTransform from the start.
    static TypeRegistry& Default();

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

void RegisterSceneTypes(TypeRegistry& registry);

}  // namespace Platform
