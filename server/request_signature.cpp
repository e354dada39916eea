#include "server/request_signature.h"

#include "engine/hash.h"

#include <utility>

namespace server {

RequestSignature::RequestSignature(std::string salt) : m_salt(std::move(salt)) {}

std::string RequestSignature::Sign(std::string_view json_text) const {
    std::string salted;
    salted.reserve(json_text.size() + m_salt.size());
    salted.append(json_text);
    salted.append(m_salt);
    return engine::Md5Hex(salted);
}

std::string RequestSignature::SignedBody(std::string_view json_text) const {
    std::string body = Sign(json_text);
    body.append(json_text);
    return body;
}

std::optional<std::string_view> RequestSignature::Verify(std::string_view body) const {
    if (body.size() < LENGTH) {
        return std::nullopt;
    }
    const std::string_view given = body.substr(0, LENGTH);
    const std::string_view json_text = body.substr(LENGTH);
    if (!ConstantTimeEquals(given, Sign(json_text))) {
        return std::nullopt;
    }
    return json_text;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

} // namespace server
