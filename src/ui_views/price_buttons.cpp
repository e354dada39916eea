/*
 * Shows a price on a button, locks the button while the player cannot pay, and adds a countdown in
 * the timer variant. SetItemCount ties the price text and the lock to the player's amounts, and
 * UpdateLock decides the lock from the main price and any further items. The timer stores an end
 * time in seconds and works out the remainder from the clock at each tick, so a late or skipped
 * tick does not make it drift. Both classes drop their subscriptions when the button is destroyed.
 */
#include "ui_views/price_buttons.h"

#include "engine/engine.h"
#include "engine/frame_streams.h"
#include "foundation/text_formatting.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "static_data/item.h"
#include "ui_views/icon_placer.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <memory>

namespace ui_views {

void ButtonTextIcon::SetItemCount(const static_data::ItemCount& ic,
                                  const std::vector<static_data::ItemCount>* other_items,
                                  bool disable_when_not_enough) {
    // The button can be given a new price at any time, so callbacks still bound to the old one are
    // removed first.
    m_sub.Clear();
    m_item = ic.GetItem();
    if (disable_when_not_enough) {
        // The callbacks outlive this call and the caller's arguments, so price and list are copied
        // once and shared between them. A null list becomes an empty one, which spares the later
        // code a null check.
        auto price = std::make_shared<const static_data::ItemCount>(ic);
        auto others = std::make_shared<const std::vector<static_data::ItemCount>>(
            other_items != nullptr ? *other_items : std::vector<static_data::ItemCount>{});
        engine::Handle<ButtonTextIcon> self(this);
        if (m_item != nullptr) {
            if (const auto* amount = m_item->UserReactive()) {
                m_sub.Add(amount->Subscribe([self, price, others](const int64_t&) {
                    if (ButtonTextIcon* button = self.Get()) {
                        button->SetText(foundation::TextFormatting::GetColoredCount(*price, false));
                        button->UpdateLock(*price, *others);
                    }
                }));
            } else {
                // An item with no reactive amount has nothing to follow, so text and lock are
                // worked out just this once.
                SetText(foundation::TextFormatting::GetColoredCount(*price, false));
                UpdateLock(*price, *others);
            }
        }
        // The further items affect only the lock; the text shows the main price alone and is left
        // as it is. Items without a reactive amount get no subscription but still count in
        // UpdateLock.
        for (const static_data::ItemCount& other : *others) {
            const static_data::Item* item = other.GetItem();
            const auto* amount = item != nullptr ? item->UserReactive() : nullptr;
            if (amount == nullptr) {
                continue;
            }
            m_sub.Add(amount->Subscribe([self, price, others](const int64_t&) {
                if (ButtonTextIcon* button = self.Get()) {
                    button->UpdateLock(*price, *others);
                }
            }));
        }
    } else {
        SetText(std::to_string(ic.Count));
    }
    IconPlacer::LoadItemImage(m_icon.Get(), m_item, false).Done([](const IconPlacer::SpritePtr&) {},
                                                                [](const engine::Error&) {});
}

void ButtonTextIcon::UpdateLock(const static_data::ItemCount& ic,
                                const std::vector<static_data::ItemCount>& other_items) {
    // The main price is tested first, and the further items only if it is covered. When there are
    // such items but no player context to check them with, the button is locked.
    bool locked = !ic.EnoughInUser();
    if (!locked && !other_items.empty()) {
        player::PlayerContext* context = Hooks().player;
        locked = context == nullptr || !context->Checks().EnoughItems(&other_items, false, false);
    }
    SetLock(locked, true);
}

void ButtonTextIcon::OnButtonDestroyed() {
    m_sub.Dispose();
    ui::ButtonText::OnButtonDestroyed();
}

int64_t ButtonTextIconTimer::TimeLeft() const {
    player::PlayerContext* context = Hooks().player;
    const int64_t now = context != nullptr ? context->Now() : GetEngine().GetClock().UtcNowMs() / 1000;
    // With an end time of 1090, a clock at 1030 gives 60 and a clock at 1100 gives 0, never a
    // negative number.
    return std::max<int64_t>(0, m_timer_until - now);
}

void ButtonTextIconTimer::SetupTimer(int64_t timer_time, std::function<void()> on_timer_done) {
    player::PlayerContext* context = Hooks().player;
    const int64_t now = context != nullptr ? context->Now() : GetEngine().GetClock().UtcNowMs() / 1000;
    // timer_time is a duration in seconds. The fallback clock counts milliseconds and is divided
    // by 1000 to match.
    m_timer_until = now + timer_time;
    m_timer_sub.Dispose();
    m_timer_sub = {};
    engine::Handle<ButtonTextIconTimer> self(this);
    m_timer_sub = GetEngine().Streams().Interval(1.0).Subscribe([self, on_timer_done](const long long&) {
        if (ButtonTextIconTimer* button = self.Get()) {
            button->Tick(on_timer_done);
        }
    });
    // Draws the label without waiting a second for the first interval. It must follow the
    // assignment of m_timer_sub: with a duration of zero or less this tick already finishes the
    // countdown and has to find the subscription to dispose of it.
    Tick(on_timer_done);
}

void ButtonTextIconTimer::Tick(const std::function<void()>& on_timer_done) {
    if (!IsAlive()) {
        return;
    }
    const int64_t left = TimeLeft();
    if (left <= 0) {
        // Ends the interval, so that later ticks do not report the end again.
        m_timer_sub.Dispose();
        if (on_timer_done) {
            on_timer_done();
        }
    }
    if (engine::RichText* text = m_timer_text.Get()) {
        text->SetText(foundation::TextFormatting::GetNumericTime(left, true, true));
    }
}

void ButtonTextIconTimer::OnButtonDestroyed() {
    m_timer_sub.Dispose();
    ButtonTextIcon::OnButtonDestroyed();
}

} // namespace ui_views
