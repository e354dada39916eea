#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <string>

namespace battle {

// A pooled effect shown over a monster (stun, defence decrease) or on the field.
class BattleEffect : public engine::Component {};

// A floating damage number of a hit.
class LifeChangeText : public engine::Component {
public:
    std::string Text;
    engine::Color Color = engine::Color::White();
    float Scale = 1.0f;
    // The life of the monster view that shows it (pooled views live several lives).
    std::uint32_t MonsterLife = 0;
};

// The small rising label of an item count dropped on the field (coins).
class PlayfieldDropLabel : public engine::Component {
public:
    static_data::ItemCount ItemCount;
    // The label's opacity, faded out as it rises.
    float Alpha = 1.0f;
};

} // namespace battle
