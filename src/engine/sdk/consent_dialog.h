#pragma once

#include "engine/promise.h"

#include <functional>
#include <string>

namespace engine::sdk {

// The published data-protection consent dialog: the terms with a terms-of-service and a privacy-policy link, and
// the choice to accept or decline them. The dialog only reports a tapped link; opening it is the caller's. Main
// thread only.
class IConsentDialog {
public:
    struct Request {
        std::string terms_url;
        std::string policy_url;
        std::function<void()> on_terms_click;
        std::function<void()> on_policy_click;
    };

    virtual ~IConsentDialog() = default;
    // Settles once the dialog closes: true when the terms were accepted. Rejected when it could not be shown.
    virtual Promise<bool> Show(Request request) = 0;
};

} // namespace engine::sdk
