#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace player {

class PlayerContext;

// The values of the player-dependent arguments of item-count formulas, which every formula of the static data
// asks for through the player state. "gps_<...>" is the count formula of the item whose code is the whole argument
// name, evaluated with tier, n_tier and n at 0; "item__<code>" the current player's count of that item, read at
// every call; any other name (also "level") logs "Cant parse formula argument " + name once and counts 0.
//
// Providers are built once per name and keep only the item code, never a pointer into the static data, so they
// stay right across a reload.
class UserFormula {
public:
    static constexpr std::string_view GPS_PREFIX = "gps_";
    static constexpr std::string_view ITEM_COUNT = "item__";
    static constexpr std::string_view PLAYER_LEVEL = "level";

    explicit UserFormula(PlayerContext& context) : m_context(context) {}

    int64_t GetFormulaArgumentValue(const std::string& argument_name);

private:
    enum class Kind { Gps, ItemCount, Unknown };
    struct Provider {
        Kind kind = Kind::Unknown;
        std::string code;
    };

    const Provider& GetArgumentFunc(const std::string& argument_name);
    int64_t Call(const Provider& provider);

    PlayerContext& m_context;
    std::unordered_map<std::string, Provider> m_argument_funcs;
};

} // namespace player
