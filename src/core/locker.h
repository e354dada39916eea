#pragma once

#include "engine/component.h"
#include "engine/promise.h"
#include "engine/observable.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// Blocks the player's input while any holder has a key locked. Keys are exact strings; a key may be held several
// times, and each Unlock releases one hold. The locker's own object is the full-screen overlay: it is active
// exactly while IsLocked() is true (it must start inactive; Awake hides it when it does not). Main thread only.
class Locker : public engine::Component {
public:
    // A holder's release, seen by services that hold keys back for a while (the request service while its error
    // window shows): one hold of the key, or every hold of it.
    struct Release {
        std::string key;
        bool all = false;
    };

    // Writes the single-key "Lock", "Unlock" and "UnlockAll" lines while on.
    static inline bool ENABLE_LOG = true;

    // Keys of the holders in use.
    static constexpr std::string_view REQUEST_LOCK_KEY = "REQUEST_LOCK_KEY";
    static constexpr std::string_view PRELOADER_FADE_OUT_LOCK = "Preloader.FadeOut.Lock";
    static constexpr std::string_view GAME_LOCALIZATION_SET_LOCAL = "GameLoaclization.SetLocal";
    static constexpr std::string_view SHOW_MYTHIC_WINDOW_TUTOR = "ShowMythicWindowTutor";
    static constexpr std::string_view TUTOR_FIRST_WAVE_REWARD = "TutorFirstWaveReward";
    static constexpr std::string_view TUTOR_SHOP = "TutorShop";
    static constexpr std::string_view TUTOR_UNITS_UPGRADE = "TutorUnitsUpgrade";
    static constexpr std::string_view UNIVERAL_TUTOR_SCREEN = "UniveralTutorScreen";
    // "TutorNewElementWindow_" followed by the element's text.
    static std::string TutorNewElementWindowKey(std::string_view element);
    // "[ADS][" + the advertising back-end's name in upper case + "] ".
    static std::string AdsKey(std::string_view backend_name);

    // Adds one hold of the key, even when it is already held.
    void Lock(const std::string& key);
    // Adds every key in order, duplicates included, and logs all held entries; nothing for an empty list.
    void Lock(const std::vector<std::string>& keys);
    // Lock(key) only when the key is not held (an empty key is never "held", so it is added each time).
    void LockOnce(const std::string& key);
    // Adds each key not yet held, checking against the list as it grows; logs all held entries even when nothing
    // was added. Nothing for an empty list.
    void LockOnce(const std::vector<std::string>& keys);
    // Releases one hold of the key; nothing but the log line when it is not held.
    void Unlock(const std::string& key);
    // Releases every hold of the key.
    void UnlockAll(const std::string& key);
    // Releases everything, without a log line.
    void ClearAllLocks();

    bool IsLockedByKey(std::string_view key) const;
    // The held entries in order, duplicates included.
    std::vector<std::string> GetAllLocks() const { return m_locked_by_key; }
    // The held entries joined by single blanks.
    std::string GetAllLocksString() const;
    const engine::ReadOnlyReactiveProperty<bool>& IsLocked() const { return m_is_locked; }

    // Resolved at once while free; otherwise resolves the first time the locker becomes free. The wait ends with
    // the locker's object: destroying the locker leaves the promise pending.
    engine::Promise<void> WhenUnlock();
    // Raised by Unlock and UnlockAll, even when the key is not held; not by ClearAllLocks.
    engine::Observable<Release> OnRelease() const { return m_on_release.AsObservable(); }

protected:
    void Awake() override;

private:
    void UpdateState();
    void LogMultiLock() const;

    std::vector<std::string> m_locked_by_key;
    engine::ReactiveProperty<bool> m_is_locked{false};
    engine::Subject<Release> m_on_release;
};

} // namespace core
