#pragma once

#include "static_data/item_count.h"

#include <cstdint>
#include <string>
#include <vector>

namespace player {

class UserOfferFirstPay;

// The windows the player state opens (window service and game windows). Absent in tests of the records alone.
class IPlayerWindows {
public:
    virtual ~IPlayerWindows() = default;

    // The information window: closable, without a close button, not closing the others, minimised when covered.
    virtual void ShowInfo(const std::string& title, const std::string& text) = 0;
    // The level-up window with the level's rewards and the new level id.
    virtual void ShowLevelUp(const std::vector<static_data::ItemCount>& drop, int32_t level_id) = 0;
    // Closes every open screen (CloseAllScreensPromise(null, false)).
    virtual void CloseAllScreens() = 0;
    // The energy purchase window.
    virtual void OpenBuyEnergy() = 0;
    // The shop tab of the main screen.
    virtual void SelectShopTab() = 0;
    // The first-payment offer window for the offer.
    virtual void OpenOfferFirstPay(UserOfferFirstPay& offer) = 0;
};

} // namespace player
