#pragma once

#include "network/base_api_response.h"
#include "network/not_json_response.h"
#include "static_data/raw_static_data_answer.h"

#include <string>
#include <string_view>

namespace network {

// The answer of "getrawfiles", a text layout of its own: a model line "version;time", then per file a header line
// "name;version;length" followed by exactly that many characters of content. It is read once, here, into Content,
// whose files the data update stores. A JSON object instead (the server's error answer) is read as an ordinary
// answer, so its "error" fails the request. A text that does not read as the layout logs one error and leaves
// Content empty with its LayoutError set: the request still succeeds and nothing is stored.
class StaticDataResponse : public BaseApiResponse, public INotJsonResponse {
public:
    // How the lengths of the file blocks are counted; the server counts UTF-16 code units.
    static constexpr static_data::RawLengthUnit LENGTH_UNIT = static_data::RawLengthUnit::Utf16;

    // The downloaded files in the order read (the content is text) and the data model's version.
    static_data::RawStaticDataAnswer Content;

    void SetResponseText(std::string text) override { m_response_text = std::move(text); }
    const std::string& ResponseText() const override { return m_response_text; }

    void OnParsed(std::string_view original_json, IRequestContext& context) override;
    // Reads the layout into Content; a malformed one is logged and leaves Content empty with LayoutError set.
    void UpdateFromRawResponse(std::string_view text);
    static StaticDataResponse GetFromRawResponse(std::string_view text);

private:
    std::string m_response_text;
};

} // namespace network
