/*
 * Checks helpers that list, look up and remove the objects below a parent. The shared tree holds
 * an inactive object, one whose name has no underscore and one already destroyed in the current
 * frame, so each test also shows which of these a helper skips. Destroyed objects stay attached
 * until a frame has run, and the removal tests therefore count children both before and after one.
 */
#include "engine/widgets/image.h"
#include "foundation/display_fixture.h"
#include "foundation/utils_children.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Utils = foundation::Utils;
using engine::GameObject;

// Counts how often it is enabled, to reveal an object that wakes up while it is being removed.
class CountsEnables : public engine::Component {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) {
        names.push_back(o->Name());
    }
    return names;
}

// _root / _a (_a1, _a2 inactive), b (_b1), gone (destroyed this frame)
class UtilsChildrenTest : public foundation_test::DisplayTest {
protected:
    UtilsChildrenTest() : root(Make("_root")), a(Make("_a", &root)), b(Make("b", &root)) {
        Make("_a1", &a);
        Make("_a2", &a).SetActive(false);
        Make("_b1", &b);
        // No frame runs after this, so the object is destroyed but still among the children of the
        // root.
        engine.Destroy(Make("gone", &root));
    }

    GameObject& root;
    GameObject& a;
    GameObject& b;
};

TEST_F(UtilsChildrenTest, ListIsDepthFirstWithoutTheRootOrDestroyedObjects) {
    EXPECT_EQ(Names(Utils::GetAllObjectsInTransformList(root)),
              (std::vector<std::string>{"_a", "_a1", "_a2", "b", "_b1"}));

    std::vector<GameObject*> result{&root};
    Utils::GetAllObjectsInTransformList(b, result);
    EXPECT_EQ(Names(result), (std::vector<std::string>{"_root", "_b1"})) << "appends to what the list holds";
}

TEST_F(UtilsChildrenTest, ObjectsByNameTakeThePrefixedOnesTheRootIncluded) {
    const auto named = Utils::GetAllObjectsInTransform(root);
    std::vector<std::string> keys;
    for (const auto& [name, object] : named) {
        keys.push_back(name);
        EXPECT_EQ(object->Name(), name);
    }
    // The keys come out sorted by name. By default b is left out for lack of the underscore, yet
    // its child is still found.
    EXPECT_EQ(keys, (std::vector<std::string>{"_a", "_a1", "_a2", "_b1", "_root"}));

    // Without a prefix b joins the five names above, which makes six; the destroyed object stays
    // out.
    EXPECT_EQ(Utils::GetAllObjectsInTransform(root, std::nullopt).size(), 6u);
}

TEST_F(UtilsChildrenTest, TwoObjectsOfOneNameAreAnError) {
    Make("_a1", &b);

    try {
        Utils::GetAllObjectsInTransform(root);
        FAIL() << "no error for a name used twice";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"_a1\""), std::string::npos);
    }
}

TEST_F(UtilsChildrenTest, ChildComponentByNameLooksIntoInactiveObjects) {
    auto& hidden_image = root.Find("_a/_a2")->AddComponent<engine::Image>();
    b.AddComponent<engine::Image>();

    EXPECT_EQ(Utils::GetChildComponentByName<engine::Image>(root, "_a2"), &hidden_image);
    // The object exists but has no image, so the result is null and not the image found on b.
    EXPECT_EQ(Utils::GetChildComponentByName<engine::Image>(root, "_a1"), nullptr);
}

TEST_F(UtilsChildrenTest, RemoveAllChildsEmptiesTheParentAtOnceWithoutWakingThem) {
    // With the parent inactive, its child would become active if it were detached carelessly, and
    // the counter would show it.
    a.SetActive(false);
    auto& counter = a.Find("_a1")->AddComponent<CountsEnables>();
    engine::Handle<GameObject> first(a.Find("_a1"));

    Utils::RemoveAllChilds(a);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_FALSE(first);
    // The counter can still be read here because no frame has run since the removal.
    EXPECT_EQ(counter.enables, 0);

    Utils::RemoveAllChilds(root.GetTransform());
    EXPECT_EQ(root.ChildCount(), 0u) << "also the one destroyed earlier this frame";
    engine.RunFrames(1);
    // Detached children must not linger as top-level objects of their own.
    EXPECT_EQ(engine.Roots().size(), 1u);
}

TEST_F(UtilsChildrenTest, ClearChildrenDestroysAllButTheExclusionsInPlace) {
    Utils::ClearChildren(root, {&b});

    EXPECT_FALSE(a.IsAlive());
    EXPECT_TRUE(b.IsAlive());
    // The three are _a, b and the object destroyed in the constructor.
    EXPECT_EQ(root.ChildCount(), 3u) << "destroyed children leave at the end of the frame";
    engine.RunFrames(1);
    ASSERT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(root.Child(0), &b);
}

} // namespace
