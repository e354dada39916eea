#pragma once

#include "engine/subject.h"
#include "network/player_identity.h"
#include "player/register_data_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace player {

class PlayerContext;
class UserData;

// The identity of the device and the player: uid and auth key, the device registration ("muid", "mauth_key"),
// kept in the registration file "register_data.json" (persistent folder, no data group; UTF-8 with a byte-order
// mark, one compact object, one line end) and mirrored in the preferences; the consent flag; and identifiers that
// other services report (attribution id, advertising id, push token, install referrer). Only the current
// player's record loads or saves anything.
//
// The file and the preference copies hold credentials: both are written owner-only (0600) and replaced
// atomically, and no value of them is ever logged.
class UserRegisterData {
public:
    static constexpr std::string_view REGISTER_DATA_FILE = "register_data";
    static constexpr std::string_view FILE_NAME = "register_data.json";
    static constexpr std::string_view LocaleKey = "locale";
    static constexpr std::string_view UID_KEY = "uid";
    static constexpr std::string_view AUTH_KEY_KEY = "auth_key";
    static constexpr std::string_view MOBILE_UID_KEY = "muid";
    static constexpr std::string_view MOBILE_AUTH_KEY_KEY = "mauth_key";
    static constexpr std::string_view GDPR_KEY = "gdpr";
    static constexpr std::string_view DEFAULT_UID = "-1";

    // Stores both; loads nothing. `uid` is set for another player's record, none for the current player's.
    UserRegisterData(UserData& user, PlayerContext& context, std::optional<std::string> uid);
    UserRegisterData(const UserRegisterData&) = delete;
    UserRegisterData& operator=(const UserRegisterData&) = delete;

    UserData& User() const { return m_user; }
    // The uid given at construction, else the file's; none without one.
    std::optional<std::string> Uid() const;
    const std::optional<std::string>& AuthKey() const { return m_file.AuthKey; }
    const std::optional<std::string>& MobileUid() const { return m_file.MobileUid; }
    const std::optional<std::string>& MobileAuthKey() const { return m_file.MobileAuthKey; }
    const RegisterDataFile& DataFile() const { return m_file; }
    // Not empty and not "-1".
    bool HasValidUid() const;
    // What requests carry (empty values for unknown ones).
    network::PlayerIdentity Identity() const;

    // Loads the file and the preferences; then, when the uid is valid and someone listens, raises OnChangeUid.
    void InitCurrent();
    // Stores the player's uid and key (file and preferences) and raises OnChangeUid once.
    void ChangeUid(const std::string& uid, const std::string& auth_key);
    // Stores the device registration (file and preferences), keeps the consent answer and clears the consent.
    void Register(const std::string& muid, const std::string& mauth_key, std::optional<bool> need_show_gdpr);

    std::optional<bool> NeedShowGDPR() const { return m_need_show_gdpr; }
    // The preference "gdpr" is present and above 0.
    bool IsGDPRConfirmed() const;
    void SetGDPRConfirmed(bool confirmed);

    const std::string& AppsFlyerId() const { return m_apps_flyer_id; }
    // When it differs: stores it, logs it and batches a "uname" with it.
    void SetAppsFlyerId(const std::string& id);
    const std::string& AdvertisingId() const { return m_advertising_id; }
    // When it differs: stores it, logs that it was saved (without the value) and batches a "uname" with it, the
    // language and the time-zone offset.
    void SetAdvertisingId(const std::string& id);
    const std::string& FirebaseCloudMessagingToken() const { return m_fcm_token; }
    void SetFirebaseCloudMessagingToken(const std::string& token);
    const std::string& InstallRef() const { return m_install_ref; }
    void SetInstallRef(const std::string& referrer);

    // Raised with the new uid.
    const engine::Subject<std::string>& OnChangeUid() const { return m_on_change_uid; }

    // The language the player chose (preference "locale"); none when never stored.
    static void SaveLocale(const std::string& locale);
    static std::optional<std::string> GetLocale();

private:
    void LoadUidAndAuthKey();
    void SaveFile();
    void SavePrefs();
    void RememberSecret(const std::optional<std::string>& value) const;

    UserData& m_user;
    PlayerContext& m_context;
    std::optional<std::string> m_uid;
    RegisterDataFile m_file;
    std::optional<bool> m_need_show_gdpr;
    std::string m_apps_flyer_id;
    std::string m_advertising_id;
    std::string m_fcm_token;
    std::string m_install_ref;
    engine::Subject<std::string> m_on_change_uid;
};

} // namespace player
