#pragma once

#include "engine/promise.h"

#include <string>

namespace engine::sdk {
class IApplication;
}

namespace windows {

// The data-protection consent step of the start-up: on the phone's social networks, until the player accepted the
// terms once, it shows the consent dialog (when the server, or the settings' default, asks for it) and quits the
// game when the terms are declined. Its links open in the system browser.
class GDPRWindow {
public:
    static constexpr const char* CLASS_NAME = "GDPRWindow";
    static constexpr const char* TAG = "[GDPRWindow] ";
    static constexpr const char* LOG_ACCEPT = "accept";
    static constexpr const char* LOG_TERM = "term";
    static constexpr const char* LOG_POLICY = "policy";

    // Resolves at once when no dialog is needed, else once the terms were accepted; never after a decline (the
    // game quits). Rejected when the dialog could not be shown.
    static engine::Promise<void> GDPRCheck();
    // Shows the dialog; resolves once when the terms were accepted.
    static engine::Promise<void> Of();
    // Marks the consent as given.
    static void SetAccepted();
    static void OpenTermsOfService();
    static void OpenPrivacyPolicy();

    // Opens an absolute http or https address through the application's one open-link call; anything else (another
    // scheme, a relative or empty address, one with spaces or control characters) is refused with a log line.
    // Whether it was opened.
    static bool OpenLink(engine::sdk::IApplication* application, const std::string& url);
    static bool IsWebAddress(const std::string& url);
};

} // namespace windows
