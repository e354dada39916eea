#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// A signed request body: 32 lower-case hex digits of MD5(JSON text + salt), then the JSON text itself.
class RequestSignature {
public:
    static constexpr size_t LENGTH = 32;

    explicit RequestSignature(std::string salt);

    std::string Sign(std::string_view json_text) const;
    // The signature followed by the text, as the client sends it.
    std::string SignedBody(std::string_view json_text) const;
    // The JSON text of a body whose signature matches, checked over the bytes as received; nullopt otherwise.
    std::optional<std::string_view> Verify(std::string_view body) const;

private:
    std::string m_salt;
};

// Compares every byte whatever the first difference, so the time taken tells nothing about the expected value.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace server
