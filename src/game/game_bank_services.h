#pragma once

#include "static_data/static_bank_item.h"
#include "windows/bank_store.h"

#include <optional>
#include <string>

namespace game {

// What the bank's price labels read of the store (its own price text of a product while it offers it) and of the
// social network (the profile's currency, the network code).
class GameBankServices : public static_data::BankServices {
public:
    std::optional<std::string> ProductPriceText(const std::string& product_id) const override;
    std::optional<std::string> ProfileCurrency() const override;
    float UserCurrencyExchange() const override { return 1.0f; }
    std::string NetworkCode() const override;
};

// The bank views' store: the phone platform's store purchases, while there is a store.
class GameBankStore : public windows::IBankStore {
public:
    void MakePurchase(int32_t bank_pack_id, const std::string& product_id, const std::string& referer,
                      const std::map<std::string, std::string>& parameters) override;
};

} // namespace game
