#pragma once

#include <string>

namespace engine::sdk {

// The phone application's own calls: its identifier, opening a link in the system (a store page, a web page), and
// the runtime permissions the user grants. Main thread only.
class IApplication {
public:
    virtual ~IApplication() = default;
    // The package id of the installed application.
    virtual std::string Identifier() const = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    // Shows the system question without waiting for the answer.
    virtual void RequestUserPermission(const std::string& permission) = 0;
};

} // namespace engine::sdk
