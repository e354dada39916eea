#include "engine/sdk/push_analytics_sdk.h"

#include "engine/sdk/main_thread.h"

#include <utility>

namespace engine::sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavilableMissing:
        return "UnavilableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

void FakePushAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++m_checks;
    if (m_hold) {
        m_pending.push_back(std::move(done));
        return;
    }
    PostToMainThread([done = std::move(done), status = m_status] { done(status); });
}

bool FakePushAnalyticsSdk::CompletePending(DependencyStatus status) {
    if (m_pending.empty()) {
        return false;
    }
    auto done = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    PostToMainThread([done = std::move(done), status] { done(status); });
    return true;
}

} // namespace engine::sdk
