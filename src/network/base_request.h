#pragma once

#include "engine/json.h"

namespace network {

class IRequestContext;

// The request record of every exchange with the server.
class BaseRequest {
public:
    BaseRequest() = default;
    BaseRequest(const BaseRequest&) = default;
    BaseRequest& operator=(const BaseRequest&) = default;
    virtual ~BaseRequest() = default;

    // Takes the values the game supplies (identity, clock, versions). The request service calls it when the
    // request is handed over; only the first call counts, so a request filled by hand keeps its values.
    void FillFromContext(const IRequestContext& context) {
        if (!m_filled) {
            m_filled = true;
            Fill(context);
        }
    }
    bool IsFilled() const { return m_filled; }

    // Runs once, right before the request is written for sending.
    virtual void PrepareToSend(const IRequestContext& context);
    // Turns the record into an entry of a batch request.
    virtual void SetAsMulti();
    // The record as sent: key order is what gets signed.
    virtual engine::json::Json ToJson() const = 0;

protected:
    virtual void Fill(const IRequestContext& context);

private:
    bool m_filled = false;
};

// Gives a request record its ToJson from its own field table.
template <class Derived, class Base> class JsonRequest : public Base {
public:
    using Base::Base;
    engine::json::Json ToJson() const override;
};

} // namespace network

#include "engine/json_fields.h"

template <class Derived, class Base> engine::json::Json network::JsonRequest<Derived, Base>::ToJson() const {
    return engine::json::Write(static_cast<const Derived&>(*this));
}
