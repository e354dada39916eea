#pragma once

#include "battle/playfield_view.h"
#include "engine/object.h"

#include <string>

namespace windows {

// A window's pause tag on the battle: held from Hold until Release (at most once), on the playfield it was taken on;
// nothing when there is no battle or it has gone.
class BattlePause {
public:
    void Hold(battle::PlayfieldView* playfield, const std::string& tag) {
        Release();
        if (playfield == nullptr) {
            return;
        }
        playfield->Pause(tag);
        m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
        m_tag = tag;
    }
    void Release() {
        if (battle::PlayfieldView* playfield = m_playfield.Get()) {
            playfield->Unpause(m_tag);
        }
        m_playfield.Reset();
    }

private:
    engine::Handle<battle::PlayfieldView> m_playfield;
    std::string m_tag;
};

} // namespace windows
