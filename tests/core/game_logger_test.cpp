#include "core/game_logger.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(GameLoggerTest, StaticCallsReachTheEngineLogWithTheirLevel) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    std::vector<std::pair<std::string, engine::LogType>> seen;
    engine.Log().Subscribe(
        [&](const std::string& m, const std::string&, engine::LogType t) { seen.emplace_back(m, t); });
    core::GameLogger::debug("d");
    core::GameLogger::warning("w");
    core::GameLogger::error("e");
    core::GameLogger::Assert("a");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].second, engine::LogType::Log);
    EXPECT_EQ(seen[1].second, engine::LogType::Warning);
    EXPECT_EQ(seen[2].second, engine::LogType::Error);
    EXPECT_EQ(seen[3].second, engine::LogType::Assert);
}

} // namespace
