#pragma once

#include "static_data/player_state.h"

namespace player {

class PlayerContext;

// The static data's view of the player: the current player's item counts and checks, and the game clock. Without a
// current player (or before its parts exist) amounts read 0.
class PlayerStateAdapter : public static_data::PlayerState {
public:
    explicit PlayerStateAdapter(PlayerContext& context) : m_context(context) {}

    std::int64_t ItemAmount(const static_data::Item& item) const override;
    bool HasEnough(const static_data::Item& item, std::int64_t count, bool open_purchase) override;
    const engine::ReadOnlyReactiveProperty<std::int64_t>* ObserveItem(const static_data::Item& item) override;
    std::int64_t ServerNowSeconds() const override;
    // The player's formula arguments (UserFormula).
    std::int64_t FormulaArgumentValue(const std::string& name) override;

private:
    PlayerContext& m_context;
};

} // namespace player
