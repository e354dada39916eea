#pragma once

#include "engine/json.h"
#include "engine/json_fields.h"

namespace foundation {

// Keeps a field out of the logs: written as usual, except while a record is turned into JSON for a log line
// (Utils::ToJTokenForLogs), when it is written as null. Read as usual. Attach it to a field of a record's table:
//   .Field("auth_key", &Login::auth_key,
//          Opt<std::string>().Converter(NoLogsConverter::Read<std::string>, NoLogsConverter::Write<std::string>))
class NoLogsConverter {
public:
    NoLogsConverter() = delete;

    // True except while a record is written for the logs. Main thread only.
    static bool UseForConvert();
    static void SetUseForConvert(bool use);

    template <class M> static M Read(const engine::json::Json& token) {
        M value{};
        engine::json::ReadValue(token, value, engine::json::Path());
        return value;
    }
    template <class M> static engine::json::Json Write(const M& value) {
        if (!UseForConvert()) {
            return engine::json::Json(nullptr);
        }
        return engine::json::WriteValue(value, engine::json::Path());
    }
};

} // namespace foundation
