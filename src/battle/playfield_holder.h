#pragma once

#include "engine/object.h"
#include "engine/reactive_property.h"

namespace battle {

class PlayfieldView;

// The game's current playfield (none between battles); the root object owns one and hands it to the battle.
class PlayfieldHolder {
public:
    PlayfieldView* Get() const;
    void Set(PlayfieldView* playfield);
    const engine::ReadOnlyReactiveProperty<engine::Handle<PlayfieldView>>& Current() const { return m_current; }

private:
    engine::ReactiveProperty<engine::Handle<PlayfieldView>> m_current;
};

} // namespace battle
