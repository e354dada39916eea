/*
 * Parses record ids from JSON member names and logs failed look-ups for the collection templates.
 */
#include "static_data/static_collection.h"

#include "core/game_logger.h"

#include <charconv>
#include <fmt/format.h>

namespace static_data::detail {

std::int32_t ParseRecordId(std::string_view key) {
    std::int32_t id = 0;
    const auto* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, id);
    // The whole key must be a number: "12a" stops before the end, "3000000000" overflows, and both
    // throw; "-5" passes.
    if (key.empty() || ec != std::errc() || ptr != end) {
        throw engine::json::JsonError(fmt::format("member name \"{}\" is not a 32-bit record id", key));
    }
    return id;
}

void ReportMissingId(std::int32_t id, const std::string& collection) {
    core::GameLogger::error(fmt::format("Element '{}' not found in collection {}", id, collection));
}

void ReportMissingCode(const std::string& code, const std::string& collection) {
    core::GameLogger::warning("Element '" + code + "' not found in collection " + collection);
}

} // namespace static_data::detail
