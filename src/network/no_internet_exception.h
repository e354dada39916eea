#pragma once

#include "engine/error.h"

#include <string>

namespace engine {
struct HttpResponse;
}

namespace network {

// The request did not reach the server. Callers test for it to tell a missing connection from a refused action.
// The message stays the reachability text; the outcome says what the transfer ended with.
class NoInternetException : public engine::ErrorDetail {
public:
    static constexpr const char* KIND = "NoInternetException";
    static constexpr const char* MESSAGE = "InternetReachability NotReachable";

    NoInternetException() = default;
    explicit NoInternetException(std::string outcome) : m_outcome(std::move(outcome)) {}

    static engine::Error Make(std::string outcome = {});
    static bool Is(const engine::Error& error);
    // "HTTP 500", "no answer within 15 s", "no connection: ..."; empty when nothing was sent.
    static std::string OutcomeOf(const engine::HttpResponse& response, int timeout_seconds);
    // The error's text with its outcome, when it is one of these and has one.
    static std::string Describe(const engine::Error& error);

    const std::string& Outcome() const { return m_outcome; }

private:
    std::string m_outcome;
};

} // namespace network
