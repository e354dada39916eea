/*
 * Maps a player's profile values to the short keys of the JSON "info" part. The table is made
 * once, on the first call of JsonFields, and later calls return the same object. The keys are the
 * agreement with the server: a member can be renamed freely, but a changed key no longer matches
 * the data.
 */
#include "network/server_user_info.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerUserInfo>& ServerUserInfo::JsonFields() {
    using JsonRules::Dv;
    using Text = std::optional<std::string>;
    using Int = std::optional<int32_t>;
    using Long = std::optional<int64_t>;
    using S = ServerUserInfo;
    // Text, Int and Long repeat the member's type in each row, so a new width in the header means
    // a new alias here. Times are Long and amounts Int: "energy_time" has 64 bits, "energy_max"
    // 32. "avatar" is the integer AvatarId here, while the same key one level up, in ServerUser,
    // holds a PortraitProgress.
    static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                      .Field("uid", &S::Uid, Dv<Text>())
                                                      .Field("register", &S::Register, Dv<std::optional<bool>>())
                                                      .Field("avatar", &S::AvatarId, Dv<Int>())
                                                      .Field("frame", &S::FrameId, Dv<Int>())
                                                      .Field("normal_clear", &S::NormalWaveClear, Dv<Int>())
                                                      .Field("fn", &S::FirstName, Dv<Text>())
                                                      .Field("ln", &S::LastName, Dv<Text>())
                                                      .Field("nick", &S::Nick, Dv<Text>())
                                                      .Field("level", &S::Level, Dv<Int>())
                                                      .Field("in_app_pref", &S::InAppPrefix, Dv<Text>())
                                                      .Field("grp", &S::Group, Dv<Int>())
                                                      .Field("rt", &S::LastWasOnline, Dv<Long>())
                                                      .Field("golden_name", &S::GoldenNameTime, Dv<Long>())
                                                      .Field("regtm", &S::UserRegistrationDate, Dv<Long>())
                                                      .Field("max_wave", &S::MaxWave, Dv<Int>())
                                                      .Field("wave_road_level", &S::WaveRoadRewardedLevel, Dv<Int>())
                                                      .Field("tutor", &S::Tutor, Dv<Int>())
                                                      .Field("energy", &S::EnergyTimeWhenFull, Dv<Long>())
                                                      .Field("energy_max", &S::MaxEnergy, Dv<Int>())
                                                      .Field("energy_time", &S::EnergyTime, Dv<Long>())
                                                      .Field("energy_extra", &S::BonusEnergy, Dv<Int>());
    return fields;
}

} // namespace network
