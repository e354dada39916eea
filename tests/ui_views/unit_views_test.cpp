/*
 * Checks the unit views: the large card with its level, progress and upgrade badge, the small
 * selectable card, the skill icon and the recipe row. The fixtures build each view's parts by hand
 * on a canvas, pass them in through SetParts and then call Init with a unit. User state then
 * changes through ApplyUser and SetAmount, and taps go through the driver to the buttons. The
 * recipe tests reuse the small card as a template, so its registered name must match the one given
 * to the recipe view.
 */
#include "engine/ui/event_system.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/slider.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/skill.h"
#include "static_data/unit.h"
#include "ui/basic_button.h"
#include "ui/event_system_bridge.h"
#include "ui_views/skill_icon_view.h"
#include "ui_views/unit_card_view.h"
#include "ui_views/unit_recipe_view.h"
#include "views_fixture.h"

#include <map>

namespace {

using namespace views_test;
using ui_views::UnitCardMiniView;
using ui_views::UnitCardView;
using ui_views::UnitRecipeView;

// These ids appear again as plain numbers in the JSON of Tables and of the tests, so a change here
// has to be made there too.
constexpr int COMMON_UNIT = 11;
constexpr int MYTHIC_UNIT = 12;
constexpr int OTHER_UNIT = 13;
constexpr const char* MINI_CARD = "Cards/UnitMini";
constexpr const char* PLUS = "Cards/Plus";

// Notes the id of the unit asked for and refuses by returning null, which lets a test check the
// request and the failure log with one tap.
class RecordingUnitInfoOpener : public ui_views::IUnitInfoOpener {
public:
    ui::AbstractWindow* Of(player::UserUnit& unit) override {
        opened.push_back(unit.Data().Id);
        return nullptr;
    }
    std::vector<int> opened;
};

// Stands in for the units on one side of the field. An id without an entry counts as zero.
class FieldUnits : public ui_views::IFieldUnits {
public:
    std::size_t CountUnits(const static_data::Unit& unit) const override {
        auto it = counts.find(unit.Id);
        return it != counts.end() ? it->second : 0;
    }
    std::map<int, std::size_t> counts;
};

// The views on a canvas a tap can reach; the common unit needs ten cards for its second level, and the mythic unit
// is made of the common unit, the other unit and the common unit again.
class UnitViewsTest : public ViewsTest {
protected:
    UnitViewsTest() : ViewsTest(Tables()) {
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);
        canvas = &engine.CreateObject("Hud");
        Fill(canvas->AddComponent<engine::RectTransform>());
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        // The small card gets only a checker here and its other parts stay at their defaults, so
        // the recipe tests also need the view to work without name, backing or button.
        engine.RegisterTemplate(MINI_CARD, [](engine::GameObject& object) {
            object.AddComponent<engine::RectTransform>();
            auto& checker = object.GetEngine().CreateObject("Checker", &object);
            checker.AddComponent<engine::RectTransform>();
            auto& card = object.AddComponent<UnitCardMiniView>();
            card.SetParts({.checker = &checker});
        });
        engine.RegisterTemplate(PLUS, [](engine::GameObject& object) { object.AddComponent<engine::RectTransform>(); });
        // Points at a member of the fixture, so the hook is valid only while the fixture exists.
        ui_views::Hooks().unit_info = &opener;
        driver.Frames(1);
    }

    static std::map<std::string, std::string> Tables() {
        auto tables = ViewsTest::Tables();
        std::string& costs = tables["unit_level_cost"];
        // 22 is the exact length of the searched text, so the replacement swaps the whole cost
        // entry. Only the first match changes, and a missing match would make replace throw
        // because find returns npos.
        costs.replace(costs.find(R"({"id": 1011, "cnt": 2})"), 22, R"({"id": 1011, "cnt": 10})");
        std::string& units = tables["units"];
        // Replaces the 10 characters of the first match with the same type followed by the recipe.
        // The tests rely on that first unit of type 5 being the mythic one. Unit 11 is listed on
        // both sides of 13, so the recipe covers a repeated unit that is not adjacent to its twin.
        units.replace(units.find(R"("type": 5,)"), 10, R"("type": 5, "need_units": [11, 13, 11],)");
        return tables;
    }

    // Anchors in opposite corners with no extra size make the rectangle cover its parent.
    static void Fill(engine::RectTransform& rect) {
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
    }
    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 size) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        return object;
    }
    // The lookup result is dereferenced unchecked, so the id has to exist in the tables; the same
    // holds for StaticUnit.
    player::UserUnit& UserUnit(int id) { return *user->Units()->Get(id); }
    const static_data::Unit& StaticUnit(int id) { return *data->Units().Get(id); }

    struct Card {
        UnitCardView* view = nullptr;
        engine::RichText* level = nullptr;
        engine::RichText* progress_text = nullptr;
        engine::Slider* progress = nullptr;
        engine::Image* bar = nullptr;
        engine::GameObject* badge = nullptr;
        engine::GameObject* mythic_icon = nullptr;
        ui::BasicButton* select = nullptr;
    };
    // Builds a complete card under the canvas. The parts exist before SetParts, but no unit is
    // set, so the caller still has to call Init before checking any values.
    Card NewCard() {
        Card card;
        engine::GameObject& root = Box("UnitCard", *canvas, {300, 400});
        card.level = &NewText(&root, "Level");
        card.progress_text = &NewText(&root, "Progress");
        card.progress = &Box("Gauge", root, {200, 20}).AddComponent<engine::Slider>();
        card.bar = &Box("Bar", root, {200, 20}).AddComponent<engine::Image>();
        card.badge = &Box("Badge", root, {20, 20});
        card.mythic_icon = &Box("Mythic", root, {20, 20});
        engine::GameObject& select = Box("Select", root, {300, 400});
        select.AddComponent<engine::Image>();
        card.select = &select.AddComponent<ui::BasicButton>();
        card.view = &root.AddComponent<UnitCardView>();
        // The two colours differ in red, green and blue, so a test can tell which one the bar
        // took. They are set before Init, which chooses between them.
        card.view->CommonBarColor = {10, 20, 30, 255};
        card.view->MythicBarColor = {200, 0, 100, 255};
        card.view->SetParts({.name = &NewText(&root, "Name"),
                             .level = card.level,
                             .progress_text = card.progress_text,
                             .icon = &Box("Icon", root, {100, 100}).AddComponent<engine::Image>(),
                             .card_back = &Box("Back", root, {100, 100}).AddComponent<engine::Image>(),
                             .progress_bar = card.bar,
                             .progress = card.progress,
                             .select_button = card.select,
                             .mythic_item_icon = card.mythic_icon,
                             .upgrade_notif = card.badge});
        // The name, icon and backing are created inside the SetParts call and so come after the
        // select area among the children. Moving it to the end afterwards puts it above them,
        // where a tap can reach it.
        select.SetAsLastSibling();
        driver.Frames(1);
        return card;
    }

    RecordingUnitInfoOpener opener;
    engine::GameObject* canvas = nullptr;
};

TEST_F(UnitViewsTest, CardShowsCardsTowardsTheNextLevelAndTheBadgeOnlyWhenOwnedAndEnough) {
    struct Case {
        const char* name;
        bool owned;
        int64_t cards;
        const char* progress;
        bool badge;
    };
    // The unowned case has to come first: the cases share one user, and a unit once owned stays
    // owned. The first and last cases hold the same 10 cards, so ownership alone decides their
    // badge.
    const Case cases[] = {
        {"10 of 10, not owned", false, 10, "10/10", false},
        {"7 of 10, owned", true, 7, "7/10", false},
        {"10 of 10, owned", true, 10, "10/10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.owned) {
            ApplyUser(R"({"units": {"11": 1}})");
        }
        // Plenty of money, so that a hidden badge can be put down to the cards or to ownership.
        SetAmount(MONEY1, 100000);
        // The card starts from zero and the real amount is set only after Init. The expected text
        // therefore proves that the card follows the amount, not just that Init read it.
        SetAmount(CARD_UNIT_11, 0);
        // Cards of earlier cases are not destroyed, so they stay on the canvas beside the new one.
        Card card = NewCard();
        card.view->Init(&UserUnit(COMMON_UNIT));
        ASSERT_EQ(UserUnit(COMMON_UNIT).IsOwned().Value(), c.owned) << "ownership is never taken back";
        SetAmount(CARD_UNIT_11, c.cards);
        EXPECT_EQ(card.progress_text->Text(), c.progress);
        EXPECT_EQ(card.progress->MaxValue(), 10.0f);
        EXPECT_EQ(card.progress->Value(), static_cast<float>(c.cards));
        EXPECT_EQ(card.badge->ActiveSelf(), c.badge);
        EXPECT_EQ(card.level->Text(), "lvl 1");
        EXPECT_FALSE(card.mythic_icon->ActiveSelf());
        EXPECT_EQ(card.bar->Color(), (engine::Color32{10, 20, 30, 255}.ToColor()));
    }
}

TEST_F(UnitViewsTest, CardFollowsLevelAndCardsUntilDestroyed) {
    ApplyUser(R"({"units": {"11": 1}})");
    SetAmount(MONEY1, 100000);
    Card card = NewCard();
    card.view->Init(&UserUnit(COMMON_UNIT));
    SetAmount(CARD_UNIT_11, 10);
    EXPECT_TRUE(card.badge->ActiveSelf());
    // Raising the level this way spends no cards. The 10 held are now measured against the 4 the
    // next level costs, hence "10/4".
    ApplyUser(R"({"units": {"11": 2}})");
    EXPECT_EQ(card.level->Text(), "lvl 2");
    EXPECT_EQ(card.progress_text->Text(), "10/4") << "the next level's card cost";

    engine.Destroy(card.view->GetGameObject());
    driver.Frames(1);
    SetAmount(CARD_UNIT_11, 1);
    ApplyUser(R"({"units": {"11": 3}})");
    EXPECT_EQ(CountLogs("[UnitCardView]"), 0) << "no redraw reaches the destroyed card";
}

TEST_F(UnitViewsTest, MythicCardUsesTheMythicBarAndIcon) {
    Card card = NewCard();
    // This form of Init starts from static data, and the card must end up with the user's own unit
    // object, compared by address below.
    card.view->Init(&StaticUnit(MYTHIC_UNIT), nullptr);
    ASSERT_EQ(card.view->Unit(), &UserUnit(MYTHIC_UNIT));
    EXPECT_TRUE(card.mythic_icon->ActiveSelf());
    EXPECT_EQ(card.bar->Color(), (engine::Color32{200, 0, 100, 255}.ToColor()));
    // Nothing held and nothing needed must not count as enough: the badge stays hidden at zero of
    // zero.
    EXPECT_EQ(card.progress_text->Text(), "0/0");
    EXPECT_FALSE(card.badge->ActiveSelf());
}

TEST_F(UnitViewsTest, TappingTheCardOpensTheUnitsInformationWindow) {
    Card card = NewCard();
    card.view->Init(&UserUnit(OTHER_UNIT));
    ASSERT_TRUE(driver.Click(card.select->GetGameObject()));
    EXPECT_EQ(opener.opened, std::vector<int>{OTHER_UNIT});
    EXPECT_EQ(CountLogs("[UnitCardView] Failed to open the unit information window"), 1) << "the opener refused";

    // Without an opener the tap must still be harmless: it logs a second failure and the record
    // keeps its single entry.
    ui_views::Hooks().unit_info = nullptr;
    ASSERT_TRUE(driver.Click(card.select->GetGameObject()));
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(CountLogs("[UnitCardView] Failed to open the unit information window"), 2);
}

TEST_F(UnitViewsTest, SmallCardCallsItsSelectActionWithItselfAndShowsItsCheck) {
    engine::GameObject& root = Box("Mini", *canvas, {200, 200});
    engine::GameObject& checker = Box("Checker", root, {20, 20});
    engine::GameObject& tap = Box("Tap", root, {200, 200});
    tap.AddComponent<engine::Image>();
    auto& button = tap.AddComponent<ui::BasicButton>();
    auto& name = NewText(&root, "Name");
    // A sprite without a texture will do, since the test compares only which sprite the backing
    // holds.
    auto common_back = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 8, 8});
    auto& back = Box("Back", root, {200, 200}).AddComponent<engine::Image>();
    auto& mini = root.AddComponent<UnitCardMiniView>();
    mini.SetParts({.card_back = &back, .checker = &checker, .name = &name, .button = &button});
    // Backings are looked up by the name of the unit's type. Leaving out the mythic type makes the
    // later Init meet a type without a backing.
    mini.SetCardBacks({{"Common", common_back}});
    // The backing was created after the tap area and has the same size, so it would lie on top and
    // could take the tap.
    tap.SetAsLastSibling();
    driver.Frames(1);

    std::vector<UnitCardMiniView*> selected;
    // The action keeps a reference to the local list, so it must not be called after the test
    // ends. The Init below replaces it with an empty one.
    mini.Init(&StaticUnit(COMMON_UNIT), [&](UnitCardMiniView& card) { selected.push_back(&card); });
    EXPECT_EQ(name.Text(), "unit_11");
    EXPECT_EQ(back.Sprite(), common_back);
    EXPECT_FALSE(checker.ActiveSelf());
    mini.SetChecked(true);
    EXPECT_TRUE(checker.ActiveSelf());
    ASSERT_TRUE(driver.Click(tap));
    EXPECT_EQ(selected, std::vector<UnitCardMiniView*>{&mini});

    // An empty action is allowed: the tap still lands but calls nothing, so the list stays at one.
    // The card was checked before this call, which makes the unchecked state afterwards a real
    // reset.
    mini.Init(&StaticUnit(MYTHIC_UNIT), UnitCardMiniView::OnSelect{});
    EXPECT_FALSE(mini.Checked()) << "a new unit starts unchecked";
    EXPECT_EQ(back.Sprite(), nullptr) << "no backing for that type";
    ASSERT_TRUE(driver.Click(tap));
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(UnitViewsTest, SkillIconShowsItsBackingAndALockUntilTheUnitsLevelUnlocksIt) {
    engine::GameObject& root = Box("Skill", *canvas, {100, 100});
    engine::GameObject& common = Box("Common", root, {100, 100});
    engine::GameObject& ult = Box("Ult", root, {100, 100});
    engine::GameObject& lock = Box("Lock", root, {20, 20});
    engine::GameObject& frame = Box("Select", root, {100, 100});
    auto& icon = Box("Icon", root, {100, 100}).AddComponent<engine::Image>();
    auto& view = root.AddComponent<ui_views::SkillIconView>();
    // The parts go by position and four of the five are objects of the same type, so a swapped
    // pair would compile and only show up in the checks.
    view.SetParts({&common, &ult, &icon, &lock, &frame});
    driver.Frames(1);

    // The other unit unlocks its attack skill at level 2; the common unit's ultimate comes at level 4.
    view.Init(UserUnit(OTHER_UNIT), *data->Skills().Get(131));
    EXPECT_TRUE(common.ActiveSelf());
    EXPECT_FALSE(ult.ActiveSelf());
    EXPECT_TRUE(lock.ActiveSelf());
    ApplyUser(R"({"units": {"13": 2}})");
    // Init is called again with the same skill after the level rises to 2, and the lock is then
    // judged by the new level.
    view.Init(UserUnit(OTHER_UNIT), *data->Skills().Get(131));
    EXPECT_FALSE(lock.ActiveSelf());

    // The same view moves from an attack skill to an ultimate, so the backing shown before has to
    // be hidden as well as the other one shown.
    view.Init(UserUnit(COMMON_UNIT), *data->Skills().Get(112));
    EXPECT_FALSE(common.ActiveSelf());
    EXPECT_TRUE(ult.ActiveSelf());
    EXPECT_TRUE(lock.ActiveSelf());
    view.Select();
    EXPECT_TRUE(frame.ActiveSelf());
    view.UnSelect();
    EXPECT_FALSE(frame.ActiveSelf());
}

// Places a recipe view on the canvas with a row that already holds two template objects. They are
// children of the same row the view fills, so counting children alone would not tell how many it
// made.
class RecipeTest : public UnitViewsTest {
protected:
    RecipeTest() {
        row = &Box("Row", *canvas, {900, 200});
        card_template = &Box("CardTemplate", *row, {100, 100});
        plus_template = &Box("PlusTemplate", *row, {20, 20});
        desc = &NewText(canvas, "Desc");
        title = &NewText(canvas, "Title");
        view = &canvas->AddComponent<UnitRecipeView>();
        // Given by position: first the row, then the template names used for making cards and
        // signs, then the two placeholder objects and the texts.
        view->SetParts({row, MINI_CARD, PLUS, card_template, plus_template, desc, title});
    }
    // The names of the row's children made by the view, in order.
    std::vector<std::string> Made() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            engine::GameObject* child = row->Child(i);
            if (child != card_template && child != plus_template && child->IsAlive()) {
                names.push_back(child->GetComponent<UnitCardMiniView>() != nullptr
                                    ? "card " + std::to_string(child->GetComponent<UnitCardMiniView>()->Unit()->Id)
                                    : "+");
            }
        }
        return names;
    }
    // One flag for each card in the order the view keeps them; for the mythic recipe that is 11,
    // 13, 11.
    std::vector<bool> Checks() const {
        std::vector<bool> checks;
        for (UnitCardMiniView* card : view->UnitItems()) {
            checks.push_back(card->Checked());
        }
        return checks;
    }

    engine::GameObject* row = nullptr;
    engine::GameObject* card_template = nullptr;
    engine::GameObject* plus_template = nullptr;
    engine::RichText* desc = nullptr;
    engine::RichText* title = nullptr;
    UnitRecipeView* view = nullptr;
};

TEST_F(RecipeTest, RecipeOfThreeShowsThreeCardsWithTwoSignsBetween) {
    view->Init(&StaticUnit(MYTHIC_UNIT));
    EXPECT_EQ(title->Text(), "recipe");
    // Signs stand only between cards, so three cards need two and the row gets five objects.
    EXPECT_EQ(Made(), (std::vector<std::string>{"card 11", "+", "card 13", "+", "card 11"}));
    EXPECT_FALSE(card_template->ActiveSelf());
    EXPECT_FALSE(plus_template->ActiveSelf());
    EXPECT_FALSE(desc->GetGameObject().ActiveSelf());
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false}));

    // The second Init runs on a filled row; if the old objects stayed, ten names would come back.
    view->Init(&StaticUnit(MYTHIC_UNIT));
    driver.Frames(1);
    EXPECT_EQ(Made().size(), 5u) << "a rebuild replaces the earlier cards";
}

TEST_F(RecipeTest, AUnitNeededTwiceIsCheckedTwiceOnlyForTwoOnTheField) {
    view->Init(&StaticUnit(MYTHIC_UNIT));
    struct Case {
        const char* name;
        std::size_t common;
        std::size_t other;
        std::vector<bool> checks;
    };
    // Each unit on the field can check one card. With one common unit the first card 11 takes it
    // and the last stays unchecked; with three, both cards 11 are checked, the third unit is left
    // over, and card 13 stays unchecked because no other unit is there.
    const Case cases[] = {
        {"nothing on the field", 0, 0, {false, false, false}},
        {"one common unit", 1, 0, {true, false, false}},
        {"two common units", 2, 1, {true, true, true}},
        {"three common units, no other", 3, 0, {true, false, true}},
        {"back to one", 1, 1, {true, true, false}},
    };
    // The same cards go through all the cases, so checks must also be taken away. From the fourth
    // case to the fifth, the last card loses its check while card 13 gains one.
    FieldUnits side;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side.counts = {{COMMON_UNIT, c.common}, {OTHER_UNIT, c.other}};
        view->UpdateCheckersByPlayer(side);
        EXPECT_EQ(Checks(), c.checks);
    }
}

TEST_F(RecipeTest, CommonUnitShowsOnlyTheDescription) {
    // The recipe is built first so that the common unit has cards and signs to clear, not just an
    // empty row.
    view->Init(&StaticUnit(MYTHIC_UNIT));
    view->Init(&StaticUnit(COMMON_UNIT));
    driver.Frames(1);
    EXPECT_TRUE(Made().empty());
    EXPECT_TRUE(view->UnitItems().empty());
    EXPECT_FALSE(card_template->ActiveSelf());
    EXPECT_FALSE(plus_template->ActiveSelf());
    EXPECT_TRUE(desc->GetGameObject().ActiveSelf());
    EXPECT_EQ(desc->Text(), "common_unit_recipe_desc");
}

} // namespace
