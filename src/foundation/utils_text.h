#pragma once

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text helpers at the edges of the game: request hashes, query strings, Base64, language codes, camel case and
// localisation.
namespace foundation::Utils {

// MD5 of the text's bytes as 32 lower-case hexadecimal digits; every server request is signed with it.
std::string Hash(std::string_view p_source);

// A query value percent-encoded as URL data: every byte but A-Z, a-z, 0-9 and "-._~" becomes "%XX" (upper-case
// hex), so '!', '*', ''', '(' and ')' never appear plain. Empty text for an empty value.
std::string Escape(std::string_view value);

// url + "?" + key=Escape(value) pairs joined by "&", in the parameters' order. Keys are taken as they are.
template <std::ranges::input_range Parameters> std::string GetURL(std::string_view url, const Parameters& parameters) {
    std::string text(url);
    text += '?';
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) {
            text += '&';
        }
        first = false;
        text += key;
        text += '=';
        text += Escape(value);
    }
    return text;
}

// Standard Base64 with "=" padding.
std::string Base64Encode(std::string_view plain_text);
// The decoded text. Throws std::invalid_argument for text that is not strict Base64.
std::string Base64Decode(std::string_view base64_encoded_data);

// Upper-case two-letter code of the engine's system-language number (0 Afrikaans .. 39 Vietnamese); any other number
// gives "EN". Belarusian is "BY", Hebrew "IW" and Indonesian "IN", as the server expects.
std::string To2LetterISOCode(int lang);

// The splitter before every upper-case letter (A-Z) that follows a character that is not one:
// "UnitUpgradeOperation" -> "Unit Upgrade Operation", "myHTMLPage" -> "my HTMLPage", "UIButton" unchanged.
std::string SplitAndJoinCamelCase(std::string_view s, char splitter = ' ');
// The words at the same points; an empty text gives one empty word.
std::vector<std::string> SplitCamelCase(std::string_view s);

// The current language's text of the key with "@1".."@n" parameters ("@" + key while there is no localiser).
std::string Localize(std::string_view str, const std::vector<std::string>& parameters = {});
bool HasLocalize(std::string_view str);

} // namespace foundation::Utils
