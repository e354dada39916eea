#pragma once

#include <functional>
#include <vector>

namespace engine::sdk {

// The push-messaging and product-analytics SDK's check of its native dependencies.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavilableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

const char* DependencyStatusName(DependencyStatus status);

// The SDK's process-wide application object.
class IPushAnalyticsSdk {
public:
    virtual ~IPushAnalyticsSdk() = default;
    // Checks (and where it can, fixes) the native dependencies; the status arrives through the main-thread poster.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
};

// Records each check ("check"); answers with the scripted status (Available unless scripted), or holds the check
// pending when the test asks for that, until CompletePending (which may come from a thread the test joins).
class FakePushAnalyticsSdk : public IPushAnalyticsSdk {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;

    void ScriptStatus(DependencyStatus status) { m_status = status; }
    void HoldChecks(bool hold) { m_hold = hold; }
    // Completes the oldest held check; false when none is held.
    bool CompletePending(DependencyStatus status);
    int Checks() const { return m_checks; }

private:
    DependencyStatus m_status = DependencyStatus::Available;
    bool m_hold = false;
    int m_checks = 0;
    std::vector<std::function<void(DependencyStatus)>> m_pending;
};

} // namespace engine::sdk
