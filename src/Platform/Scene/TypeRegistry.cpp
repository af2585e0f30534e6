/*
 * Maps type names to TypeInfo pointers, and builds the default registry with the scene's types on
 * first use. Entries point at the TypeInfo passed to Add, which must outlive the registry.
 */
#include "Platform/Scene/TypeRegistry.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Platform/Scene/RectTransform.h"

namespace Platform {

void TypeRegistry::Add(const TypeInfo& type) {
    // emplace leaves an existing entry alone, so adding the same TypeInfo twice does nothing,
    // while a different one under a taken name throws.
    const auto [at, added] = types_.emplace(type.Name(), &type);
    if (!added && at->second != &type) {
        throw std::logic_error(fmt::format("two types are registered as \"{}\"", type.Name()));
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& entry : types_) {
        names.push_back(entry.first);
    }
    return names;
}

TypeRegistry& TypeRegistry::Default() {
    static TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterSceneTypes(r);
        return r;
    }();
    return registry;
}

void RegisterSceneTypes(TypeRegistry& registry) {
    registry.Register<Transform>();
    registry.Register<RectTransform>();
}

}  // namespace Platform
