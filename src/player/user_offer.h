#pragma once

#include "engine/reactive_property.h"
#include "foundation/game_hooks.h"
#include "network/server_offers.h"
#include "player/player_context.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <string>

namespace player {

// A live offer of the current player, counting its time down; the HUD's offer icons find it by kind.
class IUserOffer {
public:
    virtual ~IUserOffer() = default;

    virtual int32_t Id() const = 0;
    virtual int64_t EndTime() const = 0;
    virtual const engine::ReadOnlyReactiveProperty<int64_t>& TimeLeft() const = 0;
    virtual const std::string& Type() const = 0;
    // The text of "offer_{0}" for the id.
    virtual std::string Name() const = 0;
    // Applies a record of the offer's own server class; any other is ignored.
    virtual void Update(const network::ServerOfferBase& record) = 0;
    virtual void OnIconClick() = 0;
    // TimeLeft = the larger of 0 and EndTime - now.
    virtual void OnTimer() = 0;
    // The offer icon shows its alarm badge.
    virtual const engine::ReadOnlyReactiveProperty<bool>& NeedAlarm() const = 0;
    // The key the server filed the offer under, when it differs from the record's "id".
    virtual void SetId(int32_t id) = 0;
};

// The base of the live offers over their server record class T.
template <class T> class UserOffer : public IUserOffer {
public:
    explicit UserOffer(PlayerContext& context) : m_context(context) {}

    int32_t Id() const override { return m_id; }
    int64_t EndTime() const override { return m_end_time; }
    const engine::ReadOnlyReactiveProperty<int64_t>& TimeLeft() const override { return m_time_left; }
    const std::string& Type() const override { return m_type; }
    std::string Name() const override { return foundation::Localize(fmt::format("offer_{0}", m_id)); }
    const engine::ReadOnlyReactiveProperty<bool>& NeedAlarm() const override { return m_need_alarm; }
    void SetId(int32_t id) override { m_id = id; }

    void Update(const network::ServerOfferBase& record) override {
        if (const auto* own = dynamic_cast<const T*>(&record)) {
            Update(*own);
        }
    }
    // "id"; "tm" when present (and the time left with it); "type" when present.
    virtual void Update(const T& record) {
        m_id = record.Id;
        if (record.EndTime) {
            m_end_time = *record.EndTime;
            OnTimer();
        }
        if (record.Type) {
            m_type = *record.Type;
        }
    }
    void OnTimer() override;

protected:
    PlayerContext& Context() const { return m_context; }
    void SetNeedAlarm(bool value) { m_need_alarm.SetValue(value); }

private:
    PlayerContext& m_context;
    int32_t m_id = 0;
    int64_t m_end_time = 0;
    engine::ReactiveProperty<int64_t> m_time_left{0};
    std::string m_type;
    engine::ReactiveProperty<bool> m_need_alarm{false};
};

template <class T> void UserOffer<T>::OnTimer() {
    m_time_left.SetValue(std::max<int64_t>(0, m_end_time - m_context.Now()));
}

} // namespace player
