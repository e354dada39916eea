#pragma once

#include "engine/json.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace network {

// Keeps secrets out of log lines: the values of "auth_key", "mauth_key", "auth_token", "purchase_token" and
// "sign", and "data" of payment requests, become "***". Bodies that are not JSON are scanned for the same keys.
class LogRedaction {
public:
    LogRedaction() = delete;

    static constexpr const char* MASK = "***";

    static std::string Redact(std::string_view text);
    // False only when the text can hold nothing to mask: none of the secret keys or payment actions appears in it,
    // and no escape could spell one. Such a text is logged as it is.
    static bool MayHoldSecrets(std::string_view text);
    static void RedactJson(engine::json::Json& value);
    // The compact text of the value with its secrets masked; the same as Redact of the value's text, without
    // parsing that text again.
    static std::string RedactedDump(engine::json::Json value);
    // Characters (code points) of UTF-8 text, as lengths are counted for the log limit.
    static std::size_t CharacterCount(std::string_view text);
    // At most max_characters of the text, cut at a character boundary, with "..." after a cut.
    static std::string Truncate(std::string_view text, std::size_t max_characters);
};

} // namespace network
