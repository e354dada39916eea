/*
 * Keeps a process-wide table of named callbacks and the one attached hosting page, and carries
 * calls between them. SetPage installs a receiver that hands each page message to Callback, which
 * parses it, finds the function by name and runs it with the message's data. In the other
 * direction, CallFromIframe forwards a name and arguments to the page, and the console helpers
 * build on it. Nothing is locked or queued, so a call made while no page is attached is lost.
 */
#include "social/web/external_interface.h"

#include "core/game_logger.h"
#include "engine/sdk/hosting_page.h"

#include <map>
#include <utility>

namespace social {
namespace {

struct Registered {
    ExternalInterface::CallbackFn function;
    // Compared by address only and not dereferenced, so it may be of any type.
    const void* owner = nullptr;
};

struct State {
    std::map<std::string, Registered> callbacks;
    engine::sdk::IHostingPage* page = nullptr;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void ExternalInterface::AddCallback(const std::string& name, CallbackFn function, const void* owner) {
    // The new entry brings its own owner. If A registers a name and B then replaces it, removing
    // the callbacks of A leaves B's in place.
    S().callbacks[name] = Registered{std::move(function), owner};
}

void ExternalInterface::RemoveCallbacksOf(const void* owner) {
    // Callbacks registered without an owner also hold null, so without this check a null argument
    // would remove all of them.
    if (owner == nullptr) {
        return;
    }
    auto& callbacks = S().callbacks;
    for (auto it = callbacks.begin(); it != callbacks.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = it->second.owner == owner ? callbacks.erase(it) : std::next(it);
    }
}

bool ExternalInterface::HasCallback(const std::string& name) {
    return S().callbacks.count(name) != 0;
}

void ExternalInterface::ClearCallbacks() {
    S().callbacks.clear();
}

void ExternalInterface::CallFromIframe(const std::string& function_name,
                                       const std::vector<engine::json::Json>& arguments) {
    if (engine::sdk::IHostingPage* page = S().page) {
        page->Call(function_name, arguments);
    }
}

void ExternalInterface::Info(const std::string& text) {
    CallFromIframe("console.log", {text});
}

void ExternalInterface::Warning(const std::string& text) {
    CallFromIframe("console.warn", {text});
}

void ExternalInterface::Error(const std::string& text) {
    CallFromIframe("console.error", {text});
}

void ExternalInterface::OnGameLoaded(CallbackFn function) {
    // Registered before the page is told, so that a page answering during the call already finds
    // the callback.
    AddCallback("onGameLoaded", std::move(function));
    CallFromIframe("onGameLoaded");
}

void ExternalInterface::Callback(const std::string& message) {
    core::GameLogger::info("callback " + message);
    std::optional<engine::json::Json> parsed = engine::json::TryParse(message);
    if (!parsed || !parsed->is_object()) {
        core::GameLogger::warning("[ExternalInterface] a page message that is no JSON object was dropped");
        return;
    }
    const engine::json::Json* name = engine::json::Find(*parsed, "name");
    if (name == nullptr || !name->is_string()) {
        core::GameLogger::warning("[ExternalInterface] a page message without a callback name was dropped");
        return;
    }
    const engine::json::Json* data = engine::json::Find(*parsed, "data");
    // A message without "data" gives the callback a null JSON value.
    const engine::json::Json data_value = data != nullptr ? *data : engine::json::Json();
    const engine::json::Json* need = engine::json::Find(*parsed, "needResponse");
    const bool need_response = need != nullptr && need->is_boolean() && need->get<bool>();
    const std::string callback_name = name->get<std::string>();

    auto found = S().callbacks.find(callback_name);
    // An unknown name is ignored without a warning, unlike a malformed message.
    if (found == S().callbacks.end()) {
        return;
    }
    // A copy: the callback may replace or remove itself.
    CallbackFn function = found->second.function;
    if (!function) {
        return;
    }
    std::optional<engine::json::Json> result = function(data_value);
    if (need_response && result.has_value()) {
        CallFromIframe("Response_" + callback_name, {data_value});
    }
}

void ExternalInterface::SetPage(engine::sdk::IHostingPage* page) {
    State& state = S();
    // The old page loses its receiver first, or its messages would still reach Callback after the
    // switch.
    if (state.page != nullptr && state.page != page) {
        state.page->SetMessageReceiver({});
    }
    state.page = page;
    if (page != nullptr) {
        page->SetMessageReceiver([](const std::string& message) { ExternalInterface::Callback(message); });
    }
}

engine::sdk::IHostingPage* ExternalInterface::Page() {
    return S().page;
}

} // namespace social
