#pragma once

#include <functional>
#include <string>

namespace game {

// The social-network service: one adapter for the current network code.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;

    // Creates the adapter of the current code; on_ready runs once when it is ready.
    virtual void Init(const std::string& locale, std::function<void()> on_ready) = 0;
    // Frees and drops the adapter.
    virtual void Free() = 0;
    // The current network code ("sn" of every request).
    virtual std::string NetworkCode() const = 0;
    virtual bool CanSaveProgress() const = 0;
    virtual bool IsLoggedIn() const = 0;
};

} // namespace game
