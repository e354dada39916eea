#pragma once

#include "static_data/model_version_data.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace static_data {

// A received data file: its content (text as sent) and version.
struct FileWithVersionData {
    std::optional<std::string> Data;
    std::optional<std::int64_t> Ver;
};

// What the lengths of the file blocks count.
enum class RawLengthUnit {
    Utf16,      // UTF-16 code units: what the game server counts as characters
    CodePoints, // Unicode code points
    Bytes,      // UTF-8 bytes
};

// A malformed "getrawfiles" answer.
class RawAnswerError : public std::runtime_error {
public:
    explicit RawAnswerError(const std::string& message) : std::runtime_error(message) {}
};

// The content of the data update's answer, a text layout of its own: a model line "version;time" and a line feed,
// then file blocks of a header line "name;version;length", a line feed and exactly `length` characters of content
// (which may hold line feeds and semicolons). Lengths count characters as UTF-16 code units unless told otherwise.
// The request service's answer record reads it once (Read); the data update stores what it holds.
class RawStaticDataAnswer {
public:
    // In the order read; a duplicate name keeps the first block (the later one is logged and dropped).
    std::vector<std::pair<std::string, FileWithVersionData>> Files;
    ModelVersionData ModelData;
    // Why the text did not read as the layout; Files is then empty and nothing is to be stored.
    std::optional<std::string> LayoutError;

    // Replaces Files and ModelData. Throws RawAnswerError, leaving this answer unchanged, for a missing line
    // feed, a line with too few fields, a number that does not parse, a length past the end of the text, or an
    // answer that is a JSON error object.
    void UpdateFromRawResponse(std::string_view text, RawLengthUnit unit = RawLengthUnit::Utf16);
    static RawStaticDataAnswer GetFromRawResponse(std::string_view text, RawLengthUnit unit = RawLengthUnit::Utf16);
    // Never throws: a text that does not read gives an empty answer with LayoutError set.
    static RawStaticDataAnswer Read(std::string_view text, RawLengthUnit unit = RawLengthUnit::Utf16);
};

} // namespace static_data
