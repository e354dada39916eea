#pragma once

#include "engine/component.h"
#include "engine/disposable.h"

namespace engine {
class SpriteRenderer;
}

namespace battle {

class UnitViewBase;

// A unit's mana bar (fill sprite child "Fill"), shown only when the unit's weapon fires a skill with mana. Its width
// is the unit's mana over its capacity, clamped to [0, 1] so that mana gathered past the capacity never draws the
// bar wider than full.
class ManaBarView : public engine::Component {
public:
    bool IsShown() const;
    float FillWidth() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMana(float mana);

    UnitViewBase* m_unit = nullptr;
    engine::SpriteRenderer* m_fill = nullptr;
    engine::Disposable m_subscription;
};

} // namespace battle
