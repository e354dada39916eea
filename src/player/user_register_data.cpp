/*
 * Keeps the player's identity and credentials in a JSON file in the persistent folder, with a
 * second copy in the preferences. Loading takes the file first and fills its empty slots from the
 * preferences, while ChangeUid and Register write to both. Credentials are given to the log
 * redactor as they are loaded or changed. The AppsFlyer, advertising and messaging ids are held in
 * members and sent through the query manager when they differ from the last value. Observers of
 * the uid have to subscribe before InitCurrent to hear of the loaded one.
 */
#include "player/user_register_data.h"

#include "core/game_logger.h"
#include "core/log_redactor.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "foundation/utils_files.h"
#include "network/operations/user_name_operation.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "static_data/game_localization.h"

namespace player {

namespace {

constexpr std::string_view TAG = "[UserRegisterData] ";
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// A missing and an empty value count the same, so an empty string in the file can still be filled
// from the preferences.
bool Empty(const std::optional<std::string>& value) {
    return !value || value->empty();
}

} // namespace

UserRegisterData::UserRegisterData(UserData& user, PlayerContext& context, std::optional<std::string> uid)
    : m_user(user), m_context(context), m_uid(std::move(uid)) {}

// A uid given to the constructor hides the one from the file, even when it is empty, because just
// its presence is tested.
std::optional<std::string> UserRegisterData::Uid() const {
    return m_uid ? m_uid : m_file.Uid;
}

bool UserRegisterData::HasValidUid() const {
    const std::optional<std::string> uid = Uid();
    // DEFAULT_UID is what loading stores when it finds no uid, so it does not count as a valid
    // one.
    return uid && !uid->empty() && *uid != DEFAULT_UID;
}

network::PlayerIdentity UserRegisterData::Identity() const {
    return network::PlayerIdentity{Uid().value_or(""), m_file.AuthKey.value_or(""), m_file.MobileUid.value_or(""),
                                   m_file.MobileAuthKey.value_or("")};
}

void UserRegisterData::InitCurrent() {
    LoadUidAndAuthKey();
    if (HasValidUid() && m_on_change_uid.HasObservers()) {
        m_on_change_uid.OnNext(*Uid());
    }
}

void UserRegisterData::LoadUidAndAuthKey() {
    // Starts from an empty record. The failing branches below log and fall through, so the
    // preferences can still fill the slots.
    m_file = RegisterDataFile();
    engine::FileSystem* files = m_context.Engine().Files();
    if (files == nullptr) {
        core::GameLogger::error(std::string(TAG) + "no file root; the registration data starts empty");
    } else if (!foundation::Utils::IsJsonExists(REGISTER_DATA_FILE)) {
        core::GameLogger::warning(std::string(TAG) + std::string(FILE_NAME) + " not found");
    } else if (auto text = files->ReadText(engine::Folder::Persistent, FILE_NAME); !text) {
        core::GameLogger::error(std::string(TAG) + "Bad file " + std::string(FILE_NAME) + ": " +
                                text.GetError().ToString());
    } else {
        // The parser's message may quote the content, which holds credentials: only the position is logged.
        std::string parse_error;
        const auto json = engine::json::TryParse(text.Value(), &parse_error);
        if (!json || !json->is_object()) {
            core::GameLogger::error(std::string(TAG) + "Bad file " + std::string(FILE_NAME) +
                                    (json ? ": not a JSON object" : ": not JSON"));
        } else {
            std::vector<std::string> problems;
            m_file = RegisterDataFile::FromJson(*json, problems);
            for (const auto& problem : problems) {
                core::GameLogger::error(std::string(TAG) + "Bad file " + std::string(FILE_NAME) + ": " + problem);
            }
        }
    }

    bool filled = false;
    if (engine::Prefs* prefs = m_context.Engine().PlayerPrefs()) {
        // Fills one slot if it is empty and notes that the file is out of date. A file with a uid
        // but no auth key, for example, keeps its uid and takes just the key from the preferences.
        // An empty stored value leaves the slot as it was.
        auto fill = [&](std::optional<std::string>& slot, std::string_view key, const char* fallback) {
            if (!Empty(slot)) {
                return;
            }
            if (!prefs->HasKey(key) && fallback == nullptr) {
                return;
            }
            std::string value = prefs->GetString(key, fallback != nullptr ? fallback : "");
            if (!value.empty()) {
                slot = std::move(value);
                filled = true;
            }
        };
        // The uid alone has a fallback, so it is looked up even without a stored key; the other
        // three stay absent in that case. The fallback is read as a C string, so DEFAULT_UID has
        // to be null-terminated.
        fill(m_file.Uid, UID_KEY, DEFAULT_UID.data());
        fill(m_file.MobileUid, MOBILE_UID_KEY, nullptr);
        fill(m_file.MobileAuthKey, MOBILE_AUTH_KEY_KEY, nullptr);
        fill(m_file.AuthKey, AUTH_KEY_KEY, nullptr);
    } else if (Empty(m_file.Uid)) {
        m_file.Uid = std::string(DEFAULT_UID);
        filled = true;
    }
    // Runs after the filling, so that credentials taken from the preferences are hidden from the
    // log as well.
    RememberSecret(m_file.AuthKey);
    RememberSecret(m_file.MobileAuthKey);
    // A file that already had every value is not rewritten; one that gained a value is saved, so
    // the next load finds it there.
    if (filled) {
        SaveFile();
    }
}

// Failures are logged and not reported to the caller, which carries on with the values in memory.
void UserRegisterData::SaveFile() {
    engine::FileSystem* files = m_context.Engine().Files();
    if (files == nullptr) {
        core::GameLogger::error(std::string(TAG) + "no file root; " + std::string(FILE_NAME) + " not saved");
        return;
    }
    std::string content(UTF8_BOM);
    content += engine::json::Dump(m_file.ToJson());
    content += '\n';
    // Tested before the write, so a lack of space leaves the existing file untouched. The size is
    // in bytes and includes the byte order mark and the final newline.
    if (!foundation::Utils::CheckAvailableSpace(content.size(), false)) {
        core::GameLogger::error(std::string(TAG) + "Save file " + std::string(FILE_NAME) + " err: not enough space");
        return;
    }
    // Access is limited to the owner because the content includes the auth keys.
    if (auto written = files->WriteText(engine::Folder::Persistent, FILE_NAME, content, engine::FileAccess::OwnerOnly);
        !written) {
        core::GameLogger::error(std::string(TAG) + "Save file " + std::string(FILE_NAME) +
                                " err: " + written.GetError().ToString());
    }
}

void UserRegisterData::SavePrefs() {
    engine::Prefs* prefs = m_context.Engine().PlayerPrefs();
    if (prefs == nullptr) {
        return;
    }
    prefs->Save();
}

void UserRegisterData::RememberSecret(const std::optional<std::string>& value) const {
    if (!Empty(value)) {
        core::GameLogger::Redactor().AddSecretValue(*value);
    }
}

void UserRegisterData::ChangeUid(const std::string& uid, const std::string& auth_key) {
    m_file.Uid = uid;
    m_file.AuthKey = auth_key;
    // Registered before anything is written, so messages logged from here on can already be
    // redacted.
    RememberSecret(m_file.AuthKey);
    if (engine::Prefs* prefs = m_context.Engine().PlayerPrefs()) {
        prefs->SetString(UID_KEY, Uid().value_or(""));
        prefs->SetString(AUTH_KEY_KEY, auth_key);
        SavePrefs();
    }
    SaveFile();
    // Observers are told last, when the record in memory is updated and both writes have been
    // attempted; an observer that asks for the identity gets the new auth key.
    m_on_change_uid.OnNext(uid);
}

void UserRegisterData::Register(const std::string& muid, const std::string& mauth_key,
                                std::optional<bool> need_show_gdpr) {
    m_file.MobileUid = muid;
    m_file.MobileAuthKey = mauth_key;
    RememberSecret(m_file.MobileAuthKey);
    m_need_show_gdpr = need_show_gdpr;
    // An earlier confirmation does not carry over to a new registration. It is reset before
    // SavePrefs, so the same save covers it.
    SetGDPRConfirmed(false);
    if (engine::Prefs* prefs = m_context.Engine().PlayerPrefs()) {
        prefs->SetString(MOBILE_UID_KEY, muid);
        prefs->SetString(MOBILE_AUTH_KEY_KEY, mauth_key);
        SavePrefs();
    }
    SaveFile();
}

bool UserRegisterData::IsGDPRConfirmed() const {
    const engine::Prefs* prefs = m_context.Engine().PlayerPrefs();
    // A missing key, a stored 0 and absent preferences all read as not confirmed.
    return prefs != nullptr && prefs->HasKey(GDPR_KEY) && prefs->GetInt(GDPR_KEY) > 0;
}

// Sets the value without calling Save; a caller that needs it written at once has to do that
// itself, as Register does.
void UserRegisterData::SetGDPRConfirmed(bool confirmed) {
    if (engine::Prefs* prefs = m_context.Engine().PlayerPrefs()) {
        prefs->SetInt(GDPR_KEY, confirmed ? 1 : 0);
    }
}

namespace {

// Without a query manager the request is dropped silently.
void Batch(PlayerContext& context, std::shared_ptr<network::UserNameRequest> request) {
    if (network::QueryManager* queries = context.Queries()) {
        queries->MultiRequest(std::make_shared<network::UserNameOperation>(std::move(request)));
    }
}

// Locale and time zone are read anew for each request, so it carries the values current at that
// moment.
std::shared_ptr<network::UserNameRequest> WithLanguage(PlayerContext& context) {
    auto request = std::make_shared<network::UserNameRequest>();
    request->lang = static_data::GameLocalization::Locale();
    request->tz = context.TimeZoneOffset();
    return request;
}

} // namespace

void UserRegisterData::SetAppsFlyerId(const std::string& id) {
    // Repeated reports of the same id end here, so one value causes one request.
    if (id == m_apps_flyer_id) {
        return;
    }
    m_apps_flyer_id = id;
    core::GameLogger::info("save AppsFlyerId " + id);
    auto request = std::make_shared<network::UserNameRequest>();
    request->af_id = id;
    Batch(m_context, std::move(request));
}

void UserRegisterData::SetAdvertisingId(const std::string& id) {
    if (id == m_advertising_id) {
        return;
    }
    m_advertising_id = id;
    // Registered before the request is built; the log line below leaves the value out altogether.
    RememberSecret(id);
    core::GameLogger::info("save AdvertisingId ");
    auto request = WithLanguage(m_context);
    request->advert_id = id;
    Batch(m_context, std::move(request));
}

void UserRegisterData::SetFirebaseCloudMessagingToken(const std::string& token) {
    if (token == m_fcm_token) {
        return;
    }
    m_fcm_token = token;
    // The token is treated as a secret in the same way as the advertising id.
    RememberSecret(token);
    core::GameLogger::info("save FirebaseCloudMessagingToken ");
    auto request = WithLanguage(m_context);
    request->fcm_token = token;
    Batch(m_context, std::move(request));
}

// The referrer is just remembered; unlike the ids above it causes no request.
void UserRegisterData::SetInstallRef(const std::string& referrer) {
    if (referrer != m_install_ref) {
        m_install_ref = referrer;
    }
}

// Goes through the current engine, not the context, and touches no member. Without an engine or
// preferences the locale is not stored.
void UserRegisterData::SaveLocale(const std::string& locale) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Prefs* prefs = engine != nullptr ? engine->PlayerPrefs() : nullptr;
    if (prefs != nullptr) {
        prefs->SetString(LocaleKey, locale);
        prefs->Save();
    }
}

std::optional<std::string> UserRegisterData::GetLocale() {
    engine::Engine* engine = engine::Engine::Current();
    const engine::Prefs* prefs = engine != nullptr ? engine->PlayerPrefs() : nullptr;
    // No value means that no locale was stored, which the caller can tell apart from a stored
    // empty string.
    if (prefs == nullptr || !prefs->HasKey(LocaleKey)) {
        return std::nullopt;
    }
    return prefs->GetString(LocaleKey);
}

} // namespace player
