#pragma once

#include "game/consent_form.h"

namespace game {

// Stands in for the advert-consent form until it exists: consent is given at once.
class GrantedConsent : public IConsentForm {
public:
    engine::Promise<void> Gather() override {
        ++m_gathered;
        return engine::Promise<void>::Resolved();
    }
    int Gathered() const { return m_gathered; }

private:
    int m_gathered = 0;
};

} // namespace game
