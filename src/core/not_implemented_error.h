#pragma once

#include <stdexcept>
#include <string>

namespace core {

// Thrown by an operation a class has no meaning for, so that a caller relying on it learns at once.
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

} // namespace core
