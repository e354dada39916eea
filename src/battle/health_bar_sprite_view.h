#pragma once

#include "engine/component.h"
#include "engine/disposable.h"

namespace engine {
class RichText;
class SpriteRenderer;
} // namespace engine

namespace battle {

class MonsterView;

// A monster's hit-point bar drawn with a sprite; hidden while the monster is unhurt. It follows its monster through
// every later life in the pool. The fill is the child "Fill" (a sprite one unit wide at full hit points), the
// optional text the child "Text".
class HealthBarSpriteView : public engine::Component {
public:
    MonsterView* Monster() const { return m_monster; }
    engine::SpriteRenderer* Fill() const { return m_fill; }
    engine::RichText* Text() const { return m_text; }
    bool IsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Watch();
    void OnHp(float hp);

    MonsterView* m_monster = nullptr;
    engine::SpriteRenderer* m_fill = nullptr;
    engine::RichText* m_text = nullptr;
    engine::Disposable m_subscription;
    bool m_watching = false;
};

} // namespace battle
