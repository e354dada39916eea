/*
 * Runs the SDK's dependency check once per process and shares its outcome through one stored
 * promise. Configure has to come before Init, because the first Init fixes the chain used and
 * later calls only return the stored promise. With a chain the check waits for its turn there;
 * without one it starts at once.
 */
#include "mobile/game_firebase.h"

#include "core/game_logger.h"
#include "foundation/utils_timing.h"

#include <string>
#include <utility>

namespace mobile {

GameFirebase& GameFirebase::Instance() {
    static GameFirebase instance;
    return instance;
}

void GameFirebase::Configure(engine::sdk::IPushAnalyticsSdk* sdk, NativeChain chain) {
    m_sdk = sdk;
    m_chain = std::move(chain);
}

engine::Promise<void> GameFirebase::Init() {
    if (m_init_promise) {
        return *m_init_promise;
    }
    engine::Promise<void> init;
    // Stored before the check starts, so a call to Init made during the check gets this promise
    // too.
    m_init_promise = init;
    engine::Promise<void> native_load;
    auto check = [this, init, native_load] {
        if (m_sdk == nullptr) {
            m_status = engine::sdk::DependencyStatus::UnavailableOther;
            foundation::Utils::RejectOnce(init, engine::Error("GameFirebase", "no SDK in this build"));
            // Resolved on failure as well: the chain waits on native_load, not on init, so a
            // failed check here doesn't hold up the start-ups appended after it.
            foundation::Utils::ResolveOnce(native_load);
            return;
        }
        m_sdk->CheckAndFixDependencies([this, init, native_load](engine::sdk::DependencyStatus status) {
            m_status = status;
            if (status == engine::sdk::DependencyStatus::Available) {
                m_initialized = true;
                foundation::Utils::ResolveOnce(init);
            } else {
                const std::string message =
                    std::string("Could not resolve all Firebase dependencies: ") + engine::sdk::DependencyStatusName(status);
                core::GameLogger::error("[GameFirebase] " + message);
                foundation::Utils::RejectOnce(init, engine::Error("GameFirebase", message));
            }
            foundation::Utils::ResolveOnce(native_load);
        });
    };
    if (m_chain) {
        engine::Promise<void>& chain = m_chain();
        chain = chain.Then([check] { check(); }).Then([native_load] { return native_load; });
    } else {
        check();
    }
    return init;
}

} // namespace mobile
