#pragma once

#include <string>
#include <vector>

namespace engine::sdk {

// Where the Windows-store build's Facebook log-in stands: done once it ended, with the access token (empty when the
// player cancelled or it failed).
struct WindowsSignInState {
    std::string token;
    bool done = false;
};

// The Windows-store build's Facebook log-in. The game starts it and then looks at its state once a frame.
class IWindowsStoreSignIn {
public:
    virtual ~IWindowsStoreSignIn() = default;
    virtual void Start(const std::vector<std::string>& scope) = 0;
    virtual WindowsSignInState State() const = 0;
};

// The log-in of a build without one, and the tests' scripted one: records each start with its scope; by default a
// log-in is done at once without a token, and a test may hold it pending or give it a token.
class FakeWindowsStoreSignIn : public IWindowsStoreSignIn {
public:
    void Start(const std::vector<std::string>& scope) override {
        std::string text = "start";
        for (const std::string& permission : scope) {
            text += " " + permission;
        }
        calls.push_back(text);
        state = next;
    }
    WindowsSignInState State() const override { return state; }

    // The state a log-in takes when it starts.
    WindowsSignInState next{"", true};
    WindowsSignInState state{"", true};
    std::vector<std::string> calls;
};

} // namespace engine::sdk
