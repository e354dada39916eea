#pragma once

#include <string>
#include <typeinfo>

namespace foundation {

// The readable full name of a type ("core::EventController").
std::string DemangledName(const std::type_info& type);

template <class T> std::string TypeName() {
    return DemangledName(typeid(T));
}

} // namespace foundation
