#pragma once

#include "mobile/advertising/advertising_controller.h"

#include <optional>

namespace game {

// Stands in for the advertising service until it exists: no partners, a record of the calls.
class LocalAdvertising : public mobile::IAdvertisingController {
public:
    void DestroyPartners() override { ++m_destroy_calls; }
    void SetTestSuite(bool enabled) override { m_test_suite = enabled; }

    int DestroyCalls() const { return m_destroy_calls; }
    std::optional<bool> TestSuite() const { return m_test_suite; }

private:
    int m_destroy_calls = 0;
    std::optional<bool> m_test_suite;
};

} // namespace game
