#pragma once

#include "engine/promise.h"

namespace engine::sdk {

// The ad network's consent service: the consent form that the network's rules may ask for before adverts, and the
// privacy-options form the player can open again later. Promises settle on the main thread.
class IAdConsent {
public:
    virtual ~IAdConsent() = default;
    // Gathers consent: settles once the form is done (at once when nothing is to be asked); rejected with the
    // service's reason when the form could not be shown.
    virtual Promise<void> Gather() = 0;
    // The privacy-options form; settles once the player has left it.
    virtual Promise<void> ShowPrivacyOptionsForm() = 0;
};

} // namespace engine::sdk
