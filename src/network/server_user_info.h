/*
 * Keeps each profile value in an optional, so a value that was not set stays apart from 0, false
 * or an empty text. Code that reads a member has to check it for null first; JsonFields links the
 * members to their keys.
 */
#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace network {

// Profile, level, energy and progress values of a player. Null members are left out when written.
struct ServerUserInfo {
    std::optional<std::string> Uid;
    std::optional<bool> Register;
    std::optional<int32_t> AvatarId;
    std::optional<int32_t> FrameId;
    std::optional<int32_t> NormalWaveClear;
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> Nick;
    std::optional<int32_t> Level;
    std::optional<std::string> InAppPrefix;
    std::optional<int32_t> Group;
    std::optional<int64_t> LastWasOnline;
    std::optional<int64_t> GoldenNameTime;
    // Its key is "regtm"; RegisterTime of ServerUser is a separate value under "reg_tm".
    std::optional<int64_t> UserRegistrationDate;
    std::optional<int32_t> MaxWave;
    std::optional<int32_t> WaveRoadRewardedLevel;
    std::optional<int32_t> Tutor;
    std::optional<int64_t> EnergyTimeWhenFull;
    std::optional<int32_t> MaxEnergy;
    std::optional<int64_t> EnergyTime;
    std::optional<int32_t> BonusEnergy;

    static const engine::json::Fields<ServerUserInfo>& JsonFields();
};

} // namespace network
