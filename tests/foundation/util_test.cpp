/*
 * Checks general helpers for number text, object trees, list pairing and pointer queries. The tree
 * tests share a small hierarchy in which one name occurs at two depths, so that the result shows
 * the order of the search. The pointer tests install a fake event system in Util, fill its list of
 * hits and compare the answers of several queries on the same hits. Since that event system is
 * shared state inside Util, the fixture has to take it out again when a test ends.
 */
#include "engine/engine.h"
#include "engine/widgets/camera.h"
#include "foundation/engine_fixture.h"
#include "foundation/formatting_fixture.h"
#include "foundation/util.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Util = foundation::Util;

class UtilTest : public foundation_test::FormattingTest {};

TEST_F(UtilTest, FormatLikeMoneyGroupsThousandsWithCommas) {
    // The smallest value is the hard one: its magnitude, 2,147,483,648, doesn't fit in 32 signed
    // bits, so negating it in that type before grouping would overflow.
    const std::pair<std::int32_t, const char*> cases[] = {
        {12500, "12,500"},
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
    };
    for (const auto& [amount, expected] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(Util::FormatLikeMoney(amount), expected);
    }
}

TEST_F(UtilTest, FormatLikeMoneyIgnoresTheCurrentCulture) {
    // The separator is fixed to a comma, so another current culture must leave the text as it was.
    foundation::NumberFormat::SetCurrentCulture(CommaCulture());
    EXPECT_EQ(Util::FormatLikeMoney(12500), "12,500");
}

} // namespace

namespace {

using engine::GameObject;

// Two empty types, so that a look-up for one can't be satisfied by the other.
class Marker : public engine::Component {};
class Other : public engine::Component {};

TEST(UtilPairwiseTest, PairsByIndexAndFillsTheShorterSideWithNone) {
    const std::vector<std::string> a{"a0", "a1", "a2"};
    const std::vector<int> b{0};
    // Builds a callback that writes each pair as text, with "none" for a null pointer. It holds
    // the list by reference, so the list has to outlive the callback.
    const auto record = [](std::vector<std::string>& calls) {
        return [&calls](const std::string* t, const int* v) {
            calls.push_back((t ? *t : "none") + "/" + (v ? std::to_string(*v) : "none"));
        };
    };
    const struct {
        const char* name;
        // Chooses which side is longer: three strings against one number, or one string against
        // three numbers.
        bool longer_first;
        bool invoke_if_none;
        std::vector<std::string> calls;
    } cases[] = {
        {"extra elements of the first list", true, true, {"a0/0", "a1/none", "a2/none"}},
        {"stops at the shorter list", true, false, {"a0/0"}},
        {"extra elements of the second list", false, true, {"a0/0", "none/1", "none/2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        if (c.longer_first) {
            Util::Pairwise(a, b, record(calls), c.invoke_if_none);
        } else {
            Util::Pairwise(std::vector<std::string>{"a0"}, std::vector<int>{0, 1, 2}, record(calls), c.invoke_if_none);
        }
        EXPECT_EQ(calls, c.calls);
    }
    // An empty callback must be noticed before the first pair, since calling an empty
    // std::function throws. Getting past this line is the whole check.
    Util::Pairwise(a, b, std::function<void(const std::string*, const int*)>());
}

// The name "target" occurs at depth three under a and at depth two under b, which lets a test tell
// a breadth-first search from a depth-first one. The members are initialised in the order of their
// declaration, so a parent has to be declared before its children.
class UtilHierarchyTest : public foundation_test::EngineTest {
protected:
    // root
    //   a (Marker)
    //     a1
    //       target
    //   b
    //     target
    GameObject& root = engine.CreateObject("root");
    GameObject& a = engine.CreateObject("a", &root);
    GameObject& a1 = engine.CreateObject("a1", &a);
    GameObject& deep_target = engine.CreateObject("target", &a1);
    GameObject& b = engine.CreateObject("b", &root);
    GameObject& near_target = engine.CreateObject("target", &b);

    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (const GameObject* o : objects) {
            names.push_back(o->Name());
        }
        return names;
    }
};

TEST_F(UtilHierarchyTest, ComponentLookUps) {
    Marker& marker = a.AddComponent<Marker>();
    // The search climbs from target over a1 to a. It begins with the object itself, which is why
    // asking a directly finds the marker too.
    EXPECT_EQ(Util::GetComponentInParents<Marker>(&deep_target), &marker);
    EXPECT_EQ(Util::GetComponentInParents<Marker>(&a), &marker);
    // This target hangs under b, and neither b nor the root carries a marker.
    EXPECT_EQ(Util::GetComponentInParents<Marker>(&near_target), nullptr);
    EXPECT_EQ(Util::GetComponentInParents<Marker>(nullptr), nullptr);

    Other* added = Util::GetOrAddComponent<Other>(&b);
    ASSERT_NE(added, nullptr);
    // The second call must hand back the component that the first one added, not add another.
    EXPECT_EQ(Util::GetOrAddComponent<Other>(&b), added);
    EXPECT_EQ(b.GetComponents<Other>().size(), 1u);
    EXPECT_EQ(Util::GetOrAddComponent<Other>(nullptr), nullptr);
}

TEST_F(UtilHierarchyTest, FindsByNameBreadthFirstAndByPatternInPreOrder) {
    // The target under b is one level higher and wins, although the branch of a comes first among
    // the children.
    EXPECT_EQ(Util::FindInChildrenRecursively(root, "target"), &near_target);
    // A slash makes the name a path: a1 is searched for in the tree, and target is then taken from
    // below it.
    EXPECT_EQ(Util::FindInChildrenRecursively(root, "a1/target"), &deep_target);
    EXPECT_EQ(Util::FindInChildrenRecursively(a, "target"), &deep_target);
    // The starting object isn't a candidate, only what lies below it.
    EXPECT_EQ(Util::FindInChildrenRecursively(root, "root"), nullptr);

    // A parent comes before its children, and neither root nor b fits the pattern, which leaves a,
    // a1 and the two targets.
    const auto all = Util::FindAllInChildrenRecursivelyByRegEx(root, std::regex("^(a|t)(\\w*)"));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].object, &a);
    EXPECT_EQ(all[1].object, &a1);
    // Group 0 is the whole match, followed by the captures: "a1" splits into "a" and "1".
    EXPECT_EQ(all[1].match, (Util::MatchGroups{"a1", "a", "1"}));
    EXPECT_EQ(all[2].object, &deep_target);
    EXPECT_EQ(all[3].object, &near_target);

    // The extra function supplies the name that the pattern is tried on. Only b is turned into
    // something that starts with x, and the result still refers to the object b itself.
    const auto renamed = Util::FindAllInChildrenRecursivelyByRegEx(
        root, std::regex("^x"), [](const std::string& name) -> std::optional<std::string> {
            if (name == "b") {
                return "x-b";
            }
            return std::nullopt;
        });
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].object, &b);

    // Without the recursive flag only direct children are looked at; a1 also contains an a but
    // isn't reached.
    const auto direct = Util::FindInChildrenByName(root, std::regex("[ab]"));
    ASSERT_EQ(direct.size(), 2u);
    EXPECT_EQ(direct[0].object, &a);
    EXPECT_EQ(direct[1].object, &b);
    const auto recursive = Util::FindInChildrenByName(root, std::regex("t"), true);
    ASSERT_EQ(recursive.size(), 2u);
    EXPECT_EQ(recursive[0].object, &deep_target);
    // Every occurrence in the name is kept, and "target" contains two of them. The name "root" has
    // a t as well, but the starting object is left out.
    EXPECT_EQ(recursive[0].matches.size(), 2u);
    EXPECT_EQ(recursive[1].object, &near_target);
}

TEST_F(UtilHierarchyTest, WalksChildrenAndParents) {
    std::vector<GameObject*> visited;
    // The starting object is visited too, and before its children.
    Util::ForeachChildrenRecursively(&root, [&](GameObject& o) { visited.push_back(&o); });
    EXPECT_EQ(Names(visited), (std::vector<std::string>{"root", "a", "a1", "target", "b", "target"}));
    // A null start visits nothing; one call of the action would fail the test.
    Util::ForeachChildrenRecursively(nullptr, [&](GameObject&) { FAIL(); });

    visited.clear();
    // Going up, the starting object is left out and the nearest parent comes first.
    Util::ForeachParentRecursively(deep_target, [&](GameObject& o) { visited.push_back(&o); });
    EXPECT_EQ(Names(visited), (std::vector<std::string>{"a1", "a", "root"}));

    // The action may destroy children it has not reached yet; they are skipped.
    visited.clear();
    Util::ForeachChild(root, [&](GameObject& o) {
        visited.push_back(&o);
        engine.Destroy(b);
    });
    EXPECT_EQ(Names(visited), std::vector<std::string>{"a"});
    // The destroyed b is left out at once, before a frame has run.
    EXPECT_EQ(Names(Util::GetChildren(root)), std::vector<std::string>{"a"});

    // The argument comes back, null included, so that calls can be chained.
    EXPECT_EQ(Util::DestroyAllChildren(&a), &a);
    EXPECT_TRUE(Util::GetChildren(a).empty());
    EXPECT_EQ(Util::DestroyAllChildren(nullptr), nullptr);
}

TEST_F(UtilHierarchyTest, SetActiveIgnoresMissingAndDestroyedComponents) {
    Marker& marker = b.AddComponent<Marker>();
    // Takes a component but switches the object that owns it.
    Util::SetActive(&marker, false);
    EXPECT_FALSE(b.ActiveSelf());
    Util::SetActive(engine::Handle<engine::Component>(&marker), true);
    EXPECT_TRUE(b.ActiveSelf());

    // Taken while the marker is alive, for use after the frame in which it is destroyed.
    engine::Handle<Marker> handle(&marker);
    engine.Destroy(marker);
    // The raw pointer is passed only before the next frame runs; after that the handle stands in
    // for it. The object is active at this point, so any effect of the dead component would show
    // as false.
    Util::SetActive(&marker, false);
    EXPECT_TRUE(b.ActiveSelf());
    engine.RunFrames(1);
    Util::SetActive(handle, false);
    // The cast gives the null a type, so that the pointer form is the one called.
    Util::SetActive(static_cast<const engine::Component*>(nullptr), false);
    EXPECT_TRUE(b.ActiveSelf());
}

TEST(UtilTextTest, SmallHelpers) {
    EXPECT_TRUE(Util::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Util::IsNullOrEmpty(""));
    EXPECT_FALSE(Util::IsNullOrEmpty(std::string("x")));
    EXPECT_TRUE(Util::Has(std::vector<int>{1, 2, 3}, 2));
    EXPECT_FALSE(Util::Has(std::vector<int>{1, 2, 3}, 4));
    EXPECT_TRUE(Util::Has(std::vector<std::string>{"a", "b"}, "b"));
    // The fraction has to survive the conversion: 1.5 seconds are 1500 milliseconds, not 1000.
    EXPECT_EQ(Util::SecondsToTimeSpan(1.5), std::chrono::milliseconds(1500));
}

TEST_F(UtilTest, DaysAgoPicksThePluralKeyWithoutACount) {
    UseFakeLocalizer();
    // Part days are cut off, not rounded: 1.99 counts as one day and 4.5 as four. Zero takes the
    // same key as one.
    const std::pair<double, const char*> cases[] = {
        {0, "day_one"}, {1.99, "day_one"}, {2, "day_four"}, {4.5, "day_four"}, {5, "day_many"}, {30, "day_many"},
    };
    for (const auto& [days, key] : cases) {
        SCOPED_TRACE(days);
        // 86400 seconds make a day. The result equals the bare key, so no number has been put into
        // the text.
        EXPECT_EQ(Util::DaysAgo(Util::SecondsToTimeSpan(days * 86400)), key);
    }
}

// Answers each raycast with a prepared list, whatever the position, and notes the position asked
// for. The hits and the pointer flag are independent, so a test can tell which of the two a query
// relies on.
class FakeEventSystem : public foundation::UiEventSystem {
public:
    std::vector<GameObject*> RaycastAll(engine::Vector2 screen_position) override {
        positions.push_back(screen_position);
        return hits;
    }
    bool IsPointerOverGameObject() override { return pointer_over; }

    std::vector<GameObject*> hits;
    std::vector<engine::Vector2> positions;
    bool pointer_over = false;
};

class UtilPointerTest : public foundation_test::EngineTest {
protected:
    UtilPointerTest() { Util::SetEventSystem(&events); }
    // The event system is a member of this fixture and is destroyed right after this body, so Util
    // must let go of its address here.
    ~UtilPointerTest() override { Util::SetEventSystem(nullptr); }

    GameObject& Element(int layer) {
        GameObject& element = engine.CreateObject("element");
        element.SetLayer(layer);
        return element;
    }

    FakeEventSystem events;
};

TEST_F(UtilPointerTest, LayersDecideWhatBlocks) {
    engine.GetInput().MovePointer({30, 40});
    // One blocking hit is enough, whatever else lies in the pile: {8, 0} blocks although {8, 8}
    // doesn't. Layer 9 blocks the controls and swipes, layer 0 only the controls.
    const struct {
        const char* name;
        std::vector<int> layers;
        bool over;
        bool over_blocking;
        bool over_swipe_block;
    } cases[] = {
        {"nothing", {}, false, false, false},
        {"only non-blocking", {8, 8}, true, false, false},
        {"a blocking one among them", {8, 0}, true, true, false},
        {"a swipe blocker", {9}, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.hits.clear();
        for (int layer : c.layers) {
            events.hits.push_back(&Element(layer));
        }
        // By default every hit counts; with true, hits on layer 8 are passed over.
        EXPECT_EQ(Util::IsPointerOverUIObject(), c.over);
        EXPECT_EQ(Util::IsPointerOverUIObject(true), c.over_blocking);
        EXPECT_EQ(Util::CheckIfUIBlocksControlsIgnoreNonBlocking(), c.over_blocking);
        EXPECT_EQ(Util::IsPointerOverBlockSwipeObject(), c.over_swipe_block);
        EXPECT_EQ(Util::RaycastAllAtMousePos(), events.hits);
    }
    // The ray must start where the input has the pointer, and the fake recorded that position.
    EXPECT_EQ(events.positions.back(), engine::Vector2(30, 40));
}

TEST_F(UtilPointerTest, ControlsAreBlockedOnAPhoneOnlyWhileTouching) {
    events.hits.push_back(&Element(0));
    engine.Device().platform = engine::Platform::Android;
    // There is a hit from the start, but without a touch it doesn't count on this platform.
    EXPECT_FALSE(Util::CheckIfUIBlocksControls());
    engine.GetInput().SetTouches({engine::Touch{0, {5, 5}, engine::TouchPhase::Began}});
    EXPECT_TRUE(Util::CheckIfUIBlocksControls());

    engine.Device().platform = engine::Platform::WindowsPlayer;
    // The hit and the touch are both still set. On this platform the answer follows the pointer
    // flag instead, which is false until the next line.
    EXPECT_FALSE(Util::CheckIfUIBlocksControls());
    events.pointer_over = true;
    EXPECT_TRUE(Util::CheckIfUIBlocksControls());

    // Without an event system nothing blocks and no hits come back, even though the fake still
    // holds some.
    Util::SetEventSystem(nullptr);
    EXPECT_FALSE(Util::CheckIfUIBlocksControls());
    EXPECT_FALSE(Util::IsPointerOverUIObject());
    EXPECT_TRUE(Util::RaycastAllAtMousePos().empty());
}

TEST_F(UtilPointerTest, MousePositionIsAWorldPointOfTheCamera) {
    auto& camera = engine.CreateObject("camera").AddComponent<engine::Camera>();
    engine.GetInput().MovePointer({540, 960});
    // Must agree with converting the same screen point at depth 0. For a newly made camera this
    // point falls on the world origin, which the last two checks pin down.
    const engine::Vector3 world = Util::MousePosition(camera);
    const engine::Vector3 expected = camera.ScreenToWorldPoint({540, 960, 0});
    EXPECT_FLOAT_EQ(world.x, expected.x);
    EXPECT_FLOAT_EQ(world.y, expected.y);
    EXPECT_FLOAT_EQ(world.x, 0.0f);
    EXPECT_FLOAT_EQ(world.y, 0.0f);
}

} // namespace
