#include "network/operations/static_data_response.h"

#include "engine/json.h"

#include <optional>

namespace network {

namespace {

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
    const static_data::RawStaticDataAnswer answer =
        static_data::RawStaticDataAnswer::GetFromRawResponse(text, LENGTH_UNIT);
    OrderedMap<FileWithVersionData> files;
    for (const auto& [name, file] : answer.Files) {
        FileWithVersionData entry;
        if (file.Data) {
            entry.Data = engine::json::Json(*file.Data);
        }
        entry.Ver = file.Ver;
        files.Entries.emplace_back(name, std::move(entry));
    }
    Files = std::move(files);
    ModelData = answer.ModelData;
}

StaticDataResponse StaticDataResponse::GetFromRawResponse(std::string_view text) {
    StaticDataResponse response;
    response.SetResponseText(std::string(text));
    response.UpdateFromRawResponse(text);
    return response;
}

} // namespace network
