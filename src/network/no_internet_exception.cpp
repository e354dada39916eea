/*
 * Creates, recognises and describes the error for a request that got no usable answer. Make
 * attaches the outcome text as a typed detail object, and Is and Describe look for that type, not
 * for the kind or message text.
 */
#include "network/no_internet_exception.h"

#include "engine/http_client.h"

#include <memory>
#include <utility>

namespace network {

engine::Error NoInternetException::Make(std::string outcome) {
    return engine::Error(KIND, MESSAGE, std::make_shared<NoInternetException>(std::move(outcome)));
}

bool NoInternetException::Is(const engine::Error& error) {
    return error.Detail<NoInternetException>() != nullptr;
}

std::string NoInternetException::OutcomeOf(const engine::HttpResponse& response, int timeout_seconds) {
    // Adds the transfer's own error text after a colon, or nothing when that is empty, so no colon
    // is left dangling.
    const auto with_reason = [&response](std::string text) {
        return response.error.empty() ? text : text + ": " + response.error;
    };
    switch (response.kind) {
    case engine::HttpResultKind::ProtocolError:
        return "HTTP " + std::to_string(response.status);
    case engine::HttpResultKind::Timeout:
        // The number is the limit passed in by the caller, not a measured duration.
        return "no answer within " + std::to_string(timeout_seconds) + " s";
    case engine::HttpResultKind::ConnectionError:
        return with_reason("no connection");
    case engine::HttpResultKind::TlsError:
        return with_reason("TLS failure");
    case engine::HttpResultKind::TooLarge:
        return "the answer was too large";
    default:
        return engine::HttpResultKindName(response.kind);
    }
}

std::string NoInternetException::Describe(const engine::Error& error) {
    const NoInternetException* detail = error.Detail<NoInternetException>();
    // Other errors, and those without an outcome, keep their plain text, so no empty brackets
    // appear.
    if (detail == nullptr || detail->Outcome().empty()) {
        return error.ToString();
    }
    return error.ToString() + " (" + detail->Outcome() + ")";
}

} // namespace network
