#pragma once

#include "battle/weapon_unit24.h"

namespace battle {

// Model 32 fights as model 24: the pulsing area where its skill shot lands.
class WeaponUnit32 : public WeaponUnit24 {};

} // namespace battle
