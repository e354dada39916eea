/*
 * Turns a server shop pack into something the shop can show and sell. The constructor binds the
 * item formulas to the static data and filters the icon name; the accessors then derive price,
 * kind, availability and texts from the record on demand. The real-money product is looked up
 * lazily and remembered, and both the free check and the kind build on that lookup.
 */
#include "player/user_bank_pack_item.h"

#include "core/game_logger.h"
#include "foundation/game_hooks.h"
#include "player/player_context.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"

#include <fmt/format.h>

namespace player {

namespace {

void BindAll(std::optional<std::vector<static_data::ItemCountFormula>>& counts, const static_data::StaticData& data) {
    if (counts) {
        for (auto& count : *counts) {
            count.Bind(data);
        }
    }
}

const static_data::ItemCountFormula* First(const std::optional<std::vector<static_data::ItemCountFormula>>& counts) {
    return counts && !counts->empty() ? &counts->front() : nullptr;
}

} // namespace

UserBankPackItem::UserBankPackItem(PlayerContext& context, network::ServerBankPack record)
    : network::ServerBankPack(std::move(record)), m_context(&context) {
    if (const static_data::StaticData* data = context.Static()) {
        BindAll(Items, *data);
        BindAll(BonusItems, *data);
        BindAll(NeedItems, *data);
    }
    // The name is later appended to a folder path, so separators and ".." must not get through. An
    // empty name passes the check and stays empty.
    if (!IsPlainFileName(Icon)) {
        core::GameLogger::warning(fmt::format(
            "[UserBankPacks] pack {}: the icon \"{}\" is not a plain file name; the main item's icon is shown", Id,
            Icon));
        Icon.clear();
    }
}

// Looks for two dots in a row first, then tests character by character: "chest_2.png" passes,
// "a..b" and "a/b" do not. Accented letters fail too, because their UTF-8 bytes lie outside the
// ranges.
bool UserBankPackItem::IsPlainFileName(const std::string& name) {
    if (name.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

const static_data::ItemCountFormula* UserBankPackItem::Price() const {
    return First(NeedItems);
}

std::optional<static_data::ItemCount> UserBankPackItem::PriceCount() const {
    const static_data::ItemCountFormula* price = Price();
    if (price == nullptr) {
        return std::nullopt;
    }
    return static_data::ItemCount(price->ItemId, price->GetCount(), std::nullopt, price->Static());
}

const static_data::StaticBankItem* UserBankPackItem::BankItem() const {
    if (BankPosId <= 0) {
        return nullptr;
    }
    // A product that was found is cached, a miss is not. A call made before the static data are
    // loaded therefore does no harm to later calls.
    if (m_bank_item == nullptr) {
        const static_data::StaticData* data = m_context->Static();
        if (data == nullptr) {
            return nullptr;
        }
        const auto& bank = data->Bank();
        if (bank.Contains(BankPosId)) {
            m_bank_item = bank.Get(BankPosId);
        } else {
            // Reports the miss (once per id); the unknown record is not a product.
            static_cast<void>(bank.Get(BankPosId, true));
        }
    }
    return m_bank_item;
}

bool UserBankPackItem::IsFree() const {
    return Price() == nullptr && AdvertId == 0 && BankItem() == nullptr;
}

bool UserBankPackItem::IsAvailable() const {
    // A pack without a limit can be bought any number of times, one with a limit of 0 cannot. With
    // RefreshTime 100 the pack is refused at 99 and offered at 100.
    return m_context->Now() >= RefreshTime && (!Limit || *Limit > 0);
}

UserBankPackItemType UserBankPackItem::Type() const {
    // The order decides when several kinds apply: a real-money product wins over an advert, and an
    // advert over an item price. A pack with AdvertId 3 and a price is ADVERT.
    if (BankItem() != nullptr) {
        return UserBankPackItemType::REAL;
    }
    if (AdvertId > 0) {
        return UserBankPackItemType::ADVERT;
    }
    if (Price() != nullptr) {
        return UserBankPackItemType::PACK;
    }
    return UserBankPackItemType::FREE;
}

std::string UserBankPackItem::Name() const {
    return foundation::Localize(fmt::format("bank_pack_title_{}", Id));
}

std::string UserBankPackItem::Desc() const {
    return foundation::Localize(fmt::format("bank_pack_desc_{}", Id));
}

std::string UserBankPackItem::IconPath() const {
    std::string path(ICON_FOLDER);
    path += Icon;
    return path;
}

const static_data::ItemCountFormula* UserBankPackItem::MainItemCount() const {
    return First(Items);
}

const static_data::ItemCountFormula* UserBankPackItem::MainItemCountBonus() const {
    return First(BonusItems);
}

} // namespace player
