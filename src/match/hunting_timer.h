#pragma once

#include "engine/component.h"

#include <cstdint>
#include <string>

namespace engine {
class Engine;
class RichText;
} // namespace engine
namespace static_data {
class StaticData;
}

namespace battle {
class MonsterView;
}

namespace match {

// The time left of a hunt monster, in minutes and seconds, on a label of the monster's display; never negative.
class HuntingTimer : public engine::Component {
public:
    // The label shown; found on the object or its children when not set.
    void SetLabel(engine::RichText* label) { m_label = label; }
    // Shows the time left now.
    void Refresh();
    // Puts a timer label on the template of every hunt monster of the settings (after the battle's templates are
    // registered): a "HuntTimer" object with its label above the monster.
    static void RegisterOnHuntMonsters(engine::Engine& engine, const static_data::StaticData& data);
    const std::string& Shown() const { return m_shown; }

protected:
    void Awake() override;
    void Update() override;

private:
    battle::MonsterView* m_monster = nullptr;
    engine::RichText* m_label = nullptr;
    std::string m_shown;
    std::int64_t m_shown_seconds = -1;
};

} // namespace match
