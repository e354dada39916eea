#pragma once

#include "engine/json.h"
#include "server/game_catalogue.h"
#include "server/player_record.h"
#include "server/player_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace server {

struct ActionResult {
    // Non-empty refuses the action; nothing of it was applied.
    std::string error;
    // The parts of the player's record the answer carries under "user".
    UserPart parts = UserPart::None;
    // Further answer keys ("drop", "coop", "recruit", "users", "was_pay", ...).
    engine::json::Json extra = engine::json::Json::object();
};

// The game actions of "api.php" with their effects on the player's record. Every action checks before it
// changes anything, so a refused action leaves the record as it was. The store is locked by the caller.
class GameActions {
public:
    explicit GameActions(const GameCatalogue& catalogue);

    bool Knows(const std::string& action) const { return m_handlers.count(action) > 0; }
    ActionResult Run(const std::string& action, const engine::json::Json& request, PlayerRecord& player,
                     PlayerStore& store, int64_t now) const;

    // Energy a normal battle costs.
    static constexpr int BATTLE_ENERGY = 5;

private:
    struct Call {
        const engine::json::Json& request;
        PlayerRecord& player;
        PlayerStore& store;
        int64_t now;
        ActionResult& result;
    };
    using Handler = std::function<void(const GameActions&, Call&)>;

    void Info(Call& call) const;
    void LevelStart(Call& call) const;
    void LevelEnd(Call& call) const;
    void LevelRewardDouble(Call& call) const;
    void LevelUp(Call& call) const;
    void UnitBuy(Call& call) const;
    void UnitUpgrade(Call& call) const;
    void UnitRecruit(Call& call) const;
    void ArtifactUpgrade(Call& call) const;
    void WaveRoadReward(Call& call) const;
    void AchievementReward(Call& call) const;
    void DailyQuestReward(Call& call) const;
    void DailyStepReward(Call& call) const;
    void DailyQuestInfo(Call& call) const;
    void PassReward(Call& call) const;
    void PassInfo(Call& call) const;
    void OfflineReward(Call& call) const;
    void ItemBuy(Call& call) const;
    void BankShow(Call& call) const;
    void Payment(Call& call) const;
    void CheckPayment(Call& call) const;
    void OfferReward(Call& call) const;
    void UserSet(Call& call) const;
    void UserName(Call& call) const;
    void SettingsSet(Call& call) const;
    void AdShow(Call& call) const;
    void Accept(Call& call) const;
    void FriendInfo(Call& call) const;
    void Uids(Call& call) const;
    void Unlink(Call& call) const;
    void TestAddItem(Call& call) const;

    void Grant(Call& call, const std::string& action, const ItemList& items) const;
    void CountQuest(PlayerRecord& player, int daily, int achievement, int64_t amount) const;
    engine::json::Json Partner(Call& call) const;

    const GameCatalogue& m_catalogue;
    std::map<std::string, Handler> m_handlers;
};

} // namespace server
