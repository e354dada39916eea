/*
 * Prepares a shop page on which tests press bank packs and read what was asked of the store, with
 * recorders in place of a real store and real adverts. The constructor registers the window
 * templates and installs the root, store and advertising; the destructor withdraws them while the
 * members they point to still exist. A test usually calls OpenOn with its packs, then finds a
 * pack's view with View or clicks it with Press, and checks the recorded purchases or adverts.
 */
#pragma once

#include "battle_choice_fixture.h"
#include "core/settings.h"
#include "hud/shop_fixture.h"
#include "network/server_ad.h"
#include "player/user_ads.h"
#include "support/meta_fakes.h"
#include "ui/floating_text.h"
#include "ui_views/ad_reward_button.h"
#include "windows/bank_store.h"
#include "windows/bank_views.h"
#include "windows/buy_energy_window.h"
#include "windows/mining_window.h"
#include "windows/windows_root.h"

#include <gmock/gmock.h>
#include <map>
#include <string>
#include <vector>

namespace bank_test {

using lobby_test::ShopTest;
using windows::BankItemView;

constexpr const char* FLOATING_TEXT = "Prefabs/UI/FloatingText";
constexpr int32_t POINT = 40;

class RecordingStore : public windows::IBankStore {
public:
    // Notes the pack and product, then fails the test if a referer or any parameter came along, so
    // purchases made through this store must leave both empty.
    void MakePurchase(int32_t bank_pack_id, const std::string& product_id, const std::string& referer,
                      const std::map<std::string, std::string>& parameters) override {
        purchases.push_back({bank_pack_id, product_id});
        EXPECT_TRUE(referer.empty());
        EXPECT_TRUE(parameters.empty());
    }
    std::vector<std::pair<int32_t, std::string>> purchases;
};

class WindowsRoot : public windows::IWindowsRoot {
public:
    // Takes a function and not a pointer, so the controller is looked up on every call and one
    // created or replaced later is still found.
    explicit WindowsRoot(std::function<ui::WindowsController*()> service) : m_service(std::move(service)) {}
    ui::WindowsController* WindowService() override { return m_service(); }
    const core::ButtonsDictionary* Buttons() override { return nullptr; }
    bool TextsLoaded() override { return true; }
    void UpdateBuild() override {}
    void Quit() override {}
    bool IsMobileNetwork() override { return true; }
    const core::Settings* Settings() override { return nullptr; }
    engine::sdk::IApplication* Application() override { return nullptr; }
    engine::sdk::IConsentDialog* ConsentDialog() override { return nullptr; }
    bool ShowConsent() override { return false; }
    engine::sdk::IAdConsent* AdConsent() override { return nullptr; }

private:
    std::function<ui::WindowsController*()> m_service;
};

// Keeps every advert shown for the test to complete.
using windows_test::RecordingAdvertising;

// The shop page with the bank's real views, the mining window, a recording store, floating texts and an advert
// point 40 with a loaded rewarded advert; a bank of store product 1.
class BankViewsTest : public ShopTest {
public:
    explicit BankViewsTest(const std::map<std::string, std::string>& tables = BankTables()) : ShopTest(tables) {
        tutorials.shop_done = true;
        windows::RegisterBankTemplates(engine);
        windows::MiningWindow::RegisterTemplate(engine);
        windows::BuyEnergyWindow::RegisterTemplate(engine);
        // The root and store are passed as plain pointers to members, which exist by now because
        // the constructor body runs after all members are built.
        windows::SetRoot(&root);
        windows::SetBankStore(&store);
        ui::FloatingText::RegisterTemplate(engine, FLOATING_TEXT);
        ui::FloatingText::SetDefaultTemplate([] { return std::string(FLOATING_TEXT); });
        // Reads hud when the hook is called, so it follows whichever hud the test has at that
        // moment.
        foundation::Hooks().hud_top_layer = [this]() -> engine::GameObject* { return hud->HudTopLayer(); };
        context.SetAdvertising(&advertising);
        player_test::OfferRewardedAdvert(partner, "a", *user->Ads(), POINT);
    }
    ~BankViewsTest() override {
        // A derived destructor runs before its members and its base are destroyed, so these
        // pointers are cleared while their targets are still alive.
        context.SetAdvertising(nullptr);
        ui::FloatingText::SetDefaultTemplate(nullptr);
        windows::SetBankStore(nullptr);
        windows::SetRoot(nullptr);
    }
    static std::map<std::string, std::string> BankTables() {
        auto tables = ShopTables();
        // Replaces any bank table of the shop tables, leaving id 1 as its only record.
        tables["bank"] = R"({"1": {"id": 1}})";
        return tables;
    }

    // The shop opened on these packs, all in group 7 unless they say otherwise.
    void OpenOn(const std::string& packs) {
        // The packs are set before the page is built and opened, so the shop comes up with them
        // already in place.
        SetPacks(packs);
        Build();
        OpenShop();
    }
    // The item view of the pack on the page.
    BankItemView* View(int32_t pack_id) {
        for (hud::BankGroupAbstractView* group : Shop().Groups()) {
            for (BankItemView* view : group->GetGameObject().GetComponentsInChildren<BankItemView>()) {
                // A view may carry no pack, and a hidden one may still carry the wanted id; both
                // are passed over. The first active match is returned, and null if there is none.
                if (view->BankPackItem() != nullptr && view->BankPackItem()->Id == pack_id &&
                    view->GetGameObject().ActiveInHierarchy()) {
                    return view;
                }
            }
        }
        return nullptr;
    }
    void Press(int32_t pack_id) {
        BankItemView* view = View(pack_id);
        // Stops only this helper when the pack has no visible view; the calling test continues
        // without a click.
        ASSERT_NE(view, nullptr) << pack_id;
        ASSERT_TRUE(driver.Click(view->Button()->GetGameObject()));
    }
    int FloatingTexts() const {
        return static_cast<int>(engine.FindObjectsOfType<ui::FloatingText>().size());
    }

    WindowsRoot root{[this] { return controller; }};
    RecordingStore store;
    RecordingAdvertising advertising;
    // Refers to the partner added to advertising, so it has to be declared after advertising; the
    // constructor then loads its rewarded advert for point 40.
    player_test::FakeAdPartner& partner = advertising.Add("a");
};

} // namespace bank_test
