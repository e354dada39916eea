#include "server/test_client.h"

#include "engine/hash.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <random>

namespace server_test {

using engine::json::Json;

std::string Reply::Error() const {
    if (json && json->is_object() && json->contains("error") && (*json)["error"].is_string()) {
        return (*json)["error"].get<std::string>();
    }
    return {};
}

struct TestClient::Impl {
    explicit Impl(int port) : client("127.0.0.1", port) {}
    httplib::Client client;
};

TestClient::TestClient(int port, std::string salt)
    : m_impl(std::make_unique<Impl>(port)), m_salt(std::move(salt)), m_rnd(std::random_device{}() % 1000000000u) {
    m_impl->client.set_read_timeout(std::chrono::seconds(20));
    m_impl->client.set_keep_alive(false);
}

TestClient::~TestClient() = default;

void TestClient::SetReadTimeout(std::chrono::milliseconds timeout) {
    m_impl->client.set_read_timeout(timeout);
}

Reply TestClient::PostBody(const std::string& target, const std::string& body, const std::string& content_type) {
    m_last_target = target;
    m_last_body = body;
    Reply reply;
    auto result = m_impl->client.Post(target.c_str(), body, content_type.c_str());
    if (!result) {
        return reply;
    }
    reply.transport_ok = true;
    reply.status = result->status;
    reply.body = result->body;
    reply.location = result->get_header_value("Location");
    reply.json = engine::json::TryParse(reply.body);
    return reply;
}

Reply TestClient::PostSigned(const std::string& target, const Json& request) {
    const std::string text = engine::json::Dump(request);
    return PostBody(target, engine::Md5Hex(text + m_salt) + text, "application/json");
}

Reply TestClient::Resend() {
    return Resend(LastSent());
}

Reply TestClient::Resend(const SentRequest& request) {
    return PostBody(request.target, request.body, "application/json");
}

std::string TestClient::ApiTarget(const std::string& path_prefix) {
    std::string target = path_prefix + "api.php?rnd=" + std::to_string(++m_rnd);
    if (!uid.empty()) {
        target += "&uid=" + uid;
    }
    return target;
}

Json TestClient::ApiRequest(const std::string& action) {
    Json request = Json::object();
    request["seq"] = next_seq++;
    if (!uid.empty()) {
        request["uid"] = uid;
        request["muid"] = muid;
        request["auth_key"] = auth_key;
    }
    request["action"] = action;
    request["sn"] = "mobile";
    request["tm"] = 1700000000;
    request["ver"] = "1.0.0";
    if (session_key) {
        request["ssk"] = *session_key;
    }
    return request;
}

Reply TestClient::Api(Json request, const std::string& path_prefix) {
    return PostSigned(ApiTarget(path_prefix), request);
}

void TestClient::StartUp() {
    auto registered = PostSigned("/reg_guest.php?rnd=1", Json{{"sn", "mobile"}, {"ver", "1.0.0"}});
    ASSERT_TRUE(registered.json) << registered.body;
    muid = (*registered.json)["muid"].get<std::string>();
    mauth_key = (*registered.json)["mauth_key"].get<std::string>();
    StartUpAs(*this);
}

void TestClient::StartUpAs(const TestClient& other) {
    muid = other.muid;
    mauth_key = other.mauth_key;
    auto profile = PostSigned("/get_profile.php?rnd=2",
                              Json{{"sn", "mobile"}, {"muid", muid}, {"mauth_key", mauth_key}, {"ver", "1.0.0"}});
    ASSERT_TRUE(profile.json) << profile.body;
    ASSERT_EQ(profile.Error(), "");
    uid = (*profile.json)["uid"].get<std::string>();
    auth_key = (*profile.json)["auth_key"].get<std::string>();
    next_seq = 1;
    auto settings = Api(ApiRequest("server"));
    ASSERT_EQ(settings.Error(), "") << settings.body;
    session_key.reset();
    auto info = Api(ApiRequest("info"));
    ASSERT_TRUE(info.json) << info.body;
    ASSERT_TRUE(info.json->contains("fstssk")) << info.body;
    session_key = (*info.json)["fstssk"].get<int64_t>();
}

} // namespace server_test
