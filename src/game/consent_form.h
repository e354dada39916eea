#pragma once

#include "engine/promise.h"

namespace game {

// The advert-consent form of the ad network.
class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    // Gathers consent; the promise settles once the form is done (at once when nothing is to be asked).
    virtual engine::Promise<void> Gather() = 0;
};

} // namespace game
