/*
 * Answers platform requests at once: the advertising id is an empty string, the advert check is
 * already resolved, and each call here joins one ordered list.
 */
#include "game/defaults/local_mobile_platform.h"

namespace game {

engine::Promise<std::string> LocalMobilePlatform::GetAdvertisingId() {
    m_calls.emplace_back("GetAdvertisingId");
    return engine::Promise<std::string>::Resolved(std::string());
}

void LocalMobilePlatform::GoToStore(const std::optional<std::string>& package_name) {
    m_calls.push_back("GoToStore " + package_name.value_or(""));
}

void LocalMobilePlatform::RequestPermission(const std::string& permission) {
    // Asking grants nothing, so HasPermission stays false afterwards.
    m_calls.push_back("RequestPermission " + permission);
}

engine::Promise<void> LocalMobilePlatform::CheckAdvertProfile() {
    m_calls.emplace_back("CheckAdvertProfile");
    return engine::Promise<void>::Resolved();
}

} // namespace game
