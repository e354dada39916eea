#include "engine/sdk/fake_vk_login.h"

#include "engine/sdk/main_thread.h"

namespace engine::sdk {

void FakeVkLoginBridge::Login(std::function<void(VkLoginResult)> done) {
    m_calls.emplace_back("login");
    if (m_scripted.empty()) {
        m_pending.push_back(std::move(done));
        return;
    }
    VkLoginResult result = std::move(m_scripted.front());
    m_scripted.pop_front();
    PostToMainThread([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

bool FakeVkLoginBridge::CompletePending(VkLoginResult result) {
    if (m_pending.empty()) {
        return false;
    }
    auto done = std::move(m_pending.front());
    m_pending.pop_front();
    PostToMainThread([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
    return true;
}

std::optional<VkTokenData> FakeVkTokenStore::Load() {
    calls.emplace_back("load");
    return stored;
}

void FakeVkTokenStore::Save(const VkTokenData& token) {
    calls.push_back("save " + token.user_id);
    stored = token;
}

void FakeVkTokenStore::Clear() {
    calls.emplace_back("clear");
    stored.reset();
}

} // namespace engine::sdk
