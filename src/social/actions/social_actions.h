#pragma once

#include "engine/json.h"

#include <optional>
#include <string>

namespace social {

// Something only the hosting network can do (a payment dialog, a host advert, a request to friends); the current
// adapter serves it by the action's class.
class ISocialAction {
public:
    virtual ~ISocialAction() = default;
};

class Advertising : public ISocialAction {
public:
    static constexpr const char* PREPARE = "prepareMidroll";
    static constexpr const char* SHOW = "showMidroll";

    Advertising(std::string state, engine::json::Json other_params)
        : OtherParams(std::move(other_params)), State(std::move(state)) {}

    engine::json::Json OtherParams;
    std::string State;
};

class AdvertisingPreroll : public ISocialAction {
public:
    explicit AdvertisingPreroll(engine::json::Json other_params) : OtherParams(std::move(other_params)) {}

    engine::json::Json OtherParams;
};

class FBViralGraph : public ISocialAction {
public:
    FBViralGraph(std::string action, std::string obj, int id, engine::json::Json extra_params, std::string message)
        : Action(std::move(action)), ExtraParams(std::move(extra_params)), Id(id), Mess(std::move(message)),
          Obj(std::move(obj)) {}

    std::string ToString() const;

    std::string Action;
    engine::json::Json ExtraParams;
    int Id = 0;
    std::string Mess;
    std::string Obj;
};

// The fields of a payment and a subscription dialog; the two are distinct actions.
class PaymentAction : public ISocialAction {
public:
    PaymentAction(std::string pname, std::string pdesc, std::string pid, float amt, engine::json::Json other_params)
        : Pname(std::move(pname)), Pdesc(std::move(pdesc)), Pid(std::move(pid)), Amt(amt),
          OtherParams(std::move(other_params)) {}

    std::string ToString() const { return ""; }
    void SetXbank(std::string xbank) { Xbank = std::move(xbank); }

    std::string Pname;
    std::string Pdesc;
    std::string Pid;
    float Amt = 0.0f;
    std::optional<std::string> Xbank;
    engine::json::Json OtherParams;
};

class Payment : public PaymentAction {
public:
    using PaymentAction::PaymentAction;
};

class Subscription : public PaymentAction {
public:
    using PaymentAction::PaymentAction;
};

class ReloadPage : public ISocialAction {};

class SocialRequest : public ISocialAction {
public:
    SocialRequest(std::string message, std::string uid, std::string request_key, std::string url, std::string title)
        : Uid(std::move(uid)), Message(std::move(message)), RequestKey(std::move(request_key)), Url(std::move(url)),
          Title(std::move(title)) {}

    std::string Uid;
    std::string Message;
    std::string RequestKey;
    std::string Url;
    std::string Title;
};

// One entry of the network's queue of paid transactions.
struct TransactionQueueData {
    TransactionQueueData(int position_id, std::string sig) : PositionId(position_id), Signature(std::move(sig)) {}

    int PositionId = 0;
    std::string Signature;
};

} // namespace social
