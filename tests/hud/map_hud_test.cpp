// The home page's wave road on a design with road rewards on waves 5, 10 and 15: the stations' states, a claim
// against scripted answers, and the backdrop's length.
#include "engine/widgets/rect_transform.h"
#include "hud/lobby/map_hud_view.h"
#include "player/user_road_rewards.h"
#include "shop_fixture.h"
#include "static_data/wave.h"

#include <gmock/gmock.h>

namespace {

using hud::MapHudItemView;
using hud::MapHudView;
using lobby_test::ShopTest;

// Monster 1 in the tables below has the prefab name slime. The fixture registers a bare template
// under this path, which gives each station a monster object to hold.
constexpr const char* MONSTER_TEMPLATE = "Monsters/slime";

// Wave 5 pays the first currency, 10 a card of unit 11, 15 the scroll.
std::map<std::string, std::string> RoadTables(bool with_road = true) {
    // The shop's tables stay as they are apart from two entries, so the settings that the rest of
    // the lobby reads are still there.
    auto tables = ShopTest::ShopTables();
    tables["monsters"] = R"({"1": {"id": 1, "#id": "slime", "hp": 10, "ms": 1, "prefab": "slime"}})";
    // Only a wave with a road_reward becomes a station: wave 1 has none, which leaves three
    // stations here and an empty road when with_road is false.
    tables["waves"] = with_road ? R"({"1": {"id": 1, "mnstr": 1, "cnt": 1},
        "5": {"id": 5, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1, "cnt": 50}},
        "10": {"id": 10, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1011, "cnt": 3}},
        "15": {"id": 15, "mnstr": 1, "cnt": 1, "road_reward": {"id": 4, "cnt": 2}}})"
                                : R"({"1": {"id": 1, "mnstr": 1, "cnt": 1}})";
    return tables;
}

// Fixture for the road as the lobby's home page shows it. A test sets the player's position with
// SetRoad, opens the lobby once, and then reads the same view again after each change, so what is
// tested is the view's reaction to user updates and not a fresh build.
class MapHudTest : public ShopTest {
protected:
    // The tables have to reach the base constructor, while the monster template needs the engine
    // that the base provides. Both are done before a test body calls Build().
    explicit MapHudTest(bool with_road = true) : ShopTest(RoadTables(with_road)) {
        engine.RegisterTemplate(MONSTER_TEMPLATE,
                                [](engine::GameObject& root) { root.AddComponent<engine::RectTransform>(); });
    }

    // The lobby at that road position, with the first frame's jump of the marker done.
    MapHudView& Open(int max_wave, int rewarded_level) {
        // The position is applied before the lobby is built, so the marker's first placement
        // already uses it. Set afterwards, it would be a change to an open road.
        SetRoad(max_wave, rewarded_level);
        Build();
        driver.Frames(2);
        MapHudView* map = Home().MapHud();
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // Doubled braces are fmt's escape for single ones: SetRoad(12, 5) applies {"info":
    // {"max_wave": 12, "wave_road_level": 5}}. The second value is the id of the last wave whose
    // reward was collected, 0 for none.
    void SetRoad(int max_wave, int rewarded_level) {
        ApplyUser(fmt::format(R"({{"info": {{"max_wave": {}, "wave_road_level": {}}}}})", max_wave, rewarded_level));
    }
    // Gives nullptr for a wave without a station. The tests that dereference the result directly
    // ask for 5, 10 or 15 on the road that has them.
    static MapHudItemView* Station(MapHudView& map, int wave_id) {
        for (MapHudItemView* item : map.Items()) {
            if (item->RoadReward()->Wave().Id == wave_id) {
                return item;
            }
        }
        return nullptr;
    }
    // Where the marker stands on the station, in the marker's parent's space.
    static engine::Vector3 MarkerGoal(MapHudView& map, MapHudItemView& station) {
        // The station's world position is converted into the space of the marker's parent, so the
        // result can be compared with the marker's LocalPosition whatever the station's own parent
        // is. It moves with the scroll content, so take it at the moment of comparing.
        return map.Player()->Parent()->GetTransform().InverseTransformPoint(
            station.GetGameObject().GetTransform().Position());
    }
    // Sum of the differences per axis, not the straight line: (3, 4, 0) is 7 away from the origin.
    // It is never smaller than the straight distance, so a result below 0.01 bounds every axis.
    static float Distance(engine::Vector3 a, engine::Vector3 b) {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
    }
    // Lists the active parts in a fixed order, which lets one string comparison check all four,
    // the absent ones included. An uncollected station out of reach reads "lock reward monster",
    // and a station with nothing active gives an empty string. ActiveSelf ignores the parents, so
    // the text does not depend on the page being visible.
    static std::string State(MapHudItemView& station) {
        std::string state;
        state += station.Lock()->ActiveSelf() ? "lock " : "";
        state += station.ClaimButton()->GetGameObject().ActiveSelf() ? "claim " : "";
        state += station.RewardHint()->GetGameObject().ActiveSelf() ? "reward " : "";
        state += station.MonsterContainer()->ActiveSelf() ? "monster" : "";
        return state;
    }
};

// One view is taken through all the positions in turn. The rows therefore depend on their order:
// what an earlier row left on a station is still there in the next one.
TEST_F(MapHudTest, StationsFollowTheFurthestWaveAndTheCollectedRoadHighestWaveFirst) {
    MapHudView& map = Open(1, 0);
    std::vector<int> order;
    for (MapHudItemView* item : map.Items()) {
        order.push_back(item->RoadReward()->Wave().Id);
        // The station of wave 5 shows "4", that of wave 10 shows "9".
        EXPECT_EQ(item->WaveNumber()->Text(), std::to_string(item->RoadReward()->Wave().Id - 1))
            << "the wave's number, one below its id";
        EXPECT_EQ(item->MonsterContainer()->ChildCount(), 1u);
        EXPECT_FLOAT_EQ(item->MonsterContainer()->Child(0)->GetTransform().LocalScale().x,
                        MapHudItemView::MONSTER_SCALE);
    }
    EXPECT_EQ(order, (std::vector<int>{15, 10, 5}));

    // A station is claimable when the furthest wave is above its id and the station before it has
    // been collected. With 5 reached, wave 5 is still locked and 6 opens it. At (12, 0) wave 10 is
    // passed but stays locked because 5 is uncollected; at (12, 5) it opens. At (10, 5) it is
    // locked again, since 10 is not above 10.
    const struct {
        int max_wave;
        int rewarded;
        const char* wave5;
        const char* wave10;
        const char* wave15;
    } cases[] = {
        {1, 0, "lock reward monster", "lock reward monster", "lock reward monster"},
        {5, 0, "lock reward monster", "lock reward monster", "lock reward monster"},
        {6, 0, "claim reward monster", "lock reward monster", "lock reward monster"},
        {12, 0, "claim reward monster", "lock reward monster", "lock reward monster"},
        // A change of the road leaves the monster: only a claim's full update removes it.
        {10, 5, "monster", "lock reward monster", "lock reward monster"},
        {12, 5, "monster", "claim reward monster", "lock reward monster"},
        {99, 15, "monster", "monster", "monster"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("max wave {} collected {}", c.max_wave, c.rewarded));
        // No rebuild and no frame follows, so the stations must have taken their new state by the
        // time the update returns.
        SetRoad(c.max_wave, c.rewarded);
        EXPECT_EQ(State(*Station(map, 5)), c.wave5);
        EXPECT_EQ(State(*Station(map, 10)), c.wave10);
        EXPECT_EQ(State(*Station(map, 15)), c.wave15);
    }
    // The last row left everything collected, so there is no reward to offer. Going back to (12,
    // 5) makes station 10 the available one.
    EXPECT_EQ(map.GetAvailableRewardItem(), nullptr);
    SetRoad(12, 5);
    EXPECT_EQ(map.GetAvailableRewardItem(), Station(map, 10));
}

// Follows one claim from the click through the answer to the end of the marker's move, checking at
// each stage what has happened and what has not yet.
TEST_F(MapHudTest, AClaimDropsTheRewardThenMovesTheMarkerInASecondThenRaisesOnReward) {
    // With 12 reached, waves 5 and 10 are both passed. Collecting 5 is then enough to open 10, and
    // the marker has a next station to move to.
    MapHudView& map = Open(12, 0);
    MapHudItemView& first = *Station(map, 5);
    MapHudItemView& second = *Station(map, 10);
    EXPECT_LT(Distance(map.Player()->GetTransform().LocalPosition(), MarkerGoal(map, first)), 0.01f)
        << "the first frame puts the marker on the player's station";
    int rewards = 0;
    int failures = 0;
    // Both outcomes are counted, so the test can show that OnReward came exactly once and that the
    // failure did not come as well.
    auto on_reward = map.OnReward().Subscribe([&](const engine::Unit&) { ++rewards; });
    auto on_failed = map.OnRewardFailed().Subscribe([&](const engine::Unit&) { ++failures; });

    ASSERT_TRUE(driver.Click(first.ClaimButton()->GetGameObject())) << driver.ScreenDump();
    // The click itself hides the button, before any answer exists. This keeps a second press from
    // sending the same claim again.
    EXPECT_FALSE(first.ClaimButton()->GetGameObject().ActiveSelf()) << "hidden while the claim is answered";
    ASSERT_EQ(CountSent("wave_road_reward"), 1);
    // The answer carries both halves of a claim: the user's new road level, which updates the
    // stations, and the drop of 50, which matches the reward of wave 5 in the tables.
    Reply(R"({"user": {"info": {"wave_road_level": 5}},
        "drop": [{"action": "wave_road_reward", "drop": [{"id": 1, "cnt": 50}]}]})");
    EXPECT_EQ(CountLogs("; count = 50"), 1) << "the reward drops into the HUD";
    // The monster is gone too, unlike in the state test, where a changed road level alone left
    // "monster" on a collected station.
    EXPECT_EQ(State(first), "") << "claimed: the monster goes once its death has played";
    EXPECT_EQ(State(second), "claim reward monster");

    // Half a second is inside the one-second move, so the marker must be away from its goal and
    // OnReward still silent. The next 0.6 bring the total to 1.1, just past the end.
    driver.Advance(0.5);
    EXPECT_EQ(rewards, 0) << "the marker is still moving";
    EXPECT_GT(Distance(map.Player()->GetTransform().LocalPosition(), MarkerGoal(map, second)), 0.01f);
    driver.Advance(0.6);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_LT(Distance(map.Player()->GetTransform().LocalPosition(), MarkerGoal(map, second)), 0.01f);
}

TEST_F(MapHudTest, ARefusedClaimRaisesTheFailureAndKeepsTheButtonHiddenUntilTheRoadChanges) {
    MapHudView& map = Open(12, 0);
    MapHudItemView& first = *Station(map, 5);
    int rewards = 0;
    int failures = 0;
    auto on_reward = map.OnReward().Subscribe([&](const engine::Unit&) { ++rewards; });
    auto on_failed = map.OnRewardFailed().Subscribe([&](const engine::Unit&) { ++failures; });
    ASSERT_TRUE(driver.Click(first.ClaimButton()->GetGameObject()));
    // The answer has no user part, so the road level stays at 0 and nothing tells the station to
    // work out its state again. That is why the button stays hidden after the failure.
    Reply(R"({"error": "No road reward to collect"})");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(CountLogs("[DropController] Dropped"), 0);
    EXPECT_EQ(State(first), "reward monster") << "neither locked nor claimable until the road changes";
    // Two seconds is longer than the marker's move, so an OnReward that was only delayed would
    // have been counted by now.
    driver.Advance(2.0);
    EXPECT_EQ(rewards, 0);
    // Raising the furthest wave from 12 to 13 changes nothing about station 5's own conditions,
    // but the update makes it recompute its state, and the claim can be tried again.
    SetRoad(13, 0);
    EXPECT_EQ(State(first), "claim reward monster");
}

// The clicks go to the station itself, not to its claim button. The reward's kind decides the
// result: wave 5 pays a currency and shows the hint, wave 10 pays item 1011, the card of unit 11,
// and opens that unit's window.
TEST_F(MapHudTest, AStationWithACardOpensItsUnitAndAnotherRewardShowsItsHint) {
    MapHudView& map = Open(12, 0);
    MapHudItemView& first = *Station(map, 5);
    ASSERT_TRUE(driver.Click(first.GetGameObject()));
    EXPECT_TRUE(first.Hint()->isShowed);
    // Checked before the second click, so that a window opened by the hint station cannot be
    // mistaken for one opened by the card station.
    EXPECT_TRUE(stubs.Requests().empty());
    ASSERT_TRUE(driver.Click(Station(map, 10)->GetGameObject()));
    EXPECT_EQ(stubs.Requests(), std::vector<std::string>{"UnitInfoWindow(unit 11)"});
}

TEST_F(MapHudTest, ScrollingToNoStationOrAForeignOneResolvesAtOnce) {
    MapHudView& map = Open(12, 0);
    EXPECT_TRUE(map.ScrollTo(nullptr, 1.0f).IsResolved());
    // A station made straight from the template is a valid view but is not among this road's
    // items, which sets it apart from the nullptr case.
    engine::GameObject* other = engine.Instantiate(hud::MAP_HUD_ITEM_TEMPLATE);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(map.ScrollTo(other->GetComponent<MapHudItemView>(), 1.0f).IsResolved());
    // The counterpart to the two checks above: with the same duration a real station stays
    // unresolved, so resolving at once is not simply what every call does.
    EXPECT_FALSE(map.ScrollTo(Station(map, 10), 1.0f).IsResolved()) << "a station of the road scrolls";
}

// The road's view does not clip its stations: one scrolled below it passes under the Play button, which still
// takes the press.
TEST_F(MapHudTest, AStationScrolledUnderThePlayButtonLeavesThePressToTheButton) {
    // At (6, 0) station 5 is claimable, so its claim button is active and could compete for the
    // press.
    MapHudView& map = Open(6, 0);
    MapHudItemView* station = Station(map, 5);
    ASSERT_NE(station, nullptr);
    engine::GameObject& play = Home().PlayButton()->GetGameObject();
    engine::Transform& content = map.Scroll()->Content()->GetGameObject().GetTransform();
    const engine::Vector3 at = station->ClaimButton()->GetGameObject().GetTransform().Position();
    const engine::Vector3 to = play.GetTransform().Position();
    // Stations move with the content, so shifting the content by the difference puts the claim
    // button's position exactly on the Play button's. With the claim at (100, 300) and Play at
    // (40, -200), the content moves by (-60, -500). The depth is left alone, as it is not part of
    // the overlap.
    content.SetPosition(content.Position() + engine::Vector3{to.x - at.x, to.y - at.y, 0.0f});
    driver.Frames(1);
    // Without an active claim button under Play the reachability check would pass without proving
    // anything.
    ASSERT_TRUE(station->ClaimButton()->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(driver.IsReachable(play));
}

// With no available station the move has no goal. It must still resolve, or a caller waiting for
// it would never continue; the second that follows shows that no move was started either.
TEST_F(MapHudTest, WithEveryRewardCollectedTheMarkerStaysAndTheMoveResolves) {
    MapHudView& map = Open(99, 15);
    const engine::Vector3 before = map.Player()->GetTransform().LocalPosition();
    EXPECT_TRUE(map.UpdatePlayerPosition(1.0f).IsResolved());
    driver.Advance(1.0);
    EXPECT_LT(Distance(map.Player()->GetTransform().LocalPosition(), before), 0.01f);
}

// The backdrop runs one tile past the road: ceil(road / tile) + 1 tiles, the road being the lobby's three stations
// of 300 each.
class MapBackdropTest : public MapHudTest {
protected:
    explicit MapBackdropTest(bool with_road = true) : MapHudTest(with_road) {}
    // Registers the backdrop tile again with another height, which applies to roads instantiated
    // afterwards. The height is captured by value because the lambda runs later, on instantiation,
    // when this call's parameter no longer exists.
    void TileHeight(float height) {
        engine.RegisterTemplate(hud::MAP_BACK_ITEM_TEMPLATE, [height](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({620, height});
        });
    }
    // A road view of its own over the current player's road.
    MapHudView& NewRoad() {
        // Builds a road with just the two parents it needs for stations and tiles, apart from the
        // lobby's own. The parts are set inside the template, so the view has them when
        // Instantiate returns and the tests can read its counts without running a frame.
        engine.RegisterTemplate("Test/Road", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            engine::GameObject& items = root.GetEngine().CreateObject("Stations", &root);
            items.AddComponent<engine::RectTransform>();
            engine::GameObject& back = root.GetEngine().CreateObject("Backdrop", &root);
            back.AddComponent<engine::RectTransform>();
            MapHudView::Parts parts;
            parts.items_parent = &items;
            parts.back_parent = &back;
            root.AddComponent<MapHudView>().SetParts(parts);
        });
        return *engine.Instantiate("Test/Road")->GetComponent<MapHudView>();
    }
};

TEST_F(MapBackdropTest, TheBackdropCoversTheRoadWithOneTileMore) {
    Open(1, 0);
    // The road is 3 * 300 = 900 long: 900 / 700 rounds up to 2, and the extra tile makes 3.
    EXPECT_EQ(Home().MapHud()->BackItemCount(), 3u) << "the lobby's 700-high tiles";
    // For the 900-long road: 300 gives 3 + 1, 450 gives 2 + 1 and 900 gives 1 + 1. A tile of 2000
    // already covers everything, yet still rounds up to 1 and gets the extra one.
    const struct {
        float tile;
        size_t tiles;
    } cases[] = {{300, 4}, {450, 3}, {900, 2}, {2000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        TileHeight(c.tile);
        MapHudView& road = NewRoad();
        EXPECT_EQ(road.Items().size(), 3u);
        EXPECT_EQ(road.BackItemCount(), c.tiles);
    }
}

TEST_F(MapBackdropTest, ATileWithoutHeightGivesOneTileAndAnErrorLine) {
    Open(1, 0);
    // Neither height can be used as a divisor for a tile count: zero has no quotient and a
    // negative one gives a count below zero. Both must end in the single tile.
    for (float tile : {0.0f, -10.0f}) {
        SCOPED_TRACE(tile);
        TileHeight(tile);
        // The log keeps the lines of the earlier pass, so the count is taken before the road is
        // made and only the increase is checked.
        const int errors = CountLogs("has no height");
        EXPECT_EQ(NewRoad().BackItemCount(), 1u);
        EXPECT_EQ(CountLogs("has no height"), errors + 1);
    }
}

// The same fixture with the one-wave table, so that no wave pays a road reward and the home page's
// road has no stations.
class MapWithoutRoadTest : public MapBackdropTest {
protected:
    MapWithoutRoadTest() : MapBackdropTest(false) {}
};

TEST_F(MapWithoutRoadTest, NoStationsGiveOneTileAndNoMarkerMove) {
    MapHudView& map = Open(1, 0);
    EXPECT_TRUE(map.Items().empty());
    // A road of length 0 needs 0 tiles, and the one tile past the end is what remains.
    EXPECT_EQ(map.BackItemCount(), 1u);
    EXPECT_EQ(map.GetAvailableRewardItem(), nullptr);
    EXPECT_TRUE(map.UpdatePlayerPosition(1.0f).IsResolved());
}

} // namespace
