#pragma once

#include "network/base_api_response.h"
#include "network/file_with_version_data.h"
#include "network/not_json_response.h"
#include "network/ordered_map.h"
#include "static_data/model_version_data.h"
#include "static_data/raw_static_data_answer.h"

#include <string>
#include <string_view>

namespace network {

// The answer of "getrawfiles", a text layout of its own (read by the static data's raw answer): a model line
// "version;time", then per file a header line "name;version;length" followed by exactly that many characters of
// content. A JSON object instead (the server's error answer) is read as an ordinary answer, so its "error" fails
// the request; a malformed layout fails it too.
class StaticDataResponse : public BaseApiResponse, public INotJsonResponse {
public:
    // How the lengths of the file blocks are counted; the server counts UTF-16 code units.
    static constexpr static_data::RawLengthUnit LENGTH_UNIT = static_data::RawLengthUnit::Utf16;

    // Downloaded files in the order read; the content is text.
    OrderedMap<FileWithVersionData> Files;
    static_data::ModelVersionData ModelData;

    void SetResponseText(std::string text) override { m_response_text = std::move(text); }
    const std::string& ResponseText() const override { return m_response_text; }

    void OnParsed(std::string_view original_json, IRequestContext& context) override;
    // Throws static_data::RawAnswerError on a malformed layout.
    void UpdateFromRawResponse(std::string_view text);
    static StaticDataResponse GetFromRawResponse(std::string_view text);

private:
    std::string m_response_text;
};

} // namespace network
