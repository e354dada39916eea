#pragma once

#include "engine/json.h"

namespace foundation {

// A flag the server may send as true, 1 or "1"; anything else (false, 0, "true", null, other texts) reads false.
// Written as a JSON boolean. Attach it to a field of a record's table:
//   .Field("is_vip", &User::is_vip, Opt<bool>().Converter(BoolConverter::Read, BoolConverter::Write))
class BoolConverter {
public:
    BoolConverter() = delete;

    static bool Read(const engine::json::Json& token);
    static engine::json::Json Write(const bool& value);
};

} // namespace foundation
