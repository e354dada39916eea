// The unit information window: buying a unit not owned, upgrading an owned one level by level to the last, the
// level rows' backing, and a link in a row's text showing its skill's hint.
#include "bank_fixture.h"
#include "core/base_prefabs.h"
#include "engine/widgets/image.h"
#include "engine/ui/text_links.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/text_formatting.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/unit.h"
#include "ui_views/skill_icon_view.h"
#include "windows/unit_info_window.h"

namespace {

using windows::UnitInfoWindow;

class UnitInfoWindowTest : public bank_test::BankViewsTest {
public:
    // Static because the constructor calls it while building the base class, before any member of
    // the fixture exists. It takes the bank's tables and replaces the whole "units" entry, so only
    // units 11, 12 and 13 are known here. Unit 13 alone has a price, and unit 11 alone has
    // recommended cells.
    static std::map<std::string, std::string> UnitTables() {
        auto tables = BankTables();
        tables["units"] = R"({
 "11": {"id": 11, "#id": "unit_11", "type": 1, "dmg": 10, "udmg": 2, "aspeed": 1, "uaspeed": 0.1, "sp": 100,
        "recomended_pos": [1, 7, 15]},
 "12": {"id": 12, "#id": "unit_12", "type": 5, "dmg": 20, "udmg": 0, "aspeed": 2, "uaspeed": 0, "sp": 50},
 "13": {"id": 13, "#id": "unit_13", "type": 1, "dmg": 5, "udmg": 1, "aspeed": 1, "uaspeed": 0, "sp": 0,
        "price": {"id": 2, "cnt": 30}}
})";
        return tables;
    }
    UnitInfoWindowTest() : BankViewsTest(UnitTables()) {
        // The real window in place of the lobby's stub.
        UnitInfoWindow::RegisterTemplate(engine);
        engine.RegisterTemplate(*ui::WindowsHolder::TryGetPath<UnitInfoWindow>(), UnitInfoWindow::BuildTemplate);
    }

    player::UserUnit& Unit(int32_t id) { return *user->Units()->Get(id); }
    // Expects Build() to have run. The checks are EXPECT and not ASSERT because a gtest ASSERT can
    // only be used in a function that returns void. The returned reference holds only while the
    // window lives, so a test that closes the window keeps a handle as well.
    UnitInfoWindow& Open(player::UserUnit& unit) {
        engine::Handle<UnitInfoWindow> window = UnitInfoWindow::Of(unit);
        EXPECT_TRUE(window);
        EXPECT_TRUE(driver.Settle());
        return *window;
    }
};

TEST_F(UnitInfoWindowTest, BuyingAUnitNotOwnedSwapsTheButtonsWhenTheAnswerOwnsIt) {
    // 50 of item 2 covers the price of 30 in the unit table and leaves the 20 that the answer
    // reports below.
    SetAmount(2, 50);
    Build();
    UnitInfoWindow& window = Open(Unit(13));
    EXPECT_TRUE(window.BtnBuy()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window.BtnUpgrade()->GetGameObject().ActiveSelf());
    // The brackets match the price as a whole number between two rich text tags, so 130 or 300
    // would not pass.
    EXPECT_NE(window.BtnBuy()->Text().find(">30<"), std::string::npos) << window.BtnBuy()->Text();
    ASSERT_TRUE(driver.Click(window.BtnBuy()->GetGameObject()));
    ASSERT_EQ(CountSent("unit_buy"), 1);
    EXPECT_TRUE(window.BtnBuy()->GetGameObject().ActiveSelf()) << "the window waits for the answer";
    // The answer, not the click, makes the unit owned: unit 13 arrives at level 1 and the buttons
    // swap without the window being opened again.
    Reply(R"({"user": {"units": {"13": 1}, "items": {"2": 20}}})");
    EXPECT_FALSE(window.BtnBuy()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window.BtnUpgrade()->GetGameObject().ActiveSelf());
}

TEST_F(UnitInfoWindowTest, ThePositionsDiagramMarksOnlyTheUnitsRecommendedCells) {
    Build();
    UnitInfoWindow& window = Open(Unit(11));
    ASSERT_NE(window.BestPositions(), nullptr);
    const engine::GameObject& diagram = window.BestPositions()->GetGameObject();
    ASSERT_EQ(diagram.ChildCount(), 15u);
    // Names are gathered in child order, so the comparison below checks the order of the markers
    // as well as which are active.
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < diagram.ChildCount(); ++i) {
        if (diagram.Child(i)->ActiveSelf()) {
            shown.push_back(diagram.Child(i)->Name());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "7", "15"}));
}

TEST_F(UnitInfoWindowTest, TheTypesBackingTakesTheGamesSharedColourOfTheType) {
    const auto& prefabs = engine.CreateObject("Prefabs").AddComponent<core::BasePrefabs>();
    Build();
    UnitInfoWindow& window = Open(Unit(12));
    const engine::GameObject* back = window.GetGameObject().Find("Content/UnitTypeBack");
    ASSERT_NE(back, nullptr);
    // The expected colour is read from the shared component under the type's ModelId, so the test
    // holds no colour of its own. Only red, green and blue are compared; alpha is left open.
    const engine::Color32* shared = prefabs.UnitTypeColors.Get(Unit(12).Data().GetUnitType()->ModelId);
    ASSERT_NE(shared, nullptr);
    const engine::Color shown = back->GetComponent<engine::Image>()->Color();
    EXPECT_EQ(shown.r, shared->ToColor().r);
    EXPECT_EQ(shown.g, shared->ToColor().g);
    EXPECT_EQ(shown.b, shared->ToColor().b);
}

TEST_F(UnitInfoWindowTest, AnUpgradePlaysTheParticleForAMomentSwitchesTheNextRowAndTheLastLevelSendsNothing) {
    ApplyUser(R"({"units": {"11": 1}})");
    SetAmount(lobby_test::MONEY1, 1000);
    SetAmount(lobby_test::CARD_UNIT_11, 10);
    Build();
    UnitInfoWindow& window = Open(Unit(11));
    ASSERT_FALSE(window.Rows().empty());
    // The unit starts at level 1, so the first row stands for level 2. The reference is kept
    // across the upgrade, which means this same row object has to switch its backing.
    windows::UnitUpgradeByLevelItemView& level2 = *window.Rows().front();
    EXPECT_FALSE(level2.AvailableBack()->ActiveSelf());
    EXPECT_TRUE(level2.UnavailableBack()->ActiveSelf());
    EXPECT_FALSE(window.UpgradeParticle()->GetGameObject().ActiveSelf());
    // The expected text goes through the same formatter from the unit's current attack, so a
    // change of the tables does not break this line.
    EXPECT_EQ(window.AttackValue()->Text(), foundation::TextFormatting::ToKiloFormat(Unit(11).Attack().Value()));

    ASSERT_TRUE(driver.Click(window.BtnUpgrade()->GetGameObject()));
    ASSERT_EQ(CountSent("unit_upgrade"), 1);
    EXPECT_FALSE(window.UpgradeParticle()->GetGameObject().ActiveSelf()) << "nothing plays before the answer";
    Reply(R"({"user": {"units": {"11": 2}}})");
    EXPECT_TRUE(window.UpgradeParticle()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window.UpgradeParticle()->IsPlaying());
    EXPECT_TRUE(level2.AvailableBack()->ActiveSelf()) << "the reached row switches at once";
    EXPECT_FALSE(level2.UnavailableBack()->ActiveSelf());
    // 0.5 s is short of the 0.6 s the particle stays, and the further 0.2 s brings the total to
    // 0.7 s, just past it.
    driver.Advance(0.5);
    EXPECT_TRUE(window.UpgradeParticle()->GetGameObject().ActiveSelf());
    driver.Advance(0.2);
    EXPECT_FALSE(window.UpgradeParticle()->GetGameObject().ActiveSelf()) << "hidden 0.6 s later";

    // The second upgrade takes the unit from level 2 to level 3, its last, which sets up the
    // refusal below.
    ASSERT_TRUE(driver.Click(window.BtnUpgrade()->GetGameObject()));
    ASSERT_EQ(CountSent("unit_upgrade"), 2);
    Reply(R"({"user": {"units": {"11": 3}}})");
    ASSERT_TRUE(driver.Settle());
    // The listeners are invoked directly, so the handler runs whether or not the button would
    // still take a tap. The refusal therefore has to come from the code behind the button.
    window.BtnUpgrade()->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(CountSent("unit_upgrade"), 2) << "no level after the last one";
    // Reaching the last level must not be mistaken for being short of money, which would have sent
    // the player to the shop.
    EXPECT_TRUE(player_windows.calls.empty());
}

TEST_F(UnitInfoWindowTest, AnUpgradeThePlayerCannotPaySendsNothingAndTakesThePlayerToTheShop) {
    ApplyUser(R"({"units": {"11": 1}})");
    SetAmount(lobby_test::MONEY1, 10);
    Build();
    UnitInfoWindow& window = Open(Unit(11));
    window.BtnUpgrade()->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(CountSent("unit_upgrade"), 0);
    // ElementsAre fixes both the content and the order: the windows are closed first, then the
    // shop tab is opened, and nothing else is called.
    EXPECT_THAT(player_windows.calls, ::testing::ElementsAre("close_all", "shop_tab"));
}

TEST_F(UnitInfoWindowTest, AnUpgradeAnsweredAfterTheWindowClosedStillLands) {
    ApplyUser(R"({"units": {"11": 1}})");
    SetAmount(lobby_test::MONEY1, 1000);
    SetAmount(lobby_test::CARD_UNIT_11, 10);
    Build();
    UnitInfoWindow& window = Open(Unit(11));
    // Taken while the window is alive, since the plain reference must not be used once the window
    // is destroyed. The handle turns false at that point, which is how the test knows the window
    // has really gone.
    engine::Handle<UnitInfoWindow> handle(&window);
    ASSERT_TRUE(driver.Click(window.BtnUpgrade()->GetGameObject()));
    window.Close();
    driver.Advance(1.0);
    ASSERT_FALSE(handle);
    // The answer arrives with no window left to show it. The level is then read from the player's
    // unit, so the result cannot depend on the window.
    Reply(R"({"user": {"units": {"11": 2}}})");
    EXPECT_EQ(Unit(11).Level().Value(), 2);
}

TEST_F(UnitInfoWindowTest, AClickOnALinkInALevelRowShowsItsSkillsHint) {
    ApplyUser(R"({"units": {"11": 1}})");
    Build();
    UnitInfoWindow& window = Open(Unit(11));
    ASSERT_EQ(window.SkillItems().size(), 2u) << "one icon per unlocked skill";
    // The row of the level that upgrades a skill, its text given a link.
    windows::UnitUpgradeByLevelItemView* row = nullptr;
    // Takes the first row that has a link handler set; rows without one could not show a hint.
    for (const auto& handle : window.Rows()) {
        if (handle->OnLinkClick) {
            row = handle.Get();
            break;
        }
    }
    ASSERT_NE(row, nullptr);
    row->DescText()->SetText("<link=\"skill\">skill</link> text");
    // Lays the new text out at once, so that the characters and vertices read below belong to it
    // and not to the row's former text.
    row->DescText()->ForceMeshUpdate();
    const engine::TextMeshInfo& mesh = row->DescText()->TextInfo();
    engine::RectTransform& rect = *row->DescText()->GetRectTransform();
    const auto corners = engine::UiGeometry::ScreenCorners(rect, engine::UiGeometry::CanvasOf(rect.GetGameObject()));
    ASSERT_GT(mesh.CharacterCount(), 8);
    engine::GameObject* hint = window.GetGameObject().Find("Content/SkillHint");
    ASSERT_NE(hint, nullptr);
    // A press outside the link shows nothing; on its first character, the skill's hint.
    engine::PointerEventData outside;
    // Corner 3 is the far end of the box from corner 0 along x, well away from the link at the
    // start of the text.
    outside.position = corners[3];
    row->OnPointerClick(outside);
    EXPECT_FALSE(hint->ActiveSelf());
    // A character has four vertices in a row, and the one two places on is diagonally opposite the
    // first. Averaging the two gives the middle of the character in the text's local space.
    const engine::Vector3 low = mesh.vertices[static_cast<size_t>(mesh.characters[1].vertex_index)];
    const engine::Vector3 high = mesh.vertices[static_cast<size_t>(mesh.characters[1].vertex_index) + 2];
    const engine::Vector2 local{(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f};
    const engine::Rect box = rect.Rect();
    // Box corners in screen space, interpolated to the character's place in the box.
    const float u = (local.x - box.XMin()) / box.width;
    const float v = (local.y - box.YMin()) / box.height;
    engine::PointerEventData on_link;
    // Each axis is interpolated on its own, which holds because the box is not rotated. For
    // example, with a box from x = -100 and 200 wide, a local x of -50 gives u = 0.25; if the
    // corners lie at 100 and 500 on the screen, the press lands at x = 200.
    on_link.position = {corners[0].x + (corners[3].x - corners[0].x) * u, corners[0].y + (corners[1].y - corners[0].y) * v};
    row->OnPointerClick(on_link);
    EXPECT_TRUE(hint->ActiveSelf());
}

} // namespace
