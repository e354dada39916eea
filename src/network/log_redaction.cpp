/*
 * Masks secret values in text meant for logs, and measures and shortens such text by UTF-8
 * characters. Redact first runs a cheap substring test, then parses what might hold a secret and
 * masks the tree, and falls back to a quote-by-quote scan when parsing fails. RedactedDump enters
 * at the tree stage for values that are already JSON.
 */
#include "network/log_redaction.h"

#include <array>

namespace network {

namespace {

constexpr std::array<std::string_view, 5> SECRET_KEYS{"auth_key", "mauth_key", "auth_token", "purchase_token", "sign"};
constexpr std::array<std::string_view, 2> PAYMENT_ACTIONS{"bank_payment", "check_payment"};

bool IsSecretKey(std::string_view key) {
    for (std::string_view secret : SECRET_KEYS) {
        if (key == secret) {
            return true;
        }
    }
    return false;
}

// A missing or non-string "action" means the object is no payment.
bool IsPaymentObject(const engine::json::Json& object) {
    const engine::json::Json* action = engine::json::Find(object, "action");
    if (action == nullptr || !action->is_string()) {
        return false;
    }
    for (std::string_view payment : PAYMENT_ACTIONS) {
        if (action->get_ref<const std::string&>() == payment) {
            return true;
        }
    }
    return false;
}

// Replaces the string value after each `"key":` of a secret key in text that is not JSON.
std::string RedactText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out.push_back(text[i++]);
            continue;
        }
        const std::size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        // Every quoted run is treated as a possible key and copied through; only a secret name
        // leads on to the value.
        const std::string_view key = text.substr(i + 1, close - i - 1);
        out.append(text.substr(i, close - i + 1));
        i = close + 1;
        if (!IsSecretKey(key)) {
            continue;
        }
        // j looks ahead while i stays just behind the key. If no colon or no string value follows,
        // the loop resumes at i and copies the skipped characters unchanged.
        std::size_t j = i;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r' || text[j] == '\n')) {
            ++j;
        }
        if (j >= text.size() || text[j] != ':') {
            continue;
        }
        ++j;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r' || text[j] == '\n')) {
            ++j;
        }
        if (j >= text.size() || text[j] != '"') {
            continue;
        }
        std::size_t k = j + 1;
        while (k < text.size() && text[k] != '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // value: "sign":"a\"b" becomes "sign":"***".
            k += text[k] == '\\' ? 2 : 1;
        }
        out.append(text.substr(i, j - i));
        out.append("\"***\"");
        // k can end at or past the end of the text when the value is cut off; the mask is written
        // all the same and the scan stops.
        i = k < text.size() ? k + 1 : text.size();
    }
    return out;
}

} // namespace

void LogRedaction::RedactJson(engine::json::Json& value) {
    if (value.is_array()) {
        for (auto& item : value) {
            RedactJson(item);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    // Decided per object, so "data" is masked only directly beside the payment action; nested
    // objects are judged on their own.
    const bool payment = IsPaymentObject(value);
    for (auto& [key, item] : value.items()) {
        // Null stays null, which shows that no value was there. Any other value is replaced whole,
        // even an object or array.
        if (!item.is_null() && (IsSecretKey(key) || (payment && key == "data"))) {
            item = MASK;
        } else {
            RedactJson(item);
        }
    }
}

bool LogRedaction::MayHoldSecrets(std::string_view text) {
    if (text.find('\\') != std::string_view::npos) {
        return true;
    }
    for (std::string_view key : SECRET_KEYS) {
        if (text.find(key) != std::string_view::npos) {
            return true;
        }
    }
    for (std::string_view action : PAYMENT_ACTIONS) {
        if (text.find(action) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::string LogRedaction::Redact(std::string_view text) {
    if (!MayHoldSecrets(text)) {
        return std::string(text);
    }
    if (std::optional<engine::json::Json> json = engine::json::TryParse(text)) {
        RedactJson(*json);
        // Masked JSON is written anew from the tree, so the spacing of the input is not kept.
        return engine::json::Dump(*json);
    }
    return RedactText(text);
}

std::string LogRedaction::RedactedDump(engine::json::Json value) {
    RedactJson(value);
    return engine::json::Dump(value);
}

std::size_t LogRedaction::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter
        // counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string LogRedaction::Truncate(std::string_view text, std::size_t max_characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut happens only when one more character starts, so with a limit of 2 "ab" stays
            // whole and "abc" becomes "ab...". The dots come on top of the limit.
            if (count == max_characters) {
                return std::string(text.substr(0, i)) + "...";
            }
            ++count;
        }
    }
    return std::string(text);
}

} // namespace network
