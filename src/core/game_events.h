#pragma once

#include "core/event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace core {

enum class AdUpdateStatus { None = 0, Closed = 1, Successed = 2, Failed = 3 };

// The records carried by the event bus.
struct GameEvents {
    struct UserDataUpdateEvent : Event {};

    // The player's advert points were applied, or one of the advertising service's "loaded" flags changed.
    struct UserAdsUpdated : Event {};

    struct UserAdsWatchStatusUpdate : Event {
        UserAdsWatchStatusUpdate() = default;
        explicit UserAdsWatchStatusUpdate(AdUpdateStatus value) : status(value) {}
        AdUpdateStatus status = AdUpdateStatus::None;
    };

    // Once per product id while the store refreshes its catalogue.
    struct SomeProductInintedEvent : Event {
        explicit SomeProductInintedEvent(std::string id) : product_id(std::move(id)) {}
        std::string product_id;
    };

    // Raised by the reload just before it frees the player's data.
    struct DeleteDataOnGameReload : Event {};

    struct UserCommunityMembershipUpdated : Event {};
};

// Declared for records of other players; nothing publishes them yet.
struct EventUserData : Event {
    // The player record, opaque here because player state lives in a higher layer.
    std::shared_ptr<const void> user;
    int32_t score = 0;
    int64_t last_active_time = 0;
    int32_t place = 0;
};

enum class EventType { Unknown = 0, MenInBlack = 1 };

} // namespace core
