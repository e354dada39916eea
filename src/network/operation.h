#pragma once

#include "engine/error.h"
#include "engine/json.h"
#include "engine/json_fields.h"
#include "engine/subject.h"
#include "network/base_request.h"
#include "network/base_response.h"
#include "network/not_json_response.h"
#include "network/operation_options.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace network {

class IRequestContext;

// One exchange with the server as the request service sees it: a request record, how to read the answer, and
// where the result goes.
class IOperation {
public:
    static constexpr std::size_t DEFAULT_MAX_RESPONSE_BYTES = std::size_t{4} * 1024 * 1024;

    IOperation() = default;
    IOperation(const IOperation&) = delete;
    IOperation& operator=(const IOperation&) = delete;
    virtual ~IOperation() = default;

    // "[" + the class name + "]"; subclasses add what identifies the request.
    virtual std::string ToString() const;
    virtual const char* ClassName() const = 0;

    // The request record; none is a caller's mistake the service reports.
    virtual std::shared_ptr<BaseRequest> RequestRecord() const = 0;
    virtual std::string GetRequestFile() const = 0;
    // Answers longer than this fail the transfer as a data-processing error.
    virtual std::size_t MaxResponseBytes() const { return DEFAULT_MAX_RESPONSE_BYTES; }

    virtual bool NeedCheckInternet() const { return true; }
    virtual bool NeedShowWindowError() const { return true; }
    virtual bool NeedSendRequestOnErrorClose() const { return true; }
    virtual bool NeedLog() const { return true; }
    // The three flags, taken once from the virtual ones.
    const OperationOptions& Options() const;

    // Reads the body into a new answer of the operation's type and runs its after-read hook; throws on a body
    // that does not parse.
    virtual std::shared_ptr<BaseResponse> ParseResponse(std::string_view text, IRequestContext& context) const = 0;
    // Whether the answer is the raw body text rather than JSON.
    virtual bool TakesRawText() const = 0;
    // As ParseResponse, for a JSON answer whose body (text) the caller has parsed already.
    virtual std::shared_ptr<BaseResponse> ReadResponse(const engine::json::Json& json, std::string_view text,
                                                       IRequestContext& context) const = 0;
    // A new answer of the operation's type whose only content is the error text.
    virtual std::shared_ptr<BaseResponse> MakeErrorResponse(const std::string& message) const = 0;

    virtual void OnResponse(const std::shared_ptr<const BaseResponse>& response) = 0;
    virtual void OnError(const engine::Error& error) = 0;

private:
    mutable std::optional<OperationOptions> m_options;
};

// An operation with typed request and answer records. Concrete operations build their request in their
// constructor and hand it to SetRequestObject.
template <class TRequest, class TResponse> class Operation : public IOperation {
    static_assert(std::is_base_of_v<BaseRequest, TRequest>);
    static_assert(std::is_base_of_v<BaseResponse, TResponse>);

public:
    using RequestType = TRequest;
    using ResponseType = TResponse;

    const std::shared_ptr<TRequest>& RequestObject() const { return m_request; }
    std::shared_ptr<BaseRequest> RequestRecord() const override { return m_request; }
    // Set on success.
    const std::shared_ptr<const TResponse>& ResponseObject() const { return m_response; }
    // Set on failure.
    const engine::Error& ExceptionObject() const { return m_exception; }

    const engine::Subject<std::shared_ptr<const TResponse>>& Success() const { return m_success; }
    const engine::Subject<engine::Error>& Error() const { return m_error; }

    std::shared_ptr<BaseResponse> ParseResponse(std::string_view text, IRequestContext& context) const override {
        if constexpr (std::is_base_of_v<INotJsonResponse, TResponse>) {
            auto response = std::make_shared<TResponse>();
            response->SetResponseText(std::string(text));
            response->OnParsed(text, context);
            return response;
        } else {
            return ReadResponse(engine::json::Parse(text), text, context);
        }
    }

    bool TakesRawText() const override { return std::is_base_of_v<INotJsonResponse, TResponse>; }

    std::shared_ptr<BaseResponse> ReadResponse(const engine::json::Json& json, std::string_view text,
                                               IRequestContext& context) const override {
        auto response = std::make_shared<TResponse>();
        if constexpr (std::is_base_of_v<INotJsonResponse, TResponse>) {
            response->SetResponseText(std::string(text));
        } else {
            engine::json::ReadValue(json, *response, engine::json::Path());
        }
        response->OnParsed(text, context);
        return response;
    }

    std::shared_ptr<BaseResponse> MakeErrorResponse(const std::string& message) const override {
        auto response = std::make_shared<TResponse>();
        response->Error = message;
        return response;
    }

    void OnResponse(const std::shared_ptr<const BaseResponse>& response) override {
        m_response = std::static_pointer_cast<const TResponse>(response);
        m_success.OnNext(m_response);
    }

    void OnError(const engine::Error& error) override {
        m_exception = error;
        m_error.OnNext(error);
    }

protected:
    void SetRequestObject(std::shared_ptr<TRequest> request) { m_request = std::move(request); }

private:
    std::shared_ptr<TRequest> m_request;
    std::shared_ptr<const TResponse> m_response;
    engine::Error m_exception;
    engine::Subject<std::shared_ptr<const TResponse>> m_success;
    engine::Subject<engine::Error> m_error;
};

} // namespace network
