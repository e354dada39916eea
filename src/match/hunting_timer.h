#pragma once

#include "engine/component.h"

#include <string>

namespace engine {
class RichText;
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
    const std::string& Shown() const { return m_shown; }

protected:
    void Awake() override;
    void Update() override;

private:
    battle::MonsterView* m_monster = nullptr;
    engine::RichText* m_label = nullptr;
    std::string m_shown;
};

} // namespace match
