#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "windows/bank_views.h"

namespace windows {


// Energy for an advert or for game items: the two bank packs the settings name, each on a bank item view that
// carries out its purchase. Follows every bank update while open (a bought-out pack shows locked and marked); a
// pack the bank lacks hides its offer and its count.
class BuyEnergyWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "buy_energy_title";
    static constexpr const char* COUNT = "x_count";
    static constexpr const char* TAG = "[BuyEnergyWindow] ";

    struct Parts {
        engine::RichText* title = nullptr;
        engine::RichText* energy_count = nullptr;
        engine::RichText* energy_count3 = nullptr;
        BankItemView* advert = nullptr;
        BankItemView* money = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<BuyEnergyWindow> Of();
    void Init();
    void Redraw();

    BankItemView* AdvertBtn() const { return m_advert_btn.Get(); }
    BankItemView* MoneyBtn() const { return m_money_btn.Get(); }
    engine::RichText* EnergyCountText() const { return m_energy_count.Get(); }
    engine::RichText* EnergyCount3Text() const { return m_energy_count3.Get(); }

    // At the window's path, unless the engine has a template there.
    static void RegisterTemplate(engine::Engine& engine);
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_energy_count;
    engine::Handle<engine::RichText> m_energy_count3;
    engine::Handle<BankItemView> m_advert_btn;
    engine::Handle<BankItemView> m_money_btn;
    engine::Disposable m_bank_update;
};

} // namespace windows
