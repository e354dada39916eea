/*
 * Asks the server for a guest identity and reads back the identifier and key it grants. The
 * constructor takes what the caller knows, while the device model, attribution values and app
 * version are read from the request context later, through Fill and PrepareToSend. Optional values
 * that stay empty are left out of the JSON. The operation names its own server file instead of an
 * action word.
 */
#pragma once

#include "engine/json.h"
#include "network/base_request.h"
#include "network/base_response.h"
#include "network/json_rules.h"
#include "network/operation.h"
#include "network/request_context.h"

#include <optional>
#include <string>

namespace network {

// The request of "reg_guest.php".
class RegisterRequest : public JsonRequest<RegisterRequest, BaseRequest> {
public:
    RegisterRequest(std::string social_network, std::optional<std::string> advertising_id,
                    std::optional<std::string> test_marker)
        : sn(std::move(social_network)), advert_id(std::move(advertising_id)), test(std::move(test_marker)) {}

    std::string sn;
    std::optional<std::string> advert_id;
    // Not a constructor argument: model, af and af_id stay empty until Fill finds a value for
    // them.
    std::optional<std::string> model;
    std::optional<std::string> test;
    std::optional<engine::json::Json> af;
    std::optional<std::string> af_id;
    std::string ver;

    // The version is read when the request is prepared, not when it is constructed; until then ver
    // is an empty string.
    void PrepareToSend(const IRequestContext& context) override { ver = context.AppVersion(); }

    static const engine::json::Fields<RegisterRequest>& JsonFields() {
        using JsonRules::Dv;
        using Text = std::optional<std::string>;
        // Built as one chained expression, with no AddFields call, so the keys listed here are the
        // whole list. The fields with a Dv rule are left out while empty; "sn" and "ver" have no
        // such rule.
        static const engine::json::Fields<RegisterRequest> fields =
            engine::json::Fields<RegisterRequest>()
                .Field("sn", &RegisterRequest::sn)
                .Field("advert_id", &RegisterRequest::advert_id, Dv<Text>())
                .Field("model", &RegisterRequest::model, Dv<Text>())
                .Field("test", &RegisterRequest::test, Dv<Text>())
                .Field("af", &RegisterRequest::af, Dv<std::optional<engine::json::Json>>())
                .Field("af_id", &RegisterRequest::af_id, Dv<Text>())
                .Field("ver", &RegisterRequest::ver);
        return fields;
    }

protected:
    void Fill(const IRequestContext& context) override {
        // An empty model is not stored, so the optional stays unset and "model" is left out
        // instead of being sent as "". The variable lives only in the if statement, which makes it
        // fine to move from.
        if (std::string device_model = context.DeviceModel(); !device_model.empty()) {
            model = std::move(device_model);
        }
        // JSON has its own null, so the test is is_null and not emptiness: an empty object {} is
        // still stored and sent.
        if (engine::json::Json data = context.AttributionData(); !data.is_null()) {
            af = std::move(data);
        }
        // Same rule as for the model. None of the three steps clears a member, so a value found by
        // an earlier call survives a later one that finds nothing.
        if (std::string id = context.AttributionId(); !id.empty()) {
            af_id = std::move(id);
        }
    }
};

// The answer of "reg_guest.php": the new mobile identity.
class RegisterResponse : public BaseResponse {
public:
    // Identifier and key are separate optionals, so an answer can hold one without the other;
    // check both before storing an identity.
    std::optional<std::string> muid;
    std::optional<std::string> mauth_key;
    bool gdpr = false;

    static const engine::json::Fields<RegisterResponse>& JsonFields() {
        static const engine::json::Fields<RegisterResponse> fields = [] {
            engine::json::Fields<RegisterResponse> f;
            AddFields(f);
            f.Field("muid", &RegisterResponse::muid)
                .Field("mauth_key", &RegisterResponse::mauth_key)
                .Field("gdpr", &RegisterResponse::gdpr);
            return f;
        }();
        return fields;
    }
};

// Registers a guest when the device has no mobile identity yet.
class RegisterOperation : public Operation<RegisterRequest, RegisterResponse> {
public:
    using Request = RegisterRequest;
    using Response = RegisterResponse;
    static constexpr const char* REQUEST_FILE = "reg_guest.php";

    RegisterOperation(std::string social_network, std::optional<std::string> advert_id,
                      std::optional<std::string> test = std::nullopt) {
        // The middle argument keeps its optional form all the way, so a missing advertising id
        // stays missing and its key is left out.
        SetRequestObject(
            std::make_shared<RegisterRequest>(std::move(social_network), std::move(advert_id), std::move(test)));
    }
    const char* ClassName() const override { return "RegisterOperation"; }
    std::string GetRequestFile() const override { return REQUEST_FILE; }
};

} // namespace network
