#pragma once

#include "engine/error.h"
#include "network/query_error_type.h"

#include <memory>
#include <string>

namespace network {

class BaseResponse;

// The server answered, but refused: its "error" text is the message. Also used for a start-up step that the
// server's answer made fail (type Server).
class ServerLogicException : public engine::ErrorDetail {
public:
    static constexpr const char* KIND = "ServerLogicException";

    ServerLogicException(std::string message, QueryErrorType type, std::shared_ptr<const BaseResponse> response)
        : m_message(std::move(message)), m_type(type), m_response(std::move(response)) {}

    const std::string& Message() const { return m_message; }
    QueryErrorType Type() const { return m_type; }
    // The answer that carried the error, when there was one.
    const std::shared_ptr<const BaseResponse>& Response() const { return m_response; }

    static engine::Error Make(std::string message, QueryErrorType type = QueryErrorType::GameLogic,
                              std::shared_ptr<const BaseResponse> response = nullptr);
    static const ServerLogicException* From(const engine::Error& error) { return error.Detail<ServerLogicException>(); }

private:
    std::string m_message;
    QueryErrorType m_type;
    std::shared_ptr<const BaseResponse> m_response;
};

} // namespace network
