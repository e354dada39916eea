/*
 * Checks core::Locker, which keeps an ordered list of string keys, one entry for each hold, and
 * shows its overlay object while the list is not empty. Lock and Unlock add and remove single
 * entries, LockOnce skips keys already held, and the forms taking a vector add several at once.
 * The observable IsLocked, the overlay's active flag and the list have to agree after each change,
 * which ExpectState verifies. The fixture also collects log lines, because their text and the
 * count at their end are part of what is tested.
 */
#include "core/locker.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using core::Locker;

class LockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.Log().SetEcho(false);
        m_engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { m_lines.push_back(message); });
        m_overlay = &m_engine.CreateObject("Locker");
        m_overlay->SetActive(false);
        m_locker = &m_overlay->AddComponent<Locker>();
    }
    // The switch is static and shared by all lockers, so a test that turns it off would silence
    // the tests after it.
    void TearDown() override { Locker::ENABLE_LOG = true; }

    // The invariant after every operation.
    void ExpectState(bool locked) {
        EXPECT_EQ(m_locker->IsLocked().Value(), locked);
        EXPECT_EQ(m_overlay->ActiveSelf(), locked);
        EXPECT_EQ(m_locker->GetAllLocks().empty(), !locked);
    }

    engine::Engine m_engine;
    engine::GameObject* m_overlay = nullptr;
    Locker* m_locker = nullptr;
    std::vector<std::string> m_lines;
};

TEST_F(LockerTest, EachLockIsOneHold) {
    ExpectState(false);
    m_locker->Lock("A");
    m_locker->Lock("A");
    m_locker->Unlock("A");
    ExpectState(true);
    EXPECT_EQ(m_locker->GetAllLocks(), std::vector<std::string>{"A"});
    m_locker->Unlock("A");
    ExpectState(false);
    // The number is the count of holds left after the call, so two locks and two unlocks read 1,
    // 2, 1, 0.
    EXPECT_EQ(m_lines, (std::vector<std::string>{"Lock A 1", "Lock A 2", "Unlock A 1", "Unlock A 0"}));
}

TEST_F(LockerTest, UnlockAllReleasesEveryHoldOfOneKey) {
    m_locker->Lock("A");
    m_locker->Lock("B");
    m_locker->Lock("A");
    m_locker->Lock("A");
    m_locker->UnlockAll("A");
    ExpectState(true);
    EXPECT_EQ(m_locker->GetAllLocks(), std::vector<std::string>{"B"});
    // The count covers all keys, not only the one named: A is gone and the remaining 1 is B.
    EXPECT_EQ(m_lines.back(), "UnlockAll A 1");
}

TEST_F(LockerTest, UnlockOfAKeyNotHeldOnlyLogs) {
    m_locker->Lock("B");
    m_locker->Unlock("A");
    ExpectState(true);
    // Nothing was removed; the 1 is the hold on B.
    EXPECT_EQ(m_lines.back(), "Unlock A 1");
}

TEST_F(LockerTest, LockOnceAddsAKeyOnlyWhenNotHeld) {
    m_locker->LockOnce("A");
    m_locker->LockOnce("A");
    // One Unlock is enough here, since the second LockOnce added nothing. After two plain Lock
    // calls the overlay would still be up.
    m_locker->Unlock("A");
    ExpectState(false);
    // An empty key is never "held", so it is added each time.
    m_locker->LockOnce("");
    m_locker->LockOnce("");
    EXPECT_EQ(m_locker->GetAllLocks().size(), 2u);
    EXPECT_FALSE(m_locker->IsLockedByKey(""));
    ExpectState(true);
}

TEST_F(LockerTest, MultiKeyLocks) {
    m_locker->Lock("B");
    // Drops the "Lock B 1" line so that only lines from the vector forms are compared.
    m_lines.clear();
    // B is already held and the second A repeats the first, so a single A is added.
    m_locker->LockOnce(std::vector<std::string>{"A", "A", "B"});
    EXPECT_EQ(m_locker->GetAllLocks(), (std::vector<std::string>{"B", "A"}));
    m_locker->LockOnce(std::vector<std::string>{"A"});
    m_locker->Lock(std::vector<std::string>{"C", "C"});
    m_locker->Lock(std::vector<std::string>{});
    m_locker->LockOnce(std::vector<std::string>{});
    // Each line lists the whole set of holds, not just the added keys. The second call adds
    // nothing and still logs, Lock keeps both C entries, and the two empty vectors log nothing.
    EXPECT_EQ(m_lines, (std::vector<std::string>{"MultyLock B,A 2", "MultyLock B,A 2", "MultyLock B,A,C,C 4"}));
}

TEST_F(LockerTest, MultiKeyLockRestoresSavedLocks) {
    m_locker->Lock("REQUEST_LOCK_KEY");
    m_locker->Lock("TutorShop");
    // This has to be a copy taken before the clear, as it is the only record of what was held.
    const std::vector<std::string> saved = m_locker->GetAllLocks();
    m_locker->ClearAllLocks();
    ExpectState(false);
    m_locker->Lock(saved);
    EXPECT_EQ(m_locker->GetAllLocks(), saved);
    ExpectState(true);
}

TEST_F(LockerTest, LogSwitchSilencesSingleKeyLinesOnly) {
    Locker::ENABLE_LOG = false;
    m_locker->Lock("A");
    m_locker->Unlock("A");
    m_locker->UnlockAll("A");
    // Clearing obeys the switch too, while the vector form below logs regardless of it.
    m_locker->ClearAllLocks();
    EXPECT_TRUE(m_lines.empty());
    m_locker->Lock(std::vector<std::string>{"X"});
    EXPECT_EQ(m_lines, std::vector<std::string>{"MultyLock X 1"});
}

TEST_F(LockerTest, KeysAreExactStrings) {
    m_locker->Lock("Key");
    EXPECT_TRUE(m_locker->IsLockedByKey("Key"));
    EXPECT_FALSE(m_locker->IsLockedByKey("key"));
    EXPECT_FALSE(m_locker->IsLockedByKey("Key "));
}

TEST_F(LockerTest, LocksAsText) {
    EXPECT_EQ(m_locker->GetAllLocksString(), "");
    m_locker->Lock("A");
    m_locker->Lock("B");
    m_locker->Lock("A");
    // Keys are joined by spaces in the order they were locked, with repeats kept.
    EXPECT_EQ(m_locker->GetAllLocksString(), "A B A");
}

TEST_F(LockerTest, IsLockedTellsEveryTransitionOnce) {
    std::vector<bool> seen;
    m_locker->IsLocked().Subscribe([&](bool locked) { seen.push_back(locked); });
    m_locker->Lock("A");
    m_locker->Lock("B");
    m_locker->Unlock("A");
    m_locker->Unlock("B");
    // The leading false is the current value, delivered on subscribing. Locking B and unlocking A
    // change nothing, because another hold remains, so only the first lock and the last unlock are
    // reported.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(LockerTest, WhenUnlockResolvesAtOnceWhileFree) {
    EXPECT_TRUE(m_locker->WhenUnlock().IsResolved());
}

TEST_F(LockerTest, WhenUnlockWaitsForEveryKey) {
    m_locker->Lock("A");
    m_locker->Lock("B");
    int resolved = 0;
    // The callback runs inside the Unlock that frees the last key; no frame is needed.
    m_locker->WhenUnlock().Then([&] { ++resolved; });
    m_locker->Unlock("A");
    EXPECT_EQ(resolved, 0);
    m_locker->Unlock("B");
    EXPECT_EQ(resolved, 1);
    m_locker->Lock("A");
    m_locker->Unlock("A");
    EXPECT_EQ(resolved, 1) << "the wait ended with its first unlock";
}

TEST_F(LockerTest, WhenUnlockStaysPendingWhenTheLockerGoes) {
    m_locker->Lock("A");
    const engine::Promise<void> unlocked = m_locker->WhenUnlock();
    m_engine.Destroy(*m_overlay);
    m_engine.RunFrames(1);
    // Losing the locker does not count as an unlock, so code waiting on this promise is not
    // continued.
    EXPECT_TRUE(unlocked.IsPending());
}

TEST_F(LockerTest, OverlayPlacedActiveIsHiddenUntilLocked) {
    // Unlike in SetUp, the object is not switched off first, so it is adding the Locker that hides
    // it.
    engine::GameObject& placed = m_engine.CreateObject("Placed");
    Locker& locker = placed.AddComponent<Locker>();
    EXPECT_FALSE(placed.ActiveSelf());
    locker.Lock("A");
    EXPECT_TRUE(placed.ActiveSelf());
}

// Keys are matched as exact text, so the spellings are fixed here letter by letter. AdsKey turns
// its argument into upper case, and the space at its end belongs to the key.
TEST(LockerKeysTest, KeysInUse) {
    const struct {
        std::string key;
        const char* expected;
    } cases[] = {
        {std::string(Locker::REQUEST_LOCK_KEY), "REQUEST_LOCK_KEY"},
        {std::string(Locker::PRELOADER_FADE_OUT_LOCK), "Preloader.FadeOut.Lock"},
        {std::string(Locker::GAME_LOCALIZATION_SET_LOCAL), "GameLoaclization.SetLocal"},
        {std::string(Locker::SHOW_MYTHIC_WINDOW_TUTOR), "ShowMythicWindowTutor"},
        {std::string(Locker::TUTOR_FIRST_WAVE_REWARD), "TutorFirstWaveReward"},
        {std::string(Locker::TUTOR_SHOP), "TutorShop"},
        {std::string(Locker::TUTOR_UNITS_UPGRADE), "TutorUnitsUpgrade"},
        {std::string(Locker::UNIVERAL_TUTOR_SCREEN), "UniveralTutorScreen"},
        {Locker::TutorNewElementWindowKey("fire"), "TutorNewElementWindow_fire"},
        {Locker::AdsKey("Vk-ads2"), "[ADS][VK-ADS2] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.key, c.expected);
    }
}

} // namespace
