#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Masks secrets in log text before it is kept, saved or uploaded.
//
// Two rules:
// - Secret keys: an identifier whose lower-case form ends with one of the key suffixes (by default "auth_key",
//   "authkey", "ssk", "session_key", "sessionkey", "token", "password", "passwd", "secret", "api_key",
//   "apikey"), optionally quoted (also with escaped quotes, as inside a JSON string), then ':' or '=' and a
//   value. The value is replaced by MASK: a quoted value keeps its quotes, a bare one ends at white space or one
//   of & , ; } ] ) " '. So "auth_key":"abc", auth_key=abc&x=1, \"ssk\":123 and fstssk: 99 are all masked, while
//   "REQUEST_LOCK_KEY" or "token expired" are left alone. "Bearer <token>" is masked as well.
// - Secret values: values the game registers when it learns them (auth keys, session keys, tokens) are masked
//   wherever they appear. Values shorter than MIN_SECRET_VALUE_LENGTH are refused, because masking them would
//   blank out ordinary numbers and words.
//
// The scan is linear in the text. Safe to use from any thread.
class LogRedactor {
public:
    static constexpr std::string_view MASK = "***";
    static constexpr std::size_t MIN_SECRET_VALUE_LENGTH = 4;

    LogRedactor();

    std::string Redact(std::string_view text) const;

    // False (and nothing registered) for a value that is too short.
    bool AddSecretValue(std::string_view value);
    void RemoveSecretValue(std::string_view value);
    void ClearSecretValues();
    // A further key suffix, compared ignoring ASCII case.
    void AddSecretKey(std::string_view key_suffix);

private:
    std::string MaskKeyValues(std::string_view text, const std::vector<std::string>& keys) const;
    bool IsSecretKey(std::string_view identifier, const std::vector<std::string>& keys) const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;
};

} // namespace core
