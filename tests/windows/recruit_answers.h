#pragma once

#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <vector>

// Answers of "unit_recruit" as the server writes them, for the recruit windows' tests.
namespace recruit_test {

constexpr int32_t CARD_UNIT_13 = 1013;

// A spawn of the answer: a unit card or money, granted or not.
inline std::string Spawn(int32_t item, bool give, int64_t count = 1) {
    return fmt::format(R"({{"give": {}, "item": {{"id": {}, "cnt": {}}}}})", give ? "true" : "false", item, count);
}
inline std::string Recruit(const std::vector<std::string>& spawns, bool free = false) {
    std::string joined;
    for (const std::string& spawn : spawns) {
        joined += (joined.empty() ? "" : ", ") + spawn;
    }
    return fmt::format(R"({{"spawn": [{}], "free": {}}})", joined, free ? "true" : "false");
}
inline std::string Answer(const std::vector<std::string>& recruits) {
    std::string joined;
    for (const std::string& recruit : recruits) {
        joined += (joined.empty() ? "" : ", ") + recruit;
    }
    return fmt::format(R"({{"recruit": [{}]}})", joined);
}

} // namespace recruit_test
