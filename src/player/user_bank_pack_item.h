#pragma once

#include "network/server_bank_pack.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <optional>
#include <string>

namespace static_data {
class StaticBankItem;
}

namespace player {

class PlayerContext;

enum class UserBankPackItemType { NONE = 0, PACK = 1, REAL = 2, ADVERT = 3, FREE = 4 };

// One shop pack of the current player: the server's record with what follows from it. The picture name is accepted
// only as a plain file name (letters, digits, "_", "-", "."; no ".."); any other is logged and dropped, so the view
// shows the main item's icon as for an empty one.
class UserBankPackItem : public network::ServerBankPack {
public:
    static constexpr const char* ICON_FOLDER = "img/bank/";

    UserBankPackItem(PlayerContext& context, network::ServerBankPack record);

    // The first entry of NeedItems, or none.
    const static_data::ItemCountFormula* Price() const;
    // The price with its formula evaluated, or none.
    std::optional<static_data::ItemCount> PriceCount() const;
    // The static bank product when sold for real money; none for a product id of 0 or below or one the static
    // data lack.
    const static_data::StaticBankItem* BankItem() const;
    bool IsFree() const;
    // The time has come (a time equal to now counts) and purchases are left.
    bool IsAvailable() const;
    UserBankPackItemType Type() const;
    std::string Name() const;
    std::string Desc() const;
    std::string IconPath() const;
    const static_data::ItemCountFormula* MainItemCount() const;
    const static_data::ItemCountFormula* MainItemCountBonus() const;

    static bool IsPlainFileName(const std::string& name);

private:
    PlayerContext* m_context;
    mutable const static_data::StaticBankItem* m_bank_item = nullptr;
};

} // namespace player
