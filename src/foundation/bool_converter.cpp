/*
 * Reads a flag from JSON by testing the token's type before each get, so a mismatched type gives
 * false instead of an exception.
 */
#include "foundation/bool_converter.h"

namespace foundation {

bool BoolConverter::Read(const engine::json::Json& token) {
    if (token.is_boolean()) {
        return token.get<bool>();
    }
    if (token.is_number_integer()) {
        // An unsigned value is read as unsigned, so one too large for int64 is not wrapped first.
        return token.is_number_unsigned() ? token.get<std::uint64_t>() == 1 : token.get<std::int64_t>() == 1;
    }
    return token.is_string() && token.get_ref<const std::string&>() == "1";
}

engine::json::Json BoolConverter::Write(const bool& value) {
    return engine::json::Json(value);
}

} // namespace foundation
