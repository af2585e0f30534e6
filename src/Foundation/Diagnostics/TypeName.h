#pragma once

#include <string>
#include <typeinfo>

namespace Foundation {

// The readable C++ name of a type ("Velmora::IUserRepository"), for error messages.
std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return DemangledTypeName(typeid(T));
}

}  // namespace Foundation
