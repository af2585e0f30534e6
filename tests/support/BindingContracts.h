#pragma once

// Tables of what a composition binds: each contract resolves to the address of the whole object
// (so that two interfaces of one object compare equal), kept alive while compared.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "Foundation/Diagnostics/TypeName.h"
#include "Platform/Inject/Container.h"

namespace Velmora::Testing {

struct Contract {
    std::string name;
    std::string object;  // contracts naming the same object share one instance
    bool shared;
    std::function<std::shared_ptr<const void>(Platform::Container&)> resolve;
};

template <class I>
std::shared_ptr<const void> WholeObject(Platform::Container& container) {
    std::shared_ptr<I> made = container.Resolve<I>();
    if constexpr (std::is_polymorphic_v<I>) {
        return std::shared_ptr<const void>(made, dynamic_cast<const void*>(made.get()));
    } else {
        return made;
    }
}

// One instance for the scope, known under `object` (the type's name unless told).
template <class I>
Contract Shared(std::string object = Foundation::TypeNameOf<I>()) {
    return {Foundation::TypeNameOf<I>(), std::move(object), true, &WholeObject<I>};
}

// A new instance at each request.
template <class I>
Contract PerRequest() {
    return {Foundation::TypeNameOf<I>(), Foundation::TypeNameOf<I>(), false, &WholeObject<I>};
}

}  // namespace Velmora::Testing
