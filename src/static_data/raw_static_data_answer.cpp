/*
 * Parses the data update's text answer into a model version and a list of files.
 * UpdateFromRawResponse first rules out a JSON error object, then reads the model line, then walks
 * the file blocks with one byte position that moves from header to content to the next header.
 * Since content may hold line feeds and semicolons, its end is found by measuring the stated
 * length, not by searching. Problems in the layout are thrown as RawAnswerError; Read turns that
 * into LayoutError.
 */
#include "static_data/raw_static_data_answer.h"

#include "core/game_logger.h"
#include "engine/json.h"

#include <charconv>
#include <fmt/format.h>
#include <unordered_set>

namespace static_data {

namespace {

// Empty fields are kept, so n separators give n + 1 fields: "a;;b" gives "a", "" and "b", and an
// empty line gives one empty field. The results view into `line` and must not outlive its text.
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

template <class I> I ParseNumber(std::string_view text, std::string_view what) {
    I value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw RawAnswerError(fmt::format("{} \"{}\" is not a whole number in range", what, text));
    }
    return value;
}

// The byte position after `units` length units of UTF-8 text from `pos`; npos when the text ends first or the
// count ends inside a character.
std::size_t Advance(std::string_view text, std::size_t pos, std::int64_t units, RawLengthUnit unit) {
    // `pos` must not lie past the end of the text, or the subtraction would wrap around.
    if (unit == RawLengthUnit::Bytes) {
        return static_cast<std::uint64_t>(units) <= text.size() - pos ? pos + static_cast<std::size_t>(units)
                                                                      : std::string_view::npos;
    }
    while (units > 0) {
        if (pos >= text.size()) {
            return std::string_view::npos;
        }
        const auto lead = static_cast<unsigned char>(text[pos]);
        std::size_t length = 1;
        std::int64_t counted = 1;
        // The lead byte tells the length of the character. Four-byte characters lie above U+FFFF
        // and take two UTF-16 units: from the start of "a" plus an emoji, 3 UTF-16 units advance 1
        // + 4 = 5 bytes, while 2 units end inside the pair and give npos.
        if (lead >= 0xF0) {
            length = 4;
            counted = unit == RawLengthUnit::Utf16 ? 2 : 1;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (counted > units || pos + length > text.size()) {
            return std::string_view::npos;
        }
        pos += length;
        units -= counted;
    }
    return pos;
}

// Returns quietly for text that is not a complete JSON object, leaving it to the layout parser.
// Looking at the first character spares ordinary answers a JSON parse.
void RejectJsonError(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') {
        return;
    }
    auto json = engine::json::TryParse(text);
    if (!json || !json->is_object()) {
        return;
    }
    // Any JSON object is rejected, even one without an "error" member; only the message differs.
    const engine::json::Json* error = engine::json::Find(*json, "error");
    const std::string message =
        error == nullptr ? "no \"error\" member" : (error->is_string() ? error->get<std::string>() : error->dump());
    throw RawAnswerError("the server answered with an error object: " + message);
}

} // namespace

void RawStaticDataAnswer::UpdateFromRawResponse(std::string_view text, RawLengthUnit unit) {
    // Has to run first, otherwise an error object on a single line would be reported as a missing
    // line feed.
    RejectJsonError(text);
    const std::size_t model_end = text.find('\n');
    if (model_end == std::string_view::npos) {
        throw RawAnswerError("the model line has no line feed");
    }
    const auto model_fields = Split(text.substr(0, model_end), ';');
    if (model_fields.size() < 2) {
        throw RawAnswerError(fmt::format("the model line \"{}\" has fewer than 2 fields", text.substr(0, model_end)));
    }
    ModelVersionData model;
    model.Version = ParseNumber<std::int32_t>(model_fields[0], "model version");
    model.Time = ParseNumber<std::int64_t>(model_fields[1], "model time");

    std::vector<std::pair<std::string, FileWithVersionData>> files;
    // Names seen so far, so that an answer of many blocks is read in linear time; they view into `text`.
    std::unordered_set<std::string_view> names;
    std::size_t pos = model_end + 1;
    // An answer that ends after the model line is valid and has no files.
    while (pos < text.size()) {
        const std::size_t header_end = text.find('\n', pos);
        if (header_end == std::string_view::npos) {
            throw RawAnswerError(fmt::format("the file header at {} has no line feed", pos));
        }
        const std::string_view header = text.substr(pos, header_end - pos);
        const auto fields = Split(header, ';');
        if (fields.size() < 3) {
            throw RawAnswerError(fmt::format("the file header \"{}\" has fewer than 3 fields", header));
        }
        const auto version = ParseNumber<std::int32_t>(fields[1], "file version");
        const auto length = ParseNumber<std::int32_t>(fields[2], "file length");
        // ParseNumber accepts a minus sign, and Advance would treat a negative count of characters
        // as zero.
        if (length < 0) {
            throw RawAnswerError(fmt::format("the file header \"{}\" has a negative length", header));
        }
        const std::size_t content_start = header_end + 1;
        const std::size_t content_end = Advance(text, content_start, length, unit);
        if (content_end == std::string_view::npos) {
            throw RawAnswerError(fmt::format("the content of \"{}\" runs past the end of the answer", fields[0]));
        }
        const std::string_view name = fields[0];
        // A repeated block is still measured and checked before it is dropped, so the position
        // stays right for the blocks after it.
        if (!names.insert(name).second) {
            core::GameLogger::error("[StaticDataResponse] Duplicate file " + std::string(name) +
                                    " in the answer: the first is kept");
        } else {
            files.emplace_back(
                std::string(name),
                FileWithVersionData{std::string(text.substr(content_start, content_end - content_start)), version});
        }
        // The next header starts directly after the content: in "a;1;5", a line feed and "hello",
        // it follows the "o". An uncounted line feed there would read as an empty header and
        // throw.
        pos = content_end;
    }
    // Assigned only once everything has been read, so a throw above leaves the earlier content in
    // place.
    Files = std::move(files);
    ModelData = model;
}

RawStaticDataAnswer RawStaticDataAnswer::GetFromRawResponse(std::string_view text, RawLengthUnit unit) {
    RawStaticDataAnswer answer;
    answer.UpdateFromRawResponse(text, unit);
    return answer;
}

RawStaticDataAnswer RawStaticDataAnswer::Read(std::string_view text, RawLengthUnit unit) {
    RawStaticDataAnswer answer;
    try {
        answer.UpdateFromRawResponse(text, unit);
    } catch (const RawAnswerError& e) {
        // The failed update changed nothing, so Files is still empty beside the message.
        answer.LayoutError = e.what();
    }
    return answer;
}

} // namespace static_data
