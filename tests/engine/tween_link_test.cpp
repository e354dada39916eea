// Tweens linked to an object die with it, and their kill callbacks run while the object is still whole.
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::Handle;
using engine::Sequence;
using engine::Tweener;
using Log = std::vector<std::string>;

// A quarter second is exact in binary, so a linear one-second tween moves by exactly 0.25 a frame.
constexpr double LINK_FRAME = 0.25;

struct LabelledMarker : Component {
    std::string label = "marker";
};

class TweenLinkTest : public ::testing::Test {
protected:
    TweenLinkTest() { engine.Log().SetEcho(false); }

    // Tweens the float to 1 at an even pace. The lambdas hold the raw pointer, so the float has to
    // live as long as the tween is updated.
    Tweener<float> Linear(float* target, float duration = 1.0f) {
        return engine.Tweens()
            .To([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, duration)
            .SetEase(Ease::Linear);
    }

    Engine engine;
    Log log;
};

TEST_F(TweenLinkTest, KillCallbackRunsInsideDestroyWithTheObjectAndItsChildrenWhole) {
    GameObject& window = engine.CreateObject("window");
    LabelledMarker& marker = window.AddComponent<LabelledMarker>();
    GameObject& content = engine.CreateObject("content", &window);
    Handle<GameObject> content_handle(&content);
    Handle<LabelledMarker> marker_handle(&marker);
    float value = 0.0f;
    LabelledMarker* raw = &marker;
    // The message is put together from the component's own string and two handles, so it comes out
    // whole only if neither the component nor the child object has been destroyed yet.
    Linear(&value).SetLink(window).OnKill([&, raw] {
        // The raw pointer is the kind of capture that used to outlive the object by a frame.
        log.push_back(raw->label + (content_handle ? " content alive" : " content gone") +
                      (marker_handle ? " marker alive" : " marker gone"));
    });
    engine.Tick(LINK_FRAME);
    engine.Destroy(window);
    // Checked before the next tick, which proves that the callback ran inside Destroy. The tick
    // after it must not run the callback again.
    EXPECT_EQ(log, (Log{"marker content alive marker alive"}));
    engine.Tick(LINK_FRAME);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenLinkTest, DestroyingAnAncestorKillsTweensLinkedToDescendantsOnly) {
    GameObject& root = engine.CreateObject("root");
    GameObject& child = engine.CreateObject("child", &root);
    GameObject& grandchild = engine.CreateObject("grandchild", &child);
    GameObject& other = engine.CreateObject("other");
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    auto on_child = Linear(&a).SetLink(child).OnKill([this] { log.push_back("child"); });
    auto on_grandchild = Linear(&b).SetLink(grandchild).OnKill([this] { log.push_back("grandchild"); });
    auto on_other = Linear(&c).SetLink(other).OnKill([this] { log.push_back("other"); });
    engine.Tick(LINK_FRAME);
    // Takes the child and, through it, the grandchild. The parent above and the unrelated object
    // stay, so only two callbacks are logged.
    engine.Destroy(child);
    EXPECT_EQ(log, (Log{"child", "grandchild"}));
    EXPECT_FALSE(on_child.IsActive());
    EXPECT_FALSE(on_grandchild.IsActive());
    EXPECT_TRUE(on_other.IsActive());
    engine.Tick(LINK_FRAME);
    // The surviving tween has had both frames, 2 x 0.25, while the killed one stays at the value
    // of its only frame.
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(TweenLinkTest, LinkedChildOfASequenceIsKilledAtOnceAndTheSequencePlaysOn) {
    GameObject& object = engine.CreateObject("o");
    float a = 0.0f;
    float b = 0.0f;
    Sequence seq = engine.Tweens().CreateSequence();
    // Join puts both tweens at time 0, so one frame moves each of them to 0.25 before the object
    // goes.
    seq.Join(Linear(&a).SetLink(object).OnKill([this] { log.push_back("a.kill"); }));
    seq.Join(Linear(&b));
    engine.Tick(LINK_FRAME);
    engine.Destroy(object);
    EXPECT_EQ(log, (Log{"a.kill"}));
    // Three more frames would take b to its end; the fourth shows that nothing changes after that.
    for (int i = 0; i < 4; ++i) {
        engine.Tick(LINK_FRAME);
    }
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(TweenLinkTest, KillCallbackMayDestroyTheSameObjectOrStartTweensWithoutHarm) {
    GameObject& object = engine.CreateObject("o");
    GameObject& child = engine.CreateObject("c", &object);
    float a = 0.0f;
    float b = 0.0f;
    Engine& e = engine;
    Linear(&a).SetLink(object).OnKill([&e, &object, &child, &b, this] {
        // Destroys the object again from within its own destruction. The nested call must neither
        // run this callback a second time nor recurse without end, so "first" is logged once.
        e.Destroy(object);
        log.push_back("first");
        // A new tween on a child that is going away: it dies at its first update, not on freed memory.
        e.Tweens().To([&b] { return b; }, [&b](float v) { b = v; }, 1.0f, 1.0f).SetLink(child).OnKill([this] {
            log.push_back("late");
        });
    });
    engine.Destroy(object);
    EXPECT_EQ(log, (Log{"first"}));
    engine.Tick(LINK_FRAME);
    EXPECT_EQ(log, (Log{"first", "late"}));
    // The late tween was killed before it wrote anything.
    EXPECT_EQ(b, 0.0f);
}

// The order is that of creation, not of depth in the tree: the grandchild's tween was made first
// and dies first, before the root's.
TEST_F(TweenLinkTest, LinkedTweensDieInTheOrderTheyWereMadeWhereverTheyHang) {
    GameObject& root = engine.CreateObject("root");
    GameObject& child = engine.CreateObject("child", &root);
    GameObject& grandchild = engine.CreateObject("grandchild", &child);
    GameObject& elsewhere = engine.CreateObject("elsewhere");
    float v[6] = {};
    Linear(&v[0]).SetLink(grandchild).OnKill([this] { log.push_back("grandchild"); });
    Linear(&v[1]).SetLink(root).OnKill([this] { log.push_back("root"); });
    // Linked twice to one object: killed once. Moved to another object: dies with that one only.
    Linear(&v[2]).SetLink(child).SetLink(child).OnKill([this] { log.push_back("child"); });
    Linear(&v[3]).SetLink(root).SetLink(elsewhere).OnKill([this] { log.push_back("moved away"); });
    Linear(&v[4]).SetLink(elsewhere).SetLink(grandchild).OnKill([this] { log.push_back("moved in"); });
    Linear(&v[5]).SetLink(root).OnKill([this] { log.push_back("root again"); });
    engine.Tick(LINK_FRAME);
    // The tween that was relinked elsewhere is absent from the log, since a new link replaces the
    // old one.
    engine.Destroy(root);
    EXPECT_EQ(log, (Log{"grandchild", "root", "child", "moved in", "root again"}));
    engine.Destroy(elsewhere);
    EXPECT_EQ(log.back(), "moved away");
}

// The order is again that of creation. The plain sequence was made between "first" and "last", so
// its linked child is killed at that place.
TEST_F(TweenLinkTest, LinkedTweensInsideSequencesDieInTimelineOrderAmongTheOthers) {
    GameObject& object = engine.CreateObject("o");
    float v[5] = {};
    Linear(&v[0]).SetLink(object).OnKill([this] { log.push_back("first"); });
    Sequence plain = engine.Tweens().CreateSequence();
    plain.Append(Linear(&v[1]));
    // Only this child is linked, not the sequence around it, so the child dies and the sequence
    // stays active.
    plain.Append(Linear(&v[2]).SetLink(object).OnKill([this] { log.push_back("in a sequence"); }));
    Linear(&v[3]).SetLink(object).OnKill([this] { log.push_back("last"); });
    // A linked sequence goes whole, its own linked child with it.
    Sequence linked = engine.Tweens().CreateSequence();
    linked.Append(Linear(&v[4]).SetLink(object));
    linked.SetLink(object).OnKill([this] { log.push_back("linked sequence"); });
    engine.Tick(LINK_FRAME);
    engine.Destroy(object);
    EXPECT_EQ(log, (Log{"first", "in a sequence", "last", "linked sequence"}));
    EXPECT_TRUE(plain.IsActive());
    EXPECT_FALSE(linked.IsActive());
}

} // namespace
