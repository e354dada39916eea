#pragma once

#include "engine/json.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {
class IHostingPage;
}

namespace social {

// The two-way bridge to the web page that hosts the game: the game calls the page's functions by name, the page calls
// the game's callbacks by name with a JSON message and may ask for an answer. Class-wide, main thread only.
//
// The page's messages are outside input: a message that is no JSON object, or whose "name" is no text, is logged and
// dropped; a "needResponse" that is no bool counts as false.
class ExternalInterface {
public:
    // A callback takes the message's "data" and returns a value, or none.
    using CallbackFn = std::function<std::optional<engine::json::Json>(const engine::json::Json& data)>;

    static bool IsAvailable() { return true; }
    // Registers under the name, replacing an earlier one. The owner (when given) can remove all of its callbacks
    // at once, and only those still its own.
    static void AddCallback(const std::string& name, CallbackFn function, const void* owner = nullptr);
    static void RemoveCallbacksOf(const void* owner);
    static bool HasCallback(const std::string& name);
    static void ClearCallbacks();

    // Calls the page's function with the arguments in order; nothing without a page.
    static void CallFromIframe(const std::string& function_name, const std::vector<engine::json::Json>& arguments = {});
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void OnGameLoaded(CallbackFn function);

    // The entry the page calls with its message.
    static void Callback(const std::string& message);

    // The page the game talks to; its messages are routed to Callback. Null detaches.
    static void SetPage(engine::sdk::IHostingPage* page);
    static engine::sdk::IHostingPage* Page();
};

} // namespace social
