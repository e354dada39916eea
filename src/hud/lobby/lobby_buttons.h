#pragma once

#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "ui/button_text.h"

#include <string>

namespace player {
class IUserOffer;
}

namespace hud {

// The lobby's small buttons: each opens its window and carries a dot that follows the player's state; everything
// is set up when the button is created and followed for its life.

// Opens the energy purchase.
class BuyEnergyButton : public ui::ButtonText {
public:
    void OnAwake() override;
};

// Opens the settings.
class SettingsButton : public ui::BasicButton {
public:
    void OnAwake() override;
};

// The season pass: a dot while a reward waits (or, at the top level, while the pass is not paid), a mark when
// the pass is completed.
class PassButton : public ui::ButtonText {
public:
    void SetParts(engine::GameObject* notif, engine::GameObject* completed);
    void OnAwake() override;

protected:
    void OnButtonDestroyed() override;

private:
    void UpdateNotif();

    engine::Handle<engine::GameObject> m_notif;
    engine::Handle<engine::GameObject> m_completed;
    engine::CompositeDisposable m_subscriptions;
};

// The quests: fully transparent (and still clickable) while quests are not available; a dot while a daily quest,
// a daily step or an achievement can be collected.
class QuestsButton : public ui::ButtonText {
public:
    enum class Kind { All, Daily, Achievements };

    void SetParts(engine::GameObject* notif, engine::Image* icon);
    void SetKind(Kind kind) { m_kind = kind; }
    engine::Image* Icon() const { return m_icon.Get(); }
    void OnAwake() override;

protected:
    void OnButtonDestroyed() override;

private:
    void UpdateNotif();

    Kind m_kind = Kind::All;
    engine::Handle<engine::GameObject> m_notif;
    engine::Handle<engine::Image> m_icon;
    engine::CompositeDisposable m_subscriptions;
};

// The recruit: transparent while recruits are not available; the progress towards the recruit cost, and a dot from
// the moment the player holds it.
class RecruitButton : public ui::ButtonText {
public:
    void SetParts(engine::Slider* slider, engine::RichText* user_amount, engine::GameObject* notif,
                  engine::Image* icon);
    engine::Image* Icon() const { return m_icon.Get(); }
    void OnAwake() override;

protected:
    void OnButtonDestroyed() override;

private:
    engine::Handle<engine::Slider> m_slider;
    engine::Handle<engine::RichText> m_user_amount;
    engine::Handle<engine::GameObject> m_notif;
    engine::Handle<engine::Image> m_icon;
    engine::CompositeDisposable m_subscriptions;
};

// The starter pack: shown while the player has it, labelled with its name; a click brings the shop and scrolls it to
// the starter packs.
class StarterPackIcon : public ui::ButtonText {
public:
    void OnAwake() override;

protected:
    void OnButtonDestroyed() override;

private:
    void Update();

    engine::CompositeDisposable m_subscriptions;
};

// The icon of the player's live offer of one type: shown while one exists, its dot following the offer's alarm, a
// click handed to the offer. Rebinds whenever the player's offers come or go.
class OfferIconView : public ui::ButtonText {
public:
    static constexpr const char* TAG = "[OfferIconView] ";

    // Set on the template.
    void SetOfferType(std::string type) { m_offer_type = std::move(type); }
    void SetAlarm(engine::GameObject* alarm) { m_alarm = engine::Handle<engine::GameObject>(alarm); }
    const std::string& OfferType() const { return m_offer_type; }
    player::IUserOffer* UserOffer() const { return m_user_offer; }
    engine::GameObject* Alarm() const { return m_alarm.Get(); }

    void OnAwake() override;
    virtual void UpdateOffer();

protected:
    void OnButtonDestroyed() override;

private:
    std::string m_offer_type;
    engine::Handle<engine::GameObject> m_alarm;
    engine::Disposable m_alarm_obs;
    engine::Disposable m_count_obs;
    player::IUserOffer* m_user_offer = nullptr;
};

// The battle HUD's hunt: shown during a battle while the player's side offers a hunt monster, with its icon; a
// click opens the hunt window, and starting the hunt there brings the monster.
class HuntingButton : public ui::ButtonText {
public:
    static constexpr const char* TAG = "[HuntingButton] ";

    void SetIcon(engine::Image* icon) { m_icon = engine::Handle<engine::Image>(icon); }
    engine::Image* Icon() const { return m_icon.Get(); }
    void OnAwake() override;

protected:
    void OnButtonDestroyed() override;

private:
    void OnClick();

    engine::Handle<engine::Image> m_icon;
    engine::Disposable m_playfield_obs;
    engine::Disposable m_monster_obs;
};

// Every sprite, image and text under the object at alpha 1 (opaque) or 0 (transparent); nothing is deactivated.
void SetTreeOpaque(engine::GameObject& object, bool opaque);

} // namespace hud
