#pragma once

#include "engine/component.h"
#include "engine/disposable.h"

#include <cstdint>

namespace engine {
class Image;
class RichText;
class Slider;
} // namespace engine

namespace battle {

class MonsterView;

// A monster's hit-point bar drawn with a slider (child "Slider", fill image child "Fill", optional text "Text");
// never hidden. It takes the monster's maximum at each of its lives (a pooled monster may come back as a stronger
// one), as the slider's full range.
class HealthBarView : public engine::Component {
public:
    engine::Slider* Slider() const { return m_slider; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHp(float hp);
    void TakeMaximum();

    MonsterView* m_monster = nullptr;
    engine::Slider* m_slider = nullptr;
    engine::Image* m_fill = nullptr;
    engine::RichText* m_text = nullptr;
    engine::Disposable m_subscription;
    std::uint32_t m_life = 0;
};

} // namespace battle
