/*
 * Keeps the current playfield as a handle inside a reactive property, which Current exposes to
 * observers.
 */
#include "battle/playfield_holder.h"

#include "battle/playfield_view.h"

namespace battle {

PlayfieldView* PlayfieldHolder::Get() const {
    return m_current.Value().Get();
}

void PlayfieldHolder::Set(PlayfieldView* playfield) {
    m_current.SetValue(engine::Handle<PlayfieldView>(playfield));
}

} // namespace battle
