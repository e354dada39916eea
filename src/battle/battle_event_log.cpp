/*
 * Stores each battle event twice, as a structured entry and as a readable line, and offers the
 * escaping needed to build the JSON values of the entries.
 */
#include "battle/battle_event_log.h"

#include <fmt/format.h>
#include <iterator>
#include <utility>

namespace battle {

void BattleEventLog::Add(double time, std::string_view side, std::string_view kind, std::string fields,
                         std::string_view text) {
    // Both vectors grow together, so one index names the same event in each. The entry keeps the
    // full time, the line only four decimals.
    m_entries.push_back({time, std::string(side), std::string(kind), std::move(fields)});
    m_lines.push_back(fmt::format("{:.4f} {}", time, text));
}

void BattleEventLog::AppendJsonEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The unsigned cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, out
            // of this branch. A newline (10) gets the hex digits 000a.
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<int>(c));
        } else {
            out.push_back(c);
        }
    }
}

std::string BattleEventLog::Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    AppendJsonEscaped(out, text);
    out.push_back('"');
    return out;
}

} // namespace battle
