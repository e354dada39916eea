#pragma once

#include "static_data/static_bank_item.h"

#include <functional>
#include <optional>
#include <string>

namespace mobile {
class IMobilePlatform;
}

namespace game {

// What bank labels read of the phone store: the store's own price text of a product while the store offers it.
// The social half has no profile currency yet, so labels fall back to dollars at the pack's own rate.
class StoreBankServices : public static_data::BankServices {
public:
    // The phone services as they are when a label asks (null while there are none).
    explicit StoreBankServices(std::function<mobile::IMobilePlatform*()> mobile) : m_mobile(std::move(mobile)) {}

    std::optional<std::string> ProductPriceText(const std::string& product_id) const override;
    std::optional<std::string> ProfileCurrency() const override { return std::nullopt; }
    float UserCurrencyExchange() const override { return 1.0f; }
    std::string NetworkCode() const override { return ""; }

private:
    std::function<mobile::IMobilePlatform*()> m_mobile;
};

} // namespace game
