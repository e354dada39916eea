#pragma once

#include "engine/promise.h"
#include "engine/sdk/push_analytics_sdk.h"

#include <functional>
#include <optional>

namespace mobile {

// The process-wide start-up of the push-messaging and product-analytics SDK: checks its native dependencies once,
// in turn on the root's chain of native start-ups, and hands every user the same promise. A failed check stays
// failed for the process.
class GameFirebase {
public:
    // The root's chain of native-library start-ups: each SDK appends its own and stores the chain back.
    using NativeChain = std::function<engine::Promise<void>&()>;

    static GameFirebase& Instance();

    // Which SDK and chain the instance uses; the root sets them before anything starts.
    void Configure(engine::sdk::IPushAnalyticsSdk* sdk, NativeChain chain);
    engine::Promise<void> Init();
    bool IsInitialized() const { return m_initialized; }
    engine::sdk::DependencyStatus Status() const { return m_status; }

private:
    engine::sdk::IPushAnalyticsSdk* m_sdk = nullptr;
    NativeChain m_chain;
    std::optional<engine::Promise<void>> m_init_promise;
    engine::sdk::DependencyStatus m_status = engine::sdk::DependencyStatus::UnavailableOther;
    bool m_initialized = false;
};

} // namespace mobile
