#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace battle {

// A record per battle event (spawns, deaths, escapes, coins, waves, summons, merges, upgrades, the result) with the
// battle time, so that two runs of one seed can be compared event by event. Each record names its side ("p1" the
// player, "p2" the partner, "-" the field), its kind and its values as JSON members, and keeps a line of text for
// people. Recording is off unless a log is handed to the playfield.
class BattleEventLog {
public:
    struct Entry {
        double time = 0.0;
        std::string side;
        std::string kind;
        // JSON object members without the braces, e.g. "\"wave\":3"; may be empty.
        std::string fields;
    };

    // `fields` as Entry::fields; `text` the line for people (without the time).
    void Add(double time, std::string_view side, std::string_view kind, std::string fields, std::string_view text);
    const std::vector<Entry>& Entries() const { return m_entries; }
    // "12.5000 wave 3": the time and the text of each record.
    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() {
        m_entries.clear();
        m_lines.clear();
    }

    // Appends `text` as the inside of a JSON string (quotes and backslashes escaped, control characters as \u).
    static void AppendJsonEscaped(std::string& out, std::string_view text);
    // `text` as a quoted JSON string.
    static std::string Quoted(std::string_view text);

private:
    std::vector<Entry> m_entries;
    std::vector<std::string> m_lines;
};

} // namespace battle
