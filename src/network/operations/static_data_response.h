#pragma once

#include "network/base_api_response.h"
#include "network/file_with_version_data.h"
#include "network/model_version_data.h"
#include "network/not_json_response.h"
#include "network/ordered_map.h"

#include <string>
#include <string_view>

namespace network {

// The answer of "getrawfiles", a text layout of its own: a model line "version;time", then per file a header
// line "name;version;length" followed by exactly that many characters of content. A JSON object instead (the
// server's error answer) is read as an ordinary answer, so its "error" fails the request.
class StaticDataResponse : public BaseApiResponse, public INotJsonResponse {
public:
    // Downloaded files in the order read; the content is text.
    OrderedMap<FileWithVersionData> Files;
    ModelVersionData ModelData;

    void SetResponseText(std::string text) override { m_response_text = std::move(text); }
    const std::string& ResponseText() const override { return m_response_text; }

    void OnParsed(std::string_view original_json, IRequestContext& context) override;
    // Throws JsonError on a malformed layout (missing line feed, short header, bad number, length past the end).
    void UpdateFromRawResponse(std::string_view text);
    static StaticDataResponse GetFromRawResponse(std::string_view text);

private:
    std::string m_response_text;
};

} // namespace network
