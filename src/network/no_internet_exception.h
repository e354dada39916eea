#pragma once

#include "engine/error.h"

namespace network {

// The request did not reach the server. Callers test for it to tell a missing connection from a refused action.
class NoInternetException : public engine::ErrorDetail {
public:
    static constexpr const char* KIND = "NoInternetException";
    static constexpr const char* MESSAGE = "InternetReachability NotReachable";

    static engine::Error Make();
    static bool Is(const engine::Error& error);
};

} // namespace network
