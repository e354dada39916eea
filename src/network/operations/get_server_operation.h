/*
 * Fetches the backend settings with the "server" action. GetServerOperation takes no arguments: it
 * creates an empty GetServerRequest, and the request collects the device information itself when
 * Fill is called with a context. The answer is read into GetServerResponse, whose field table maps
 * each key to a member of the same name.
 */
#pragma once

#include "engine/json.h"
#include "network/base_api_operation.h"
#include "network/request_context.h"
#include "network/web_socket_settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace network {

// The request of "server": the device information.
class GetServerRequest : public ApiRequest<GetServerRequest> {
public:
    GetServerRequest() : JsonRequest("server") {}

    // Begins as an empty JSON object rather than null, so the key has an object value even before
    // Fill runs.
    engine::json::Json deviceInfo = engine::json::Json::object();

    static const engine::json::Fields<GetServerRequest>& JsonFields() {
        static const engine::json::Fields<GetServerRequest> fields = [] {
            engine::json::Fields<GetServerRequest> f;
            AddFields(f);
            f.Field("deviceInfo", &GetServerRequest::deviceInfo);
            return f;
        }();
        return fields;
    }

protected:
    // Takes the device information from the context at fill time, so the object can be created
    // without a context.
    void Fill(const IRequestContext& context) override {
        // The override replaces the base version, so this call is needed for the base class to
        // fill its own part.
        BaseApiRequest::Fill(context);
        deviceInfo = context.DeviceInfo(false);
    }
};

// The backend settings.
class GetServerResponse : public BaseApiResponse {
public:
    // The "server" key of the answer is a value, unrelated to the action word of the same
    // spelling.
    std::string server;
    // The plain numbers start at 0, so a 0 can mean either a value that was sent or one never
    // read. The optional members keep these cases apart.
    int32_t timeout = 0;
    int32_t attempts = 0;
    int32_t crashlog_tm = 0;
    std::optional<std::string> fb_og_url;
    std::optional<std::string> fb_invite_url;
    std::optional<std::string> partsurl;
    std::optional<std::string> addressables;
    std::optional<std::vector<std::string>> preload_catalogs;
    int32_t fps = 0;
    int32_t ping_int = 0;
    // Three states: unset, false and true. Test for a value first, since an optional<bool> holding
    // false still converts to true in a condition.
    std::optional<bool> consent;
    std::optional<bool> is_test_suite;
    std::optional<bool> af_event;
    std::optional<bool> fb_event;
    std::optional<bool> facebook_event;
    std::optional<int32_t> wait_model;
    std::optional<std::vector<std::string>> langs;
    // The one plain bool among these settings; it is read through the Flag rule and is false until
    // set.
    bool fb_delete = false;
    std::optional<int32_t> grp;
    // A nested settings object, unset when none was read, so check it before use.
    std::optional<WebSocketSettings> wss;
    std::string crash_url;
    int32_t max_crash_for_session = 0;

    static const engine::json::Fields<GetServerResponse>& JsonFields() {
        using JsonRules::Dv;
        using R = GetServerResponse;
        // The table is built on the first call and shared by later ones. The alias R only shortens
        // the member pointers.
        static const engine::json::Fields<R> fields = [] {
            engine::json::Fields<R> f;
            AddFields(f);
            // Field calls can be chained, so a new setting takes one member and one link here; a
            // member without a link is never filled from the answer.
            f.Field("server", &R::server)
                .Field("timeout", &R::timeout)
                .Field("attempts", &R::attempts)
                .Field("crashlog_tm", &R::crashlog_tm)
                .Field("fb_og_url", &R::fb_og_url)
                .Field("fb_invite_url", &R::fb_invite_url)
                .Field("partsurl", &R::partsurl)
                .Field("addressables", &R::addressables)
                .Field("preload_catalogs", &R::preload_catalogs)
                .Field("fps", &R::fps)
                .Field("ping_int", &R::ping_int)
                .Field("consent", &R::consent)
                .Field("is_test_suite", &R::is_test_suite)
                .Field("af_event", &R::af_event)
                .Field("fb_event", &R::fb_event)
                .Field("facebook_event", &R::facebook_event)
                .Field("wait_model", &R::wait_model, Dv<std::optional<int32_t>>())
                .Field("langs", &R::langs, Dv<std::optional<std::vector<std::string>>>())
                .Field("fb_delete", &R::fb_delete, JsonRules::Flag())
                .Field("grp", &R::grp)
                .Field("wss", &R::wss)
                .Field("crash_url", &R::crash_url)
                .Field("max_crash_for_session", &R::max_crash_for_session);
            return f;
        }();
        return fields;
    }
};

// Asks the server which backend to use and how to behave.
class GetServerOperation : public BaseApiOperation<GetServerRequest, GetServerResponse> {
public:
    using Request = GetServerRequest;
    using Response = GetServerResponse;
    static constexpr const char* ACTION = "server";

    GetServerOperation() { SetRequestObject(std::make_shared<GetServerRequest>()); }
    const char* ClassName() const override { return "GetServerOperation"; }
};

} // namespace network
