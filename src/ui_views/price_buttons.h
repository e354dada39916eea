#pragma once

#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "static_data/item_count.h"
#include "ui/button_text.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace static_data {
class Item;
}

namespace ui_views {

// The price button: the price item's picture and amount; with disableWhenNotEnough it greys itself (still taking
// taps) while the player cannot pay, following the player's amounts without calls.
class ButtonTextIcon : public ui::ButtonText {
public:
    engine::Image* Icon() const { return m_icon.Get(); }
    void SetIcon(engine::Image* icon) { m_icon = engine::Handle<engine::Image>(icon); }
    void SetItemCount(const static_data::ItemCount& ic, const std::vector<static_data::ItemCount>* other_items = nullptr,
                      bool disable_when_not_enough = true);
    const static_data::Item* PriceItem() const { return m_item; }

protected:
    void OnButtonDestroyed() override;

private:
    void UpdateLock(const static_data::ItemCount& ic, const std::vector<static_data::ItemCount>& other_items);

    engine::Handle<engine::Image> m_icon;
    const static_data::Item* m_item = nullptr;
    engine::CompositeDisposable m_sub;
};

// With a countdown label.
class ButtonTextIconTimer : public ButtonTextIcon {
public:
    void SetTimerText(engine::RichText* text) { m_timer_text = engine::Handle<engine::RichText>(text); }
    void SetupTimer(int64_t timer_time, std::function<void()> on_timer_done = nullptr);
    int64_t TimeLeft() const;

protected:
    void OnButtonDestroyed() override;

private:
    void Tick(const std::function<void()>& on_timer_done);

    engine::Handle<engine::RichText> m_timer_text;
    engine::Disposable m_timer_sub;
    int64_t m_timer_until = 0;
};

} // namespace ui_views
