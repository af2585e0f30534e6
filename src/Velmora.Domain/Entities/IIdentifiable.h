#pragma once

#include <cstdint>
#include <iterator>
#include <type_traits>

namespace Velmora {

// Everything the game looks up by id: player entities, master entities and stored records.
class IIdentifiable {
public:
    virtual ~IIdentifiable() = default;
    virtual std::int32_t Id() const = 0;
};

// The one lookup rule of the game: the first element in list order with that id, or an empty
// pointer. Works on lists of shared pointers and of plain pointers alike.
template <class List>
auto FirstWithId(const List& list, std::int32_t id) {
    using Element = std::decay_t<decltype(*std::begin(list))>;
    for (const auto& element : list) {
        if (element && element->Id() == id) {
            return element;
        }
    }
    return Element{};
}

}  // namespace Velmora
