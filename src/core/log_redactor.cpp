/*
 * Masks secrets in a piece of text in two passes over a snapshot of the registered lists. Redact
 * copies the key suffixes and the secret values under the mutex and then works without it:
 * MaskKeyValues walks the text, copying it and replacing what follows a secret key or "bearer",
 * and ReplaceAll then masks the registered values in that result. The methods that add, remove or
 * clear entries take the same mutex, so a change counts for the next Redact that takes its copy.
 * The file-local helpers decide where identifiers, quotes and values begin and end.
 */
#include "core/log_redactor.h"

#include <algorithm>

namespace core {

namespace {

// The hyphen counts as well, so "x-auth-token" is one identifier and its ending can match "token".
bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Plain ASCII arithmetic does not depend on the locale and leaves the bytes of multi-byte
// characters unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// Whether text equals lower (already lower case) ignoring ASCII case.
bool EqualsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (Lower(text[index]) != lower[index]) {
            return false;
        }
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The backslash is in the list for bare values inside an escaped string: in 123\n, written as an
// escape, the value stops after the 3.
bool EndsBareValue(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '&' || c == ',' || c == ';' || c == '}' ||
           c == ']' || c == ')' || c == '"' || c == '\'' || c == '\\';
}

// Length of the quote at pos: a plain quote, or a backslash-escaped one inside a JSON string; 0 when none.
std::size_t QuoteAt(std::string_view text, std::size_t pos, char& quote) {
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        quote = text[pos];
        return 1;
    }
    if (pos + 1 < text.size() && text[pos] == '\\' && (text[pos + 1] == '"' || text[pos + 1] == '\'')) {
        quote = text[pos + 1];
        return 2;
    }
    return 0;
}

// End of a quoted value that starts after its opening quote of the given length.
std::size_t QuotedValueEnd(std::string_view text, std::size_t start, char quote, std::size_t quote_length) {
    // The result is the index of the closing quote itself, so the caller goes on from there and
    // copies the quote as ordinary text. Without a closing quote the value runs to the end of the
    // text and is masked whole.
    std::size_t pos = start;
    while (pos < text.size()) {
        if (quote_length == 2) {
            if (text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == quote) {
                return pos;
            }
            // An escaped backslash inside an escaped string ("\\\\") is two characters of content.
            if (text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == '\\') {
                pos += 2;
                continue;
            }
        } else {
            // In a plainly quoted value a backslash takes the next character with it, so the
            // middle quote of "a\"b" is content.
            if (text[pos] == '\\' && pos + 1 < text.size()) {
                pos += 2;
                continue;
            }
            if (text[pos] == quote) {
                return pos;
            }
        }
        ++pos;
    }
    return text.size();
}

void ReplaceAll(std::string& text, std::string_view value, std::string_view mask) {
    if (value.empty()) {
        return;
    }
    std::size_t pos = text.find(value);
    while (pos != std::string::npos) {
        text.replace(pos, value.size(), mask);
        // The search goes on behind the mask, so inserted text is not matched again in this call
        // and the loop ends whatever the mask holds.
        pos = text.find(value, pos + mask.size());
    }
}

} // namespace

// Entries must be lower case, because EqualsLower folds only the text it is given first.
// Underscores count in the comparison, so "auth_key" does not cover "authkey".
LogRedactor::LogRedactor()
    : m_keys{"auth_key", "authkey", "ssk",    "session_key", "sessionkey", "token",
             "password", "passwd",  "secret", "api_key",     "apikey"} {}

bool LogRedactor::AddSecretValue(std::string_view value) {
    if (value.size() < MIN_SECRET_VALUE_LENGTH) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    if (std::find(m_values.begin(), m_values.end(), value) == m_values.end()) {
        m_values.emplace_back(value);
        // Longer values first, so a secret that contains another is masked whole.
        std::stable_sort(m_values.begin(), m_values.end(),
                         [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }
    // Also true for a value that was already registered; the list holds it once, so one removal is
    // enough.
    return true;
}

void LogRedactor::RemoveSecretValue(std::string_view value) {
    std::lock_guard lock(m_mutex);
    std::erase(m_values, std::string(value));
}

void LogRedactor::ClearSecretValues() {
    std::lock_guard lock(m_mutex);
    m_values.clear();
}

void LogRedactor::AddSecretKey(std::string_view key_suffix) {
    // An empty suffix would fit the end of every identifier.
    if (key_suffix.empty()) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_keys.push_back(LowerCopy(key_suffix));
}

std::string LogRedactor::Redact(std::string_view text) const {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    {
        // The copies keep the lock short: other threads can register values while this text is
        // scanned.
        std::lock_guard lock(m_mutex);
        keys = m_keys;
        values = m_values;
    }
    std::string out = MaskKeyValues(text, keys);
    for (const std::string& value : values) {
        ReplaceAll(out, value, MASK);
    }
    return out;
}

bool LogRedactor::IsSecretKey(std::string_view identifier, const std::vector<std::string>& keys) const {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
        // The size test must come first, as the subtraction would wrap for a shorter identifier.
        // For "fstssk" and "ssk" the part from index 3 is compared.
        return identifier.size() >= key.size() && EqualsLower(identifier.substr(identifier.size() - key.size()), key);
    });
}

std::string LogRedactor::MaskKeyValues(std::string_view text, const std::vector<std::string>& keys) const {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!IsIdentifierChar(text[pos])) {
            out.push_back(text[pos]);
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        while (pos < text.size() && IsIdentifierChar(text[pos])) {
            ++pos;
        }
        const std::string_view identifier = text.substr(start, pos - start);
        out.append(identifier);

        if (EqualsLower(identifier, "bearer") && pos < text.size() && IsBlank(text[pos])) {
            std::size_t value = pos;
            while (value < text.size() && IsBlank(text[value])) {
                ++value;
            }
            std::size_t end = value;
            while (end < text.size() && !EndsBareValue(text[end])) {
                ++end;
            }
            // With nothing after the blanks pos stays where it is, and the main loop copies them.
            if (end > value) {
                out.append(text.substr(pos, value - pos));
                out.append(MASK);
                pos = end;
            }
            continue;
        }
        if (!IsSecretKey(identifier, keys)) {
            continue;
        }

        // Key found: look for [closing quote] blanks (':' | '=') blanks value.
        std::size_t cursor = pos;
        char quote = 0;
        cursor += QuoteAt(text, cursor, quote);
        while (cursor < text.size() && IsBlank(text[cursor])) {
            ++cursor;
        }
        // "token expired" leaves here, since 'e' is no separator. Only cursor has moved, so the
        // main loop copies the text after the key unchanged.
        if (cursor >= text.size() || (text[cursor] != ':' && text[cursor] != '=')) {
            continue;
        }
        ++cursor;
        while (cursor < text.size() && IsBlank(text[cursor])) {
            ++cursor;
        }
        char value_quote = 0;
        const std::size_t quote_length = QuoteAt(text, cursor, value_quote);
        std::size_t value_start = cursor + quote_length;
        std::size_t value_end = value_start;
        if (quote_length > 0) {
            value_end = QuotedValueEnd(text, value_start, value_quote, quote_length);
        } else {
            while (value_end < text.size() && !EndsBareValue(text[value_end])) {
                ++value_end;
            }
        }
        if (value_end == value_start) {
            continue;
        }
        // Copies everything between key and value as it stood. For "auth_key":"abc" with its
        // quotes, pos is 9, value_start 12 and value_end 15: the three characters ":" are kept,
        // abc becomes the mask, and the scan resumes at the closing quote.
        out.append(text.substr(pos, value_start - pos));
        out.append(MASK);
        pos = value_end;
    }
    return out;
}

} // namespace core
