#pragma once

#include "engine/math_types.h"

namespace ui {

// A landing target of flying reward icons: told when an icon arrives, asked where icons should fly.
class IItemDropAnimated {
public:
    virtual ~IItemDropAnimated() = default;
    virtual void OnItemDropArrival() = 0;
    virtual engine::Vector3 GetPositionGlobal() = 0;
};

} // namespace ui
