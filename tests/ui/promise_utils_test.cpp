/*
 * Covers the promise helpers for cancelling, swallowing rejections and waiting, and the helper
 * that hands a converted JSON entry to a setter. The promise fixture collects rejections nobody
 * handled through the engine's hook, so a test can tell a swallowed error from a reported one.
 * Waits are driven by running frames, with the time scale changed to separate the two kinds.
 */
#include "engine/engine.h"
#include "engine/promise.h"
#include "ui/json_utils.h"
#include "ui/promise_utils.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace PromiseUtils = ui::PromiseUtils;
using engine::Promise;

class PromiseUtilsTest : public ::testing::Test {
protected:
    PromiseUtilsTest() {
        engine.Log().SetEcho(false);
        previous_hook = engine::SetUnhandledRejectionHook([this](const engine::Error& e) { unhandled.push_back(e); });
    }
    // The installed hook captures this fixture, so the former one must be back before the fixture
    // is gone.
    ~PromiseUtilsTest() override { engine::SetUnhandledRejectionHook(previous_hook); }

    engine::Engine engine;
    std::vector<engine::Error> unhandled;
    engine::UnhandledRejectionHook previous_hook;
};

TEST_F(PromiseUtilsTest, CancelAllRejectsOnlyThePendingEntries) {
    std::vector<std::optional<Promise<int>>> list;
    Promise<int> resolved = PromiseUtils::AddToList(Promise<int>::Resolved(1), &list);
    Promise<int> rejected = PromiseUtils::AddToList(Promise<int>::Rejected(engine::Error("Test", "no")), &list);
    // An empty slot, which CancelAll has to step over and leave in the list.
    list.emplace_back(std::nullopt);
    Promise<int> pending = PromiseUtils::AddToList(Promise<int>(), &list);
    std::vector<std::string> seen;
    for (auto& entry : list) {
        if (entry) {
            entry->Catch([&seen](const engine::Error& e) {
                seen.push_back(e.Message());
                return 0;
            });
        }
    }
    // Attaching a handler to the already rejected entry can record its "no", so the list is
    // emptied to leave only what CancelAll causes.
    seen.clear();
    EXPECT_EQ(PromiseUtils::CancelAll(&list), &list);
    EXPECT_EQ(seen, (std::vector<std::string>{"Canceled"})) << "handlers run during the call";
    EXPECT_TRUE(resolved.IsResolved());
    EXPECT_EQ(rejected.GetError().Message(), "no");
    EXPECT_EQ(pending.GetError().Message(), "Canceled");
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(PromiseUtils::CancelAll(static_cast<std::vector<Promise<int>>*>(nullptr)), nullptr);

    std::vector<Promise<void>> plain;
    Promise<void> a = PromiseUtils::AddToList(Promise<void>(), &plain);
    // A null list is accepted: the promise is returned but stored nowhere, so the cancellation
    // below leaves it pending.
    Promise<void> b = PromiseUtils::AddToList(Promise<void>(), static_cast<std::vector<Promise<void>>*>(nullptr));
    // Handles the rejection in advance, so cancelling does not count as an unhandled error.
    PromiseUtils::CatchException(a);
    PromiseUtils::CancelAll(&plain);
    EXPECT_TRUE(a.IsRejected());
    EXPECT_TRUE(b.IsPending());
}

TEST_F(PromiseUtilsTest, CatchExceptionKeepsARejectionFromBeingReportedAndReturnsThePromise) {
    {
        Promise<void> p;
        Promise<void> same = PromiseUtils::CatchException(p);
        p.Reject(engine::Error("Test", "swallowed"));
        EXPECT_TRUE(same.IsRejected());
    }
    {
        // The scope ends this promise before the check, with no handler ever attached.
        Promise<void> reported;
        reported.Reject(engine::Error("Test", "reported"));
    }
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_EQ(unhandled[0].Message(), "reported");
    EXPECT_FALSE(PromiseUtils::CatchException(std::optional<Promise<int>>{}).has_value());
}

TEST_F(PromiseUtilsTest, WaitPromiseIsImmediateForZeroAndIgnoresTheTimeScaleWhenAsked) {
    EXPECT_TRUE(PromiseUtils::WaitPromise(0.0f).IsResolved());
    engine.SetTimeScale(0.0f);
    Promise<void> unscaled = PromiseUtils::WaitPromise(0.5f, true);
    Promise<void> scaled = PromiseUtils::WaitPromise(0.5f, false);
    // Half a second is 30 frames at 60 a second: still pending after 29, and done after 32 with a
    // little slack. The scaled wait gains nothing at scale 0 and later needs its full time.
    engine.RunFrames(29);
    EXPECT_TRUE(unscaled.IsPending());
    engine.RunFrames(3);
    EXPECT_TRUE(unscaled.IsResolved());
    EXPECT_TRUE(scaled.IsPending());
    engine.SetTimeScale(1.0f);
    engine.RunFrames(32);
    EXPECT_TRUE(scaled.IsResolved());
}

TEST(JsonUtilsTest, SetValuePassesAConvertedEntryOrNothing) {
    const auto token = engine::json::Parse(R"({"count": 3, "name": "x"})");
    int count = 0;
    ui::JsonUtils::SetValue<int>(token, "count", [&count](int v) { count = v; });
    EXPECT_EQ(count, 3);
    bool called = false;
    // A missing key, a token that is not an object and an empty setter are each passed over
    // without an exception.
    ui::JsonUtils::SetValue<int>(token, "missing", [&called](int) { called = true; });
    ui::JsonUtils::SetValue<int>(engine::json::Json::array({1}), "count", [&called](int) { called = true; });
    ui::JsonUtils::SetValue<int>(token, "count", {});
    EXPECT_FALSE(called);
    try {
        ui::JsonUtils::SetValue<int>(token, "name", [&called](int) { called = true; });
        FAIL() << "a string is not an int";
    } catch (const engine::json::JsonError& e) {
        // A failed conversion throws instead, names the key in its message and leaves the setter
        // uncalled.
        EXPECT_NE(std::string(e.what()).find("\"name\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(called);
}

} // namespace
