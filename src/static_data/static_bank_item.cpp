/*
 * Builds the product id, texts and price label of a bank product. Each getter asks the static data
 * for the settings or bank services when called, so services set after loading are still picked
 * up. Without them the getters fall back to defaults.
 */
#include "static_data/static_bank_item.h"

#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "static_data/static_data.h"

namespace static_data {

namespace {
// What `foundation::Localize` gives for a key it does not know.
bool HasText(const std::string& key) {
    return foundation::Localize(key) != "@" + key;
}
} // namespace

std::string StaticBankItem::Prefix() const {
    // An override that is present wins even when it is empty.
    if (PrefixOverride) {
        return *PrefixOverride;
    }
    const core::Settings* settings = m_static != nullptr ? m_static->Settings() : nullptr;
    return settings != nullptr ? settings->IAPPrefix : core::Settings().IAPPrefix;
}

bool StaticBankItem::HasProduct() const {
    const BankServices* bank = m_static != nullptr ? m_static->GetBankServices() : nullptr;
    return bank != nullptr && bank->ProductPriceText(ProductId()).has_value();
}

std::string StaticBankItem::TextOf(const std::string& prefix) const {
    // With TranslKey "gold" and Id 7, Name tries "bank_gold" first and falls back to "bank_7" when
    // that key has no text.
    if (TranslKey && HasText(prefix + *TranslKey)) {
        return foundation::Localize(prefix + *TranslKey);
    }
    return foundation::Localize(prefix + std::to_string(Id));
}

std::string StaticBankItem::Name() const {
    return TextOf("bank_");
}

std::string StaticBankItem::Description() const {
    return TextOf("bank_desc_");
}

std::string StaticBankItem::Label() const {
    const BankServices* bank = m_static != nullptr ? m_static->GetBankServices() : nullptr;
    if (bank != nullptr) {
        // The store's own price text wins; the steps below build one from SnMoney when the store
        // does not know the product.
        if (auto price = bank->ProductPriceText(ProductId())) {
            return *price;
        }
    }
    const std::string currency = bank != nullptr ? bank->ProfileCurrency().value_or("USD") : "USD";
    const float exchange = bank != nullptr ? bank->UserCurrencyExchange() : 1.0f;
    // False for the network "rb" alone; without bank services it stays true.
    const bool need_fract = bank == nullptr || bank->NetworkCode() != "rb";
    return foundation::TextFormatting::GetCurrencyText(SnMoney, currency, exchange, need_fract, true);
}

const engine::json::Fields<StaticBankItem>& StaticBankItem::JsonFields() {
    static const auto fields = engine::json::Fields<StaticBankItem>()
                                   .Field("id", &StaticBankItem::Id)
                                   .Field("transl", &StaticBankItem::TranslKey)
                                   .Field("prefix", &StaticBankItem::PrefixOverride)
                                   .Field("soc_val", &StaticBankItem::SnMoney);
    return fields;
}

namespace {
RecordTable<StaticBankItem> WithMemberIds(RecordTable<StaticBankItem> table) {
    // The member name replaces any "id" read from the record, so ProductId and the text keys agree
    // with the id the collection files it under.
    for (auto& [id, record] : table.rows) {
        record.Id = id;
    }
    return table;
}
} // namespace

StaticBankItems::StaticBankItems(RecordTable<StaticBankItem> table, const StaticData* static_data)
    : StaticCollection("StaticBankItems", WithMemberIds(std::move(table)), static_data) {}

} // namespace static_data
