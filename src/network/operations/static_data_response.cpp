/*
 * Decides whether an answer is a JSON error or a text of data files, and reads it accordingly.
 * OnParsed makes that choice from the stored response text, so SetResponseText has to come first.
 */
#include "network/operations/static_data_response.h"

#include "core/game_logger.h"
#include "engine/json.h"

#include <optional>

namespace network {

namespace {

// Returns a view into the same buffer, so it lives no longer than the text. "  {" gives "{", and
// blanks alone give an empty view.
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
            // The cast makes ReadValue fill the ordinary answer fields, which must happen before
            // ErrorText is checked.
            engine::json::ReadValue(*json, static_cast<BaseApiResponse&>(*this), engine::json::Path());
            BaseApiResponse::OnParsed(original_json, context);
            if (ErrorText().empty()) {
                Error = "[StaticDataResponse] JSON answer without files";
            }
            return;
        }
    }
    BaseApiResponse::OnParsed(original_json, context);
    // Gets the text with its leading blanks, not the trimmed view.
    UpdateFromRawResponse(m_response_text);
}

void StaticDataResponse::UpdateFromRawResponse(std::string_view text) {
    Content = static_data::RawStaticDataAnswer::Read(text, LENGTH_UNIT);
    if (Content.LayoutError) {
        core::GameLogger::error("[StaticDataResponse] The answer is no data files; nothing is stored: " +
                                *Content.LayoutError);
    }
}

// Skips OnParsed, so a JSON answer is not recognised here.
StaticDataResponse StaticDataResponse::GetFromRawResponse(std::string_view text) {
    StaticDataResponse response;
    response.SetResponseText(std::string(text));
    response.UpdateFromRawResponse(text);
    return response;
}

} // namespace network
