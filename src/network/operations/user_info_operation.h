/*
 * Requests the player's state with the "info" action. The caller supplies the data versions and
 * the optional model data, which are moved through the operation into the request record. The
 * device information is not a parameter: Fill takes it from the request context, so it is complete
 * only after the record has been filled.
 */
#pragma once

#include "engine/json.h"
#include "network/base_api_operation.h"
#include "network/ordered_map.h"
#include "network/request_context.h"
#include "static_data/model_version_data.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace network {

// The request of "info": the data versions held and the device information with its screen diagonal.
class UserInfoRequest : public ApiRequest<UserInfoRequest> {
public:
    UserInfoRequest(OrderedMap<int64_t> file_versions, std::optional<static_data::ModelVersionData> model)
        : JsonRequest("info"), versions(std::move(file_versions)), model_data(std::move(model)) {}

    OrderedMap<int64_t> versions;
    std::optional<static_data::ModelVersionData> model_data;
    // Starts as an empty object, not null, so a record that has not been filled still writes an
    // object here.
    engine::json::Json deviceInfo = engine::json::Json::object();

    static const engine::json::Fields<UserInfoRequest>& JsonFields() {
        static const engine::json::Fields<UserInfoRequest> fields = [] {
            engine::json::Fields<UserInfoRequest> f;
            AddFields(f);
            // Only model_data has the Dv rule and is left out when absent; versions and deviceInfo
            // are written even when empty.
            f.Field("versions", &UserInfoRequest::versions)
                .Field("model_data", &UserInfoRequest::model_data,
                       JsonRules::Dv<std::optional<static_data::ModelVersionData>>())
                .Field("deviceInfo", &UserInfoRequest::deviceInfo);
            return f;
        }();
        return fields;
    }

protected:
    // The override replaces the base version, so BaseApiRequest::Fill must be called here or the
    // values it sets would be missing from the request.
    void Fill(const IRequestContext& context) override {
        BaseApiRequest::Fill(context);
        deviceInfo = context.DeviceInfo(true);
    }
};

// Fetches the player's whole state; sent without the input lock.
class UserInfoOperation : public BaseApiOperation<UserInfoRequest> {
public:
    using Request = UserInfoRequest;
    static constexpr const char* ACTION = "info";

    UserInfoOperation(OrderedMap<int64_t> versions, std::optional<static_data::ModelVersionData> model_data) {
        SetRequestObject(std::make_shared<UserInfoRequest>(std::move(versions), std::move(model_data)));
    }
    const char* ClassName() const override { return "UserInfoOperation"; }
};

} // namespace network
