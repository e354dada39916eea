#include "network/operations/static_data_response.h"

#include "core/game_logger.h"
#include "engine/json.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace network {

namespace {

[[noreturn]] void Malformed(const std::string& what) {
    throw engine::json::JsonError("[StaticDataResponse] malformed answer: " + what);
}

std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t semicolon = line.find(';', start);
        fields.push_back(
            line.substr(start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start));
        if (semicolon == std::string_view::npos) {
            return fields;
        }
        start = semicolon + 1;
    }
}

template <class I> I ParseNumber(std::string_view text, const char* what) {
    I value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        Malformed(std::string(what) + " \"" + std::string(text) + "\" is not a number");
    }
    return value;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte length of the first `characters` code points of text from `start`; lengths in the layout count
// characters, not bytes.
std::size_t BytesOfCharacters(std::string_view text, std::size_t start, std::size_t characters) {
    std::size_t position = start;
    std::size_t seen = 0;
    while (seen < characters) {
        if (position >= text.size()) {
            Malformed("a file is longer than the answer");
        }
        ++position;
        while (position < text.size() && IsContinuationByte(text[position])) {
            ++position;
        }
        ++seen;
    }
    return position - start;
}

std::string_view SkipWhitespace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
        ++i;
    }
    return text.substr(i);
}

} // namespace

void StaticDataResponse::OnParsed(std::string_view original_json, IRequestContext& context) {
    const std::string_view text = SkipWhitespace(m_response_text);
    if (!text.empty() && text.front() == '{') {
        // The server answers a refused update with an ordinary JSON answer, which is an error, never data.
        if (std::optional<engine::json::Json> json = engine::json::TryParse(text); json && json->is_object()) {
            engine::json::ReadValue(*json, static_cast<BaseApiResponse&>(*this), engine::json::Path());
            BaseApiResponse::OnParsed(original_json, context);
            if (ErrorText().empty()) {
                Error = "[StaticDataResponse] JSON answer without files";
            }
            return;
        }
    }
    BaseApiResponse::OnParsed(original_json, context);
    UpdateFromRawResponse(m_response_text);
}

void StaticDataResponse::UpdateFromRawResponse(std::string_view text) {
    OrderedMap<FileWithVersionData> files;
    ModelVersionData model;

    std::size_t position = text.find('\n');
    const std::string_view model_line = text.substr(0, position);
    const std::vector<std::string_view> model_fields = Split(model_line);
    if (model_fields.size() < 2) {
        Malformed("the model line has fewer than two fields");
    }
    model.Version = ParseNumber<int32_t>(model_fields[0], "model version");
    model.Time = ParseNumber<int64_t>(model_fields[1], "model time");
    position = position == std::string_view::npos ? text.size() : position + 1;

    while (position < text.size()) {
        const std::size_t line_end = text.find('\n', position);
        if (line_end == std::string_view::npos) {
            Malformed("a file header has no line feed");
        }
        const std::vector<std::string_view> header = Split(text.substr(position, line_end - position));
        if (header.size() < 3) {
            Malformed("a file header has fewer than three fields");
        }
        const std::string name(header[0]);
        const int32_t version = ParseNumber<int32_t>(header[1], "file version");
        const int32_t length = ParseNumber<int32_t>(header[2], "file length");
        if (length < 0) {
            Malformed("file " + name + " has a negative length");
        }
        position = line_end + 1;
        const std::size_t bytes = BytesOfCharacters(text, position, static_cast<std::size_t>(length));
        const std::string_view content = text.substr(position, bytes);
        position += bytes;
        if (files.Find(name) != nullptr) {
            core::GameLogger::error("[StaticDataResponse] Duplicate file " + name +
                                    " in the answer; the first is kept");
            continue;
        }
        FileWithVersionData file;
        file.Data = engine::json::Json(std::string(content));
        file.Ver = version;
        files.Entries.emplace_back(name, std::move(file));
    }
    Files = std::move(files);
    ModelData = model;
}

StaticDataResponse StaticDataResponse::GetFromRawResponse(std::string_view text) {
    StaticDataResponse response;
    response.SetResponseText(std::string(text));
    response.UpdateFromRawResponse(text);
    return response;
}

} // namespace network
