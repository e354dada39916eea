/*
 * Keeps a game object active while at least one key is held. The held keys form a list in which
 * repeats count, so locks nest; every change to it is followed by UpdateState, which compares the
 * list with the observable locked flag and acts only when the two differ. Unlock and UnlockAll
 * also publish a release, and WhenUnlock waits on the flag.
 */
#include "core/locker.h"

#include "core/game_logger.h"
#include "engine/disposable.h"
#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>

namespace core {

std::string Locker::TutorNewElementWindowKey(std::string_view element) {
    return "TutorNewElementWindow_" + std::string(element);
}

// Only ASCII letters are raised, whatever the locale: "ab1" gives "[ADS][AB1] ", with a trailing
// blank.
std::string Locker::AdsKey(std::string_view backend_name) {
    std::string upper(backend_name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    return "[ADS][" + upper + "] ";
}

void Locker::Awake() {
    // Keyed on the list: a first Lock activates the object (and so runs Awake) before IsLocked turns true.
    if (m_locked_by_key.empty() && GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(false);
    }
}

void Locker::Lock(const std::string& key) {
    m_locked_by_key.push_back(key);
    UpdateState();
    if (ENABLE_LOG) {
        GameLogger::debug(fmt::format("Lock {} {}", key, m_locked_by_key.size()));
    }
}

void Locker::Lock(const std::vector<std::string>& keys) {
    if (keys.empty()) {
        return;
    }
    m_locked_by_key.insert(m_locked_by_key.end(), keys.begin(), keys.end());
    UpdateState();
    LogMultiLock();
}

void Locker::LockOnce(const std::string& key) {
    if (!IsLockedByKey(key)) {
        Lock(key);
    }
}

void Locker::LockOnce(const std::vector<std::string>& keys) {
    if (keys.empty()) {
        return;
    }
    // Each key is added as soon as it is checked, so a non-empty key repeated within keys is added
    // once.
    for (const std::string& key : keys) {
        if (!IsLockedByKey(key)) {
            m_locked_by_key.push_back(key);
        }
    }
    UpdateState();
    LogMultiLock();
}

// Removes one hold: after Lock("a") twice, one Unlock("a") leaves the object locked. The release
// is published after the state is updated, and also when the key was not held.
void Locker::Unlock(const std::string& key) {
    const auto found = std::find(m_locked_by_key.begin(), m_locked_by_key.end(), key);
    if (found != m_locked_by_key.end()) {
        m_locked_by_key.erase(found);
    }
    UpdateState();
    if (ENABLE_LOG) {
        GameLogger::debug(fmt::format("Unlock {} {}", key, m_locked_by_key.size()));
    }
    m_on_release.OnNext(Release{key, false});
}

void Locker::UnlockAll(const std::string& key) {
    std::erase(m_locked_by_key, key);
    UpdateState();
    if (ENABLE_LOG) {
        GameLogger::debug(fmt::format("UnlockAll {} {}", key, m_locked_by_key.size()));
    }
    m_on_release.OnNext(Release{key, true});
}

void Locker::ClearAllLocks() {
    m_locked_by_key.clear();
    UpdateState();
}

bool Locker::IsLockedByKey(std::string_view key) const {
    if (key.empty()) {
        return false;
    }
    return std::find(m_locked_by_key.begin(), m_locked_by_key.end(), key) != m_locked_by_key.end();
}

std::string Locker::GetAllLocksString() const {
    return fmt::format("{}", fmt::join(m_locked_by_key, " "));
}

engine::Promise<void> Locker::WhenUnlock() {
    if (!m_is_locked.Value()) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> unlocked;
    // Shared because the callback needs the handle that Subscribe returns only afterwards. The
    // lock is held at this point, so a value delivered during Subscribe is true and returns early,
    // without touching the handle before it is assigned.
    auto subscription = std::make_shared<engine::Disposable>();
    *subscription = m_is_locked.Subscribe([unlocked, subscription](bool locked) {
        if (locked) {
            return;
        }
        unlocked.Resolve();
        subscription->Dispose();
    });
    engine::AddTo(*subscription, *this);
    return unlocked;
}

void Locker::UpdateState() {
    const bool held = !m_locked_by_key.empty();
    if (held == m_is_locked.Value()) {
        return;
    }
    // The object switches before the flag, so subscribers to the flag find it already in its new
    // state.
    GetGameObject().SetActive(held);
    m_is_locked.SetValue(held);
}

void Locker::LogMultiLock() const {
    GameLogger::debug(fmt::format("MultyLock {} {}", fmt::join(m_locked_by_key, ","), m_locked_by_key.size()));
}

} // namespace core
