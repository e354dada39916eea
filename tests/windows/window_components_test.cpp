/*
 * Tests small window parts on their own, without opening a window: a diagram that shows markers
 * for recommended cells, a list that makes unit cards from a prefab, and a point that reports
 * arrivals. Each test builds its objects under the fixture's "Hud" canvas, adds the component,
 * feeds it hand-made units and checks the resulting objects, callbacks or log lines. The card list
 * depends on a mini card template that the fixture registers with the engine before each test body
 * runs.
 */
#include "engine/disposable.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "static_data/unit.h"
#include "ui/basic_button.h"
#include "ui_views/unit_card_view.h"
#include "windows/path_point.h"
#include "windows/unit_best_positions_view.h"
#include "windows/units_list_view.h"
#include "windows_fixture.h"

#include <string>
#include <vector>

namespace {

using windows_test::WindowsTest;

// The template is registered under this path, and the list gets the same path as its card prefab;
// the two must agree for cards to be made.
constexpr const char* MINI_CARD = "Test/UnitMini";

// Fills just the id, the ModelId built from it (11 gives "unit_11") and the recommended cells. The
// unit is returned by value, so a test whose component keeps a pointer to it has to store it
// first.
static_data::Unit MakeUnit(int id, std::vector<std::int32_t> positions = {}) {
    static_data::Unit unit;
    unit.Id = id;
    unit.ModelId = "unit_" + std::to_string(id);
    unit.RecommendedPositions = std::move(positions);
    return unit;
}

class WindowComponentsTest : public WindowsTest {
protected:
    WindowComponentsTest() {
        canvas = engine.Find("Hud");
        engine.RegisterTemplate(MINI_CARD, [](engine::GameObject& object) {
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({200, 200});
            object.AddComponent<engine::Image>();
            object.AddComponent<engine::Button>();
            auto& button = object.AddComponent<ui::BasicButton>();
            auto& name = object.GetEngine().CreateObject("Name", &object);
            name.AddComponent<engine::RectTransform>().SetSizeDelta({200, 60});
            auto& text = name.AddComponent<engine::RichText>();
            // The label lies over the middle of the card, so it is kept out of raycasts and a tap
            // there hits the card's own image.
            text.SetRaycastTarget(false);
            object.AddComponent<ui_views::UnitCardMiniView>().SetParts({.icon = object.GetComponent<engine::Image>(),
                                                                          .name = &text,
                                                                          .button = &button});
        });
    }

    // Makes a 200 x 200 object under the parent. The engine owns it; the reference is only
    // borrowed.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 position = {}) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200, 200});
        rect.SetAnchoredPosition(position);
        return object;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(WindowComponentsTest, BestPositionsShowOnlyTheMarkersOfRecommendedCells) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> positions;
        std::vector<bool> shown; // markers "0", "1", "2", "10"
    };
    const Case cases[] = {
        {"none recommended", {}, {false, false, false, false}},
        {"some", {0, 2}, {true, false, true, false}},
        {"two digits, not its prefix", {10}, {false, false, false, true}},
        {"a cell without a marker", {7}, {false, false, false, false}},
    };
    engine::GameObject& diagram = Child(*canvas, "Positions");
    auto& view = diagram.AddComponent<windows::UnitBestPositionsView>();
    std::vector<engine::GameObject*> markers;
    for (const char* name : {"0", "1", "2", "10"}) {
        markers.push_back(&Child(diagram, name));
    }
    // One view serves all the cases in turn, so Init must also undo the case before it: marker "0"
    // is hidden by the first case, shown by the second and hidden again by the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const static_data::Unit unit = MakeUnit(11, c.positions);
        view.Init(unit);
        for (std::size_t i = 0; i < markers.size(); ++i) {
            EXPECT_EQ(markers[i]->ActiveSelf(), c.shown[i]) << markers[i]->Name();
        }
    }
}

TEST_F(WindowComponentsTest, BestPositionsHideAMarkerNotNamedByACellNumberAndSaySo) {
    engine::GameObject& diagram = Child(*canvas, "Positions");
    auto& view = diagram.AddComponent<windows::UnitBestPositionsView>();
    engine::GameObject& odd = Child(diagram, "2b");
    engine::GameObject& cell = Child(diagram, "2");
    // Cell 2 is recommended, so a parser that stopped at the first non-digit would read "2b" as 2
    // and show both markers. The whole name has to be a number.
    view.Init(MakeUnit(11, {2}));
    EXPECT_FALSE(odd.ActiveSelf());
    EXPECT_TRUE(cell.ActiveSelf());
    EXPECT_TRUE(Logged("[UnitBestPositionsView] marker \"2b\" is not named by a cell number"));
}

TEST_F(WindowComponentsTest, UnitsListMakesOneCardPerUnitInOrderAndATapSelectsIt) {
    engine::GameObject& row = Child(*canvas, "Row");
    engine::GameObject& card_template = *engine.Instantiate(MINI_CARD, &row);
    auto& list = row.AddComponent<windows::UnitsListView>();
    list.SetParts({.unit_card_template = &card_template, .card_prefab = MINI_CARD});
    // The ids are deliberately not ascending, so list order can be told from sorted order. The
    // array outlives the cards' use of it, since the cards point at these very units.
    const static_data::Unit units[] = {MakeUnit(13), MakeUnit(11), MakeUnit(12)};
    std::vector<int> selected;
    list.Init({&units[0], &units[1], &units[2]},
              [&](ui_views::UnitCardMiniView& card) { selected.push_back(card.Unit()->Id); });
    // The layout places the cards side by side.
    for (std::size_t i = 0; i < list.Cards().size(); ++i) {
        // Centres the three cards at x = -300, 0 and 300. At 200 wide they stand 100 apart, so a
        // tap on the middle one cannot hit a neighbour.
        list.Cards()[i]->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {-300.0f + 300.0f * static_cast<float>(i), 0.0f});
    }
    driver.Frames(1);

    EXPECT_FALSE(card_template.ActiveSelf());
    ASSERT_EQ(list.Cards().size(), 3u);
    EXPECT_EQ(list.Cards()[0]->Unit(), &units[0]);
    EXPECT_EQ(list.Cards()[2]->Unit(), &units[2]);
    EXPECT_EQ(list.Cards()[1]->GetGameObject().Parent(), &row);
    // The fixture's text hook puts the key in brackets, so this finds the label made from the
    // ModelId "unit_11".
    EXPECT_NE(driver.FindText("[unit_11]"), nullptr) << driver.ScreenDump();

    ASSERT_TRUE(driver.Click(list.Cards()[1]->GetGameObject()));
    // Exactly one entry: the tap selects once, and only the middle card reports.
    EXPECT_EQ(selected, std::vector<int>{11});

    // A second fill adds to the first.
    list.Init({&units[1]}, {});
    // Three cards from the first fill plus one from the second; the hidden template is not
    // counted.
    EXPECT_EQ(list.Cards().size(), 4u);
    EXPECT_FALSE(card_template.ActiveSelf());
}

TEST_F(WindowComponentsTest, UnitsListWithoutATemplateShowsNothingAndSaysSo) {
    engine::GameObject& row = Child(*canvas, "Row");
    auto& list = row.AddComponent<windows::UnitsListView>();
    const static_data::Unit unit = MakeUnit(11);
    // SetParts was not called, so the list has no template to work from. Init must log that and
    // return without making a card.
    list.Init({&unit}, {});
    EXPECT_TRUE(list.Cards().empty());
    EXPECT_TRUE(Logged("[UnitsListView] no card template"));
}

TEST_F(WindowComponentsTest, PathPointTellsEverySubscriberWhichFigureArrived) {
    engine::GameObject& point_object = Child(*canvas, "Point");
    auto& point = point_object.AddComponent<windows::PathPoint>();
    engine::GameObject& figure_object = Child(*canvas, "Figure");
    auto& figure = figure_object.AddComponent<engine::Image>();
    std::vector<engine::Component*> first;
    std::vector<engine::Component*> second;
    // Holds both subscriptions for the length of the test, so that they are still in place when
    // the point notifies.
    engine::CompositeDisposable subscriptions;
    subscriptions.Add(point.OnUnitArrived().Subscribe([&](engine::Component* unit) { first.push_back(unit); }));
    subscriptions.Add(point.OnUnitArrived().Subscribe([&](engine::Component* unit) { second.push_back(unit); }));
    point.NotifyUnitArrived(figure);
    // Each subscriber gets one call carrying the very component that was passed in, so the first
    // subscriber does not use up the event for the second.
    EXPECT_EQ(first, std::vector<engine::Component*>{&figure});
    EXPECT_EQ(second, std::vector<engine::Component*>{&figure});
}

} // namespace
