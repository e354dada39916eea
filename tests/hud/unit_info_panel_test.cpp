// The battle HUD's panel of the selected unit and the skill-type badges, on units of a seeded battle.
#include "battle/unit_data_in_game.h"
#include "battle/unit_group_base.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view.h"
#include "battle_hud_fixture.h"
#include "engine/input.h"
#include "foundation/text_formatting.h"
#include "hud/battle/hud_widgets.h"
#include "hud/battle/unit_info_panel.h"
#include "match/abilities_controller.h"
#include "static_data/skill.h"
#include "static_data/unit.h"
#include "static_data/unit_upgrade.h"

namespace {

using hud_test::BattleHudTest;

// Hands units summoned by the match rules straight to the panel through Init, without a tap on the
// field. This lets the tests reselect units many times and compare the panel's names, skills and
// bonuses with the static data. The selection by taps has its own fixture further down.
class UnitInfoPanelTest : public BattleHudTest {
protected:
    // Passes replacement data tables on to the battle fixture. The empty default keeps the seeded
    // data, and the fixture for units without upgrades replaces one table.
    explicit UnitInfoPanelTest(std::map<std::string, std::string> overrides = {})
        : BattleHudTest(std::move(overrides)) {}

    // A battle with the HUD's unit panel open.
    battle::PlayfieldView& Start() {
        battle::PlayfieldView& view = BattleHudTest::Start();
        panel = Battle().GetUnitInfoPanel();
        // Opened by hand, because no unit has been selected that would open it.
        panel->GetGameObject().SetActive(true);
        return view;
    }

    // Summons through the match rules, so the unit stands on the side with its in-game data, which
    // Init needs.
    battle::UnitView& Put(int unit_id) {
        battle::UnitView* unit = Summons().Summon(UnitData(unit_id));
        EXPECT_NE(unit, nullptr);
        return *unit;
    }
    // The expected number of icons, read from the static data. A unit without an upgrade record
    // counts as 0, just as the panel shows it.
    size_t SkillsOf(int unit_id) const {
        const static_data::UnitUpgrade* upgrade = data->UnitUpgrades().GetByUnit(UnitData(unit_id));
        return upgrade != nullptr ? upgrade->Skills().size() : 0;
    }

    hud::UnitInfoPanel* panel = nullptr;
};

TEST_F(UnitInfoPanelTest, ASelectionShowsItsUnitAndItsSkillsWithTheFirstSelected) {
    Start();
    battle::UnitView& unit = Put(11);
    panel->Init(*unit.Data());
    driver.Frames(1);
    EXPECT_EQ(panel->UnitName()->Text(), UnitData(11).Name());
    EXPECT_TRUE(panel->SkillInfoContent()->ActiveSelf());
    ASSERT_EQ(panel->SkillItems().size(), SkillsOf(11));
    ASSERT_FALSE(panel->SkillItems().empty());
    const static_data::Skill* first = panel->SkillItems().front()->Skill();
    EXPECT_EQ(panel->SkillTitle()->Text(), first->Name());
    EXPECT_EQ(panel->SkillDesc()->Text(), first->Desc());
    EXPECT_TRUE(panel->SkillItems().front()->GetGameObject().Find("Select")->ActiveSelf());
    // How many skills the unit has depends on the data, so the switch to a second one is checked
    // only if there is one.
    if (panel->SkillItems().size() > 1) {
        ui_views::SkillIconView& second = *panel->SkillItems()[1];
        ASSERT_TRUE(driver.Click(second.GetGameObject()));
        EXPECT_EQ(panel->SkillTitle()->Text(), second.Skill()->Name());
        EXPECT_TRUE(second.GetGameObject().Find("Select")->ActiveSelf());
        EXPECT_FALSE(panel->SkillItems().front()->GetGameObject().Find("Select")->ActiveSelf()) << "one at a time";
    }
}

TEST_F(UnitInfoPanelTest, AReselectReplacesTheIconsAndTheBonusSubscriptions) {
    Start();
    battle::UnitView& first = Put(11);
    battle::UnitView& second = Put(21);
    panel->Init(*first.Data());
    // These are copies of the handles, not of the icons, and each turns false when its icon is
    // destroyed.
    const std::vector<engine::Handle<ui_views::SkillIconView>> old_icons = panel->SkillItems();
    panel->Init(*second.Data());
    driver.Frames(1);
    for (const auto& icon : old_icons) {
        EXPECT_FALSE(icon) << "no icon of the earlier unit remains";
    }
    EXPECT_EQ(panel->SkillItems().size(), SkillsOf(21));
    EXPECT_EQ(panel->UnitName()->Text(), UnitData(21).Name());
    driver.Frames(1);
    // Counted with the second unit selected and old icons gone. The loop ends on the same unit, so
    // the two counts can be compared.
    const size_t settled = engine::LiveSubscriptionCount();
    for (int i = 0; i < 5; ++i) {
        // Ten selections in all, so even a single subscription left behind each time would raise
        // the count by ten.
        panel->Init(*first.Data());
        panel->Init(*second.Data());
    }
    driver.Frames(1);
    EXPECT_EQ(engine::LiveSubscriptionCount(), settled) << "reselects leave no subscription of an earlier unit";
}

TEST_F(UnitInfoPanelTest, ABonusOfZeroHidesItsPlusText) {
    Start();
    battle::UnitView& unit = Put(11);
    panel->Init(*unit.Data());
    EXPECT_FALSE(panel->AttackAdd()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->AttackSpeedAdd()->GetGameObject().ActiveSelf());
    // The doubled attack gives the unit a bonus above zero; the signal on the next line announces
    // the change.
    Store().AttackMultiplayer.SetValue(2.0f);
    Store().Updated.OnNext(engine::Unit{});
    // Makes sure that there is a bonus to show, or the checks below would prove nothing.
    ASSERT_GT(unit.Data()->AttackAdd().Value(), 0.0f);
    EXPECT_TRUE(panel->AttackAdd()->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->AttackAdd()->Text(),
              "+" + foundation::TextFormatting::ToKiloFormat(unit.Data()->AttackAdd().Value()));
    // An attack bonus must not bring up the text for attack speed, which is still zero.
    EXPECT_FALSE(panel->AttackSpeedAdd()->GetGameObject().ActiveSelf());
}

// Needs no battle: the badges are built on a bare engine and given a skill with only its type set.
TEST(SkillEmblemsTest, TheBadgesFollowTheSkillType) {
    // One flag serves both the ult and the MP badge, as they are shown and hidden together.
    struct Case {
        static_data::SkillType type;
        bool skill;
        bool ult_and_mp;
    };
    engine::Engine engine;
    engine.Log().SetEcho(false);
    hud::SkillEmblems& emblems = hud::SkillEmblems::Build(engine.CreateObject("Emblems"));
    for (const Case& c :
         {Case{static_data::SkillType::Attack, true, false}, Case{static_data::SkillType::Initialize, true, false},
          Case{static_data::SkillType::Chance, true, false}, Case{static_data::SkillType::Active, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        static_data::Skill skill;
        skill.Type = c.type;
        // The same badges are used for all four types, so each Init must also hide what the
        // previous type had shown.
        emblems.Init(skill);
        EXPECT_FALSE(emblems.Passive()->GetGameObject().ActiveSelf());
        EXPECT_EQ(emblems.Skill()->GetGameObject().ActiveSelf(), c.skill);
        EXPECT_EQ(emblems.Ult()->GetGameObject().ActiveSelf(), c.ult_and_mp);
        EXPECT_EQ(emblems.Mp()->GetGameObject().ActiveSelf(), c.ult_and_mp);
        // The label is checked for every type, even while its badge is hidden.
        EXPECT_EQ(emblems.Mp()->Text(), "@skill_type_mp");
    }
}

// Only unit 11 has an upgrade track.
class UnitWithoutUpgradesTest : public UnitInfoPanelTest {
protected:
    // Replaces the upgrade table with a single record that gives unit 11 one skill. Unit 11 then
    // has exactly one icon, and unit 21 has no record at all.
    UnitWithoutUpgradesTest()
        : UnitInfoPanelTest({{"unit_upgrades", R"({"1": {"id": 1, "#id": "upgrades_unit_11", "unit": 11,
            "upgrade": [{"type": 12, "level": 1, "skill": {"id": 111}}]}})"}}) {}
};

TEST_F(UnitWithoutUpgradesTest, AUnitWithoutAnUpgradeRecordShowsNoSkillBlock) {
    Start();
    battle::UnitView& with = Put(11);
    battle::UnitView& without = Put(21);
    // The unit with a skill comes first, so the second selection has a visible block and an icon
    // to clear away.
    panel->Init(*with.Data());
    EXPECT_TRUE(panel->SkillInfoContent()->ActiveSelf());
    EXPECT_EQ(panel->SkillItems().size(), 1u);
    panel->Init(*without.Data());
    EXPECT_FALSE(panel->SkillInfoContent()->ActiveSelf());
    EXPECT_TRUE(panel->SkillItems().empty());
    EXPECT_EQ(panel->UnitName()->Text(), UnitData(21).Name());
}

// The panel follows the battle's selection as a player makes it: a tap on an own unit opens it on that unit, a tap
// on another unit shows the other one, and a tap where no unit stands closes it.
class SelectionTapTest : public BattleHudTest {
protected:
    // Aims at the cell where the unit's group stands, not at the unit's own object, and drops the
    // depth. The unit must already belong to a group.
    static engine::Vector2 At(const battle::UnitView& unit) {
        const battle::UnitGroupBase* group = unit.Group();
        const engine::Vector3 p = group->Position()->GetTransform().Position();
        return {p.x, p.y};
    }
    // Press and release fall in separate frames, so the game sees the pointer go down and then up.
    void Tap(engine::Vector2 point) {
        engine.GetInput().PressPointer(point);
        driver.Frames(1);
        engine.GetInput().ReleasePointer();
        driver.Frames(1);
    }
};

TEST_F(SelectionTapTest, TappingUnitsOpensThePanelOnEachAndAnEmptyPlaceClosesIt) {
    Start();
    hud::UnitInfoPanel* panel = Battle().GetUnitInfoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "nothing is selected at the start";
    battle::UnitView* first = Summons().Summon(UnitData(11));
    battle::UnitView* second = Summons().Summon(UnitData(12));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The summoned units get a frame before their places are read and tapped.
    driver.Frames(1);

    Tap(At(*first));
    ASSERT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->UnitName()->Text(), UnitData(11).Name());
    // The panel is still open on the first unit, so this tap has to switch it over, not close it.
    Tap(At(*second));
    ASSERT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->UnitName()->Text(), UnitData(12).Name());

    battle::UnitPositionView* empty = nullptr;
    // Takes the first cell without a group. The place comes from the battle's own layout, so the
    // test does not depend on where the two units were put.
    for (battle::UnitPositionView* cell : Side().Positions()->All()) {
        if (cell->UnitGroup() == nullptr) {
            empty = cell;
            break;
        }
    }
    // A side without a free cell would leave no empty place to tap.
    ASSERT_NE(empty, nullptr);
    const engine::Vector3 p = empty->GetTransform().Position();
    Tap({p.x, p.y});
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

} // namespace
