#pragma once

#include <string>
#include <vector>

namespace battle {

// A line per battle event (spawns, deaths, escapes, coins, waves, the result) with the battle time, so that two
// runs of one seed can be compared line by line. Recording is off unless a log is handed to the playfield.
class BattleEventLog {
public:
    void Add(double time, std::string text);
    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

} // namespace battle
