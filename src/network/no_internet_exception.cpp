#include "network/no_internet_exception.h"

#include <memory>

namespace network {

engine::Error NoInternetException::Make() {
    return engine::Error(KIND, MESSAGE, std::make_shared<NoInternetException>());
}

bool NoInternetException::Is(const engine::Error& error) {
    return error.Detail<NoInternetException>() != nullptr;
}

} // namespace network
