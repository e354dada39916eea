#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Version numbers as the server compares them.
namespace foundation::Utils {

// Every dotted part weighted by 1000 from the right: "1.2.3" -> 1002003, "2.10" -> 2010, "7" -> 7, in 32-bit
// arithmetic that wraps around (the server compares this very number). Throws std::invalid_argument for a part that is
// not a whole number.
std::int32_t GetIntVersion(std::string_view version);

// The first three parts, weighted as if there were at least three: "1.2" -> 1002000, "1" -> 1000000, and with n > 3
// parts part i weighs 1000^(n-1-i) ("1.2.3.4" -> 1002003000). 64-bit, so four-part versions do not overflow.
// A missing text logs "[Utlis] Version Error Is Null" and gives 0; four or more parts log the warning
// "[Utlis] Version Format Too Long"; a part that is not a whole number logs "[Utlis] Version Error Format: " and the
// reason, and gives the sum of the parts before it.
std::int64_t ConvertVersion(std::optional<std::string_view> ver);

// True when app_version is at least ver. An accepted ver is remembered and accepted again without comparing.
bool CheckValidVersion(std::string_view ver, std::string_view app_version);
// The same against the current engine's application version.
bool CheckValidVersion(std::string_view ver);
// Forgets the remembered version (a reload; tests).
void ForgetValidVersion();

} // namespace foundation::Utils
