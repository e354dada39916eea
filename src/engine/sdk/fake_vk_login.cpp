#include "engine/sdk/fake_vk_login.h"

namespace engine::sdk {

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
