#pragma once

#include "engine/json_fields.h"
#include "static_data/static_collection.h"

#include <optional>
#include <string>

namespace static_data {

// What a bank product's texts need of the store and the social network (the mobile and social subsystems
// implement it; the root object hands it to StaticData::SetBankServices).
class BankServices {
public:
    virtual ~BankServices() = default;
    // The store's own price text of the product; nullopt when the store does not know it.
    virtual std::optional<std::string> ProductPriceText(const std::string& product_id) const = 0;
    // The currency code of the cached social profile; nullopt without one.
    virtual std::optional<std::string> ProfileCurrency() const = 0;
    virtual float UserCurrencyExchange() const = 0;
    virtual std::string NetworkCode() const = 0;
};

// A bank product (record of "bank"); its Id is the member name it is filed under.
class StaticBankItem : public StaticCollectionItem {
public:
    std::optional<std::string> TranslKey;
    std::optional<std::string> PrefixOverride;
    float SnMoney = 0.0f;

    // The record's own prefix, else the settings' IAPPrefix.
    std::string Prefix() const;
    std::string ProductId() const { return Prefix() + std::to_string(Id); }
    std::string Position() const { return std::to_string(Id); }
    bool IsSubscription() const { return false; }
    bool HasProduct() const;
    std::string Name() const;
    std::string Description() const;
    std::string Label() const;

    static const engine::json::Fields<StaticBankItem>& JsonFields();

private:
    std::string TextOf(const std::string& prefix) const;
};

class StaticBankItems : public StaticCollection<StaticBankItem> {
public:
    StaticBankItems() : StaticCollection("StaticBankItems") {}
    StaticBankItems(RecordTable<StaticBankItem> table, const StaticData* static_data);
};

} // namespace static_data
