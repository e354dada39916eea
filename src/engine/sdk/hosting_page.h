#pragma once

#include "engine/json.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

// The web page that hosts the game in a frame: the game calls the page's script functions by name with an argument
// list, and the page sends the game text messages (JSON objects naming a callback). Main thread only.
class IHostingPage {
public:
    using MessageReceiver = std::function<void(const std::string& message)>;

    virtual ~IHostingPage() = default;
    // Calls the page's function with the arguments in order.
    virtual void Call(const std::string& function, const std::vector<json::Json>& arguments) = 0;
    // Where the page's messages to the game go; an empty receiver drops them.
    virtual void SetMessageReceiver(MessageReceiver receiver) = 0;
};

} // namespace engine::sdk
