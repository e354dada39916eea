/*
 * Checks the table of handlers that NativeBridge looks up by class and method name, and the log it
 * keeps of the calls made through it. A call runs the matching handler and returns its result, or
 * returns a default NativeValue when there is none. Either way the call is logged with its
 * arguments and whether a handler was found. The later tests cover handlers that alter the bridge
 * or throw while they run.
 */
#include "engine/native_bridge.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::NativeBridge;
using engine::NativeCall;
using engine::NativeValue;

constexpr const char* STAT_FS = "android.os.StatFs";
constexpr const char* QUIT_HELPER = "com.mervadin.quit_helper.AN_QuitHelper";

TEST(NativeBridgeTest, RegisteredHandlerAnswersWithItsArguments) {
    NativeBridge bridge;
    bridge.Register(STAT_FS, "getAvailableBytes", [](const std::vector<NativeValue>& args) -> NativeValue {
        // Derives the answer from the argument to prove that it arrived: "/data" has five
        // characters, which gives 5000.
        return static_cast<int64_t>(std::get<std::string>(args.at(0)).size()) * 1000;
    });
    EXPECT_TRUE(bridge.Has(STAT_FS, "getAvailableBytes"));
    EXPECT_FALSE(bridge.Has(STAT_FS, "getBlockSize"));
    EXPECT_EQ(bridge.Call(STAT_FS, "getAvailableBytes", {std::string("/data")}), NativeValue(int64_t{5000}));
}

TEST(NativeBridgeTest, EveryCallIsRecordedRegisteredOrNot) {
    NativeBridge bridge;
    bridge.Register(STAT_FS, "getBlockSize", [](const auto&) -> NativeValue { return int64_t{4096}; });

    EXPECT_EQ(bridge.Call(QUIT_HELPER, "quit", {true, 1.5, std::monostate{}}), NativeValue());
    bridge.Call(STAT_FS, "getBlockSize");

    const std::vector<NativeCall> expected = {
        {QUIT_HELPER, "quit", {true, 1.5, std::monostate{}}, false},
        {STAT_FS, "getBlockSize", {}, true},
    };
    EXPECT_EQ(bridge.Calls(), expected);
    bridge.ClearCalls();
    EXPECT_TRUE(bridge.Calls().empty());
}

TEST(NativeBridgeTest, RegisterReplacesAndEmptyHandlerUnregisters) {
    NativeBridge bridge;
    bridge.Register("c", "m", [](const auto&) -> NativeValue { return int64_t{1}; });
    bridge.Register("c", "m", [](const auto&) -> NativeValue { return int64_t{2}; });
    EXPECT_EQ(bridge.Call("c", "m"), NativeValue(int64_t{2}));
    // An empty handler removes the entry instead of storing something that cannot be called, so
    // Has turns false.
    bridge.Register("c", "m", NativeBridge::Handler());
    EXPECT_FALSE(bridge.Has("c", "m"));
    bridge.Register("c", "m", [](const auto&) -> NativeValue { return int64_t{3}; });
    bridge.Unregister("c", "m");
    EXPECT_EQ(bridge.Call("c", "m"), NativeValue());
    // Looks at the last entry because the earlier call, answered with 2, is still in the log and
    // was marked as registered.
    EXPECT_FALSE(bridge.Calls().back().registered);
}

TEST(NativeBridgeTest, HandlerMayChangeTheBridgeWhileRunning) {
    NativeBridge bridge;
    bridge.Register("ads", "getId", [&bridge](const auto&) -> NativeValue {
        // The handler removes its own entry and then still reads its captured reference to bridge,
        // so the bridge has to keep a running handler alive until it returns.
        bridge.Unregister("ads", "getId");
        return bridge.Call("ads", "cached");
    });
    bridge.Register("ads", "cached", [](const auto&) -> NativeValue { return std::string("id-1"); });
    EXPECT_EQ(bridge.Call("ads", "getId"), NativeValue(std::string("id-1")));
    EXPECT_FALSE(bridge.Has("ads", "getId"));
    ASSERT_EQ(bridge.Calls().size(), 2u);
    // The outer call comes first because it is logged before its handler runs; logging after the
    // return would put "cached" ahead of it.
    EXPECT_EQ(bridge.Calls()[0].method, "getId");
    EXPECT_EQ(bridge.Calls()[1].method, "cached");
}

TEST(NativeBridgeTest, HandlerExceptionReachesCallerAfterRecording) {
    NativeBridge bridge;
    bridge.Register("c", "boom", [](const auto&) -> NativeValue { throw std::runtime_error("native failure"); });
    EXPECT_THROW(bridge.Call("c", "boom"), std::runtime_error);
    // The entry exists although the handler never returned, which again depends on logging before
    // the handler is run.
    ASSERT_EQ(bridge.Calls().size(), 1u);
    EXPECT_TRUE(bridge.Calls()[0].registered);
}

} // namespace
