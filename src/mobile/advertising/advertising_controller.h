#pragma once

namespace mobile {

// The advertising service as the root object uses it.
class IAdvertisingController {
public:
    virtual ~IAdvertisingController() = default;
    // Destroys every advertising partner and empties the table.
    virtual void DestroyPartners() = 0;
    // The partners' test-suite flag from the backend settings.
    virtual void SetTestSuite(bool enabled) = 0;
};

} // namespace mobile
