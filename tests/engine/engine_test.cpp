/*
 * Checks the engine's object model and frame loop: when component callbacks fire, how objects are
 * found, moved, destroyed and kept, and how time, pause and quit behave. Most tests attach a
 * component that writes its callbacks to a shared log, trigger something, and compare the log, so
 * the exact order is part of the contract. Setup noise is cleared from the log before the step
 * under test. Destruction works in two steps: handles and lookups drop the object at once, and the
 * tree lets go of it when the frame ends.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Handle;

// Records every callback it gets into a shared log, tagged with its own label.
class CallbackRecorder : public Component {
public:
    // Keeps a reference to the log, so several recorders can interleave their entries in one
    // sequence.
    CallbackRecorder(std::vector<std::string>& log, std::string label) : m_log(log), m_label(std::move(label)) {}

    void Awake() override { Add("Awake"); }
    void Start() override { Add("Start"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void Update() override { Add("Update"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Add("Quit"); }

private:
    void Add(const char* what) { m_log.push_back(m_label + "." + what); }
    std::vector<std::string>& m_log;
    std::string m_label;
};

// Two empty types that differ only in type, for testing lookups by component type.
class Marker : public Component {};
class OtherMarker : public Component {};

class EngineTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the engine: components log while it tears down
    Engine engine;
};

TEST_F(EngineTest, LifecycleRunsAwakeEnableThenStartOnTheNextFrame) {
    GameObject& o = engine.CreateObject("a");
    o.AddComponent<CallbackRecorder>(log, "a");
    // On an active object, Awake and OnEnable run inside AddComponent, before it returns. Start
    // waits for the next frame, which gives the caller time to set fields first.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    engine.Tick(1.0 / 60.0);
    // One tick of 1/60 s yields exactly one fixed step, and Start comes before it.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("child", &parent);
    child.AddComponent<CallbackRecorder>(log, "c");
    EXPECT_TRUE(log.empty());
    // The child's own flag stays true; it is the inactive parent that holds back its Awake.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Activating the parent runs the child's delayed callbacks at once, without waiting for a
    // tick.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(EngineTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    GameObject& o = engine.CreateObject("a");
    auto& r = o.AddComponent<CallbackRecorder>(log, "a");
    r.SetEnabled(false);
    // Drops the callbacks caused by adding and disabling, so an empty log after the tick means the
    // disabled component got nothing, not even Start.
    log.clear();
    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(log.empty());
    r.SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable"}));
    log.clear();
    engine.Tick(1.0 / 60.0);
    // Start was still owed from before the disable and is delivered ahead of the frame's other
    // callbacks.
    EXPECT_EQ(log.front(), "a.Start");
}

TEST_F(EngineTest, DestroyNullsHandlesAtOnceAndLeavesTheTreeAtEndOfFrame) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    GameObject& grandchild = engine.CreateObject("grandchild", &child);
    auto& rec = grandchild.AddComponent<CallbackRecorder>(log, "g");
    // Handles, unlike the plain references above, notice when their target is destroyed.
    Handle<GameObject> child_handle(&child);
    Handle<GameObject> grandchild_handle(&grandchild);
    Handle<CallbackRecorder> rec_handle(&rec);
    log.clear();

    // Destroying the middle object takes its whole subtree along. The grandchild's component gets
    // OnDisable and then OnDestroy before this call returns.
    engine.Destroy(child);
    EXPECT_FALSE(child_handle);
    EXPECT_FALSE(grandchild_handle);
    EXPECT_FALSE(rec_handle);
    EXPECT_EQ(child_handle, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"g.OnDisable", "g.OnDestroy"}));
    // Still in the tree until the frame ends, but no longer found.
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(parent.Find("child"), nullptr);
    // Lookups skip destroyed objects even though the tree still holds them, so code running later
    // in the same frame can't pick one up.
    EXPECT_EQ(parent.GetComponentInChildren<CallbackRecorder>(), nullptr);

    log.clear();
    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(log.empty()) << "a destroyed component gets no more callbacks";
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(EngineTest, DestroyComponentKeepsItsObject) {
    GameObject& o = engine.CreateObject("a");
    auto& marker = o.AddComponent<Marker>();
    o.AddComponent<OtherMarker>();
    engine.Destroy(marker);
    // Lookup drops the component immediately, while the count is checked only after the tick has
    // ended the frame.
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(o.ComponentCount(), 1u);
    EXPECT_NE(o.GetComponent<OtherMarker>(), nullptr);
}

TEST_F(EngineTest, ComponentLookupsInChildrenAndParents) {
    // The tree is root with children a and b, and b1 under b. Both a and b1 carry a Marker, and
    // only root carries an OtherMarker.
    GameObject& root = engine.CreateObject("root");
    GameObject& a = engine.CreateObject("a", &root);
    GameObject& b = engine.CreateObject("b", &root);
    GameObject& b1 = engine.CreateObject("b1", &b);
    auto& in_a = a.AddComponent<Marker>();
    auto& in_b1 = b1.AddComponent<Marker>();
    root.AddComponent<OtherMarker>();

    // Two markers match; the one under the earlier sibling wins.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &in_a);
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &in_b1) << "inactive objects are skipped by default";
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &in_a);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_NE(b1.GetComponentInParent<OtherMarker>(), nullptr);
    EXPECT_NE(in_a.GetComponentInParent<OtherMarker>(), nullptr) << "the active parent is still searched";
    EXPECT_EQ(in_a.GetComponentInParent<Marker>(), nullptr) << "the inactive object itself is skipped";
    // The upward search starts at the component's own object, so with inactive objects included it
    // finds itself.
    EXPECT_EQ(in_a.GetComponentInParent<Marker>(true), &in_a);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(EngineTest, FindByNameAndPath) {
    GameObject& root = engine.CreateObject("Canvas");
    GameObject& panel = engine.CreateObject("Panel", &root);
    GameObject& button = engine.CreateObject("Button", &panel);
    EXPECT_EQ(root.Find("Panel/Button"), &button);
    EXPECT_EQ(root.Find("Button"), nullptr) << "a path is relative to the object";
    // A scene search by bare name finds objects at any depth, whereas an object's own Find needs
    // the path from that object.
    EXPECT_EQ(engine.Find("Button"), &button);
    EXPECT_EQ(engine.Find("Canvas/Panel/Button"), &button);
    panel.SetActive(false);
    EXPECT_EQ(engine.Find("Button"), nullptr) << "scene search sees active objects only";
    EXPECT_EQ(root.Find("Panel/Button"), &button) << "child search sees inactive ones";
}

TEST_F(EngineTest, SetParentKeepsWorldPositionAndRefusesCycles) {
    GameObject& a = engine.CreateObject("a");
    a.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    a.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& b = engine.CreateObject("b");
    b.GetTransform().SetPosition({14.0f, 6.0f, 0.0f});
    // By default the world position is kept and the local one recomputed: (14 - 10) / 2 = 2 and 6
    // / 2 = 3.
    ASSERT_TRUE(b.SetParent(&a));
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 14.0f);
    EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().y, 3.0f);
    // b is already below a, so this would close a loop. It is refused and leaves a as a root.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_EQ(a.Parent(), nullptr);
    // With false the local position is kept instead, so the object jumps from world x 14 to its
    // local 2.
    ASSERT_TRUE(b.SetParent(nullptr, false));
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 2.0f);
}

TEST_F(EngineTest, SiblingOrderCanBeChanged) {
    GameObject& root = engine.CreateObject("root");
    GameObject& a = engine.CreateObject("a", &root);
    engine.CreateObject("b", &root);
    engine.CreateObject("c", &root);
    // The order goes from a, b, c to b, c, a; the later move to index 0 restores it.
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0)->Name(), "b");
    EXPECT_EQ(root.Child(2)->Name(), "a");
    EXPECT_EQ(a.SiblingIndex(), 2);
    a.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0)->Name(), "a");
}

TEST_F(EngineTest, TemplateComponentsAwakeOnceTheObjectIsBuilt) {
    std::vector<std::string> seen;
    // The builder only describes the object. Instantiate holds back the callbacks until the
    // builder returns, so an Awake can already rely on the finished tree.
    engine.RegisterTemplate("Prefabs/Monster", [&](GameObject& o) {
        o.AddComponent<CallbackRecorder>(log, "body");
        // Records the log size in the middle of the build; 0 shows that adding the component above
        // has not run its Awake yet.
        seen.push_back("built body, log size " + std::to_string(log.size()));
        GameObject& bar = engine.CreateObject("Bar", &o);
        bar.AddComponent<CallbackRecorder>(log, "bar");
    });
    GameObject* monster = engine.Instantiate("Prefabs/Monster");
    ASSERT_NE(monster, nullptr);
    // The clone is named after the last part of the template path, plus a suffix.
    EXPECT_EQ(monster->Name(), "Monster(Clone)");
    EXPECT_EQ(seen, (std::vector<std::string>{"built body, log size 0"}));
    // The parent comes before the child, and each component gets both Awake and OnEnable before
    // the next one starts.
    EXPECT_EQ(log, (std::vector<std::string>{"body.Awake", "body.OnEnable", "bar.Awake", "bar.OnEnable"}));
    EXPECT_EQ(engine.Instantiate("Prefabs/Unknown"), nullptr);
}

TEST_F(EngineTest, UnloadSceneKeepsDontDestroyOnLoadRoots) {
    GameObject& keep = engine.CreateObject("keep");
    engine.DontDestroyOnLoad(keep);
    GameObject& child = engine.CreateObject("child", &keep);
    engine.DontDestroyOnLoad(child); // only roots can be kept; this one is kept with its root
    Handle<GameObject> gone(&engine.CreateObject("gone"));
    engine.UnloadScene();
    // The tick ends the frame, and with it unloaded roots leave the root list.
    engine.Tick(1.0 / 60.0);
    EXPECT_FALSE(gone);
    ASSERT_EQ(engine.Roots().size(), 1u);
    EXPECT_EQ(engine.Roots()[0]->Name(), "keep");
    EXPECT_EQ(keep.ChildCount(), 1u);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    GameObject& o = engine.CreateObject("a");
    o.AddComponent<CallbackRecorder>(log, "a");
    // Counts the fixed steps logged since the last clear.
    auto count_fixed = [&] { return std::count(log.begin(), log.end(), std::string("a.FixedUpdate")); };
    engine.RunFrames(60);
    EXPECT_EQ(count_fixed(), 60);
    log.clear();
    // At double speed each frame covers two fixed steps of scaled time, so 10 frames give 20; at
    // scale 0 there are none.
    engine.SetTimeScale(2.0f);
    engine.RunFrames(10);
    EXPECT_EQ(count_fixed(), 20);
    log.clear();
    engine.SetTimeScale(0.0f);
    engine.RunFrames(10);
    EXPECT_EQ(count_fixed(), 0);
    log.clear();
    engine.SetTimeScale(1.0f);
    engine.Tick(5.0); // a long stall catches up at most maximum_delta_time
    // Five seconds would need 300 steps of 1/60 s. The cap cuts that to 20, a third of a second,
    // so a stall can't set off a long run of catch-up steps.
    EXPECT_EQ(count_fixed(), 20);
}

TEST_F(EngineTest, FrameTimeCountsScaledAndUnscaled) {
    // At half speed, 60 frames add up to 1 s of unscaled time but 0.5 s of scaled time, and each
    // scaled delta is 0.5 / 60.
    engine.SetTimeScale(0.5f);
    engine.RunFrames(60);
    EXPECT_EQ(engine.Time().frame_count, 60);
    EXPECT_NEAR(engine.Time().unscaled_time, 1.0, 1e-9);
    EXPECT_NEAR(engine.Time().time, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(engine.Time().delta_time, 0.5f / 60.0f);
}

TEST_F(EngineTest, StageCallbacksRunInFrameOrder) {
    GameObject& o = engine.CreateObject("a");
    o.AddComponent<CallbackRecorder>(log, "a");
    engine.AddStageCallback(engine::FrameStage::FixedStep, [&] { log.push_back("fixed"); });
    engine.AddStageCallback(engine::FrameStage::AfterUpdate, [&] { log.push_back("after-update"); });
    engine.AddStageCallback(engine::FrameStage::Tweens, [&] { log.push_back("tweens"); });
    // The id is kept because it is what removes the callback later.
    int id = engine.AddStageCallback(engine::FrameStage::EndOfFrame, [&] { log.push_back("end"); });
    log.clear();
    engine.Tick(1.0 / 60.0);
    // The stage callback for the fixed step runs before the components' FixedUpdate. Tweens run
    // between Update and LateUpdate, so LateUpdate sees the values they set this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "fixed", "a.FixedUpdate", "a.Update", "after-update", "tweens",
                                             "a.LateUpdate", "end"}));
    engine.RemoveStageCallback(id);
    log.clear();
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(log.back(), "a.LateUpdate");
}

TEST_F(EngineTest, PauseHoldsTheFrameAndIsDeliveredOnce) {
    GameObject& o = engine.CreateObject("a");
    o.AddComponent<CallbackRecorder>(log, "a");
    std::vector<bool> heard;
    engine.AddPauseListener([&](bool p) { heard.push_back(p); });
    // Gets Start and the first frame out of the way, which also brings the frame count to 1.
    engine.Tick(1.0 / 60.0);
    log.clear();
    engine.SetApplicationPaused(true);
    engine.Tick(1.0 / 60.0);
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Pause"}));
    // Ticks during a pause are not counted as frames, so the count is still 1.
    EXPECT_EQ(engine.Time().frame_count, 1);
    engine.SetApplicationPaused(false);
    engine.Tick(1.0 / 60.0);
    // The log was not cleared, so index 0 is still the pause entry.
    EXPECT_EQ(log[1], "a.Resume");
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine.Time().frame_count, 2);
}

TEST_F(EngineTest, QuitReachesComponentsAndListenersOnce) {
    GameObject& o = engine.CreateObject("a");
    o.AddComponent<CallbackRecorder>(log, "a");
    int listener_calls = 0;
    engine.AddQuitListener([&] { ++listener_calls; });
    log.clear();
    engine.Quit();
    // The second request must have no effect, hence the single log entry and listener call below.
    engine.Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Quit"}));
    EXPECT_EQ(listener_calls, 1);
    EXPECT_TRUE(engine.IsQuitRequested());
}

// Destroys another object from its Update: the victim must not get an Update afterwards.
class Destroyer : public Component {
public:
    GameObject* victim = nullptr;
    void Update() override {
        if (victim) {
            GetEngine().Destroy(*victim);
            // Cleared because the object is gone after this frame, and the next Update would
            // otherwise follow a dangling pointer.
            victim = nullptr;
        }
    }
};

TEST_F(EngineTest, ObjectDestroyedDuringUpdateIsSkipped) {
    GameObject& a = engine.CreateObject("a");
    auto& destroyer = a.AddComponent<Destroyer>();
    GameObject& b = engine.CreateObject("b");
    b.AddComponent<CallbackRecorder>(log, "b");
    // Lets both objects get their Start first, while the destroyer has no victim yet.
    engine.Tick(1.0 / 60.0);
    // The destroyer's object was created first and updates first, so the victim is destroyed
    // before its own Update is due.
    destroyer.victim = &b;
    log.clear();
    engine.Tick(1.0 / 60.0);
    // Its fixed step ran before the destroyer's Update; nothing after the destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"b.FixedUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(engine.Roots().size(), 1u);
}

// Uses plain TEST instead of the fixture, whose engine member would already make Current non-null.
TEST(EngineCurrentTest, CurrentFollowsTheLiveEngine) {
    EXPECT_EQ(Engine::Current(), nullptr);
    {
        Engine e;
        // The constructor registers the engine as current, and the destructor takes it back.
        EXPECT_EQ(Engine::Current(), &e);
    }
    EXPECT_EQ(Engine::Current(), nullptr);
}

} // namespace

namespace {

TEST(EngineServicesTest, InputEdgesLastOneFrame) {
    Engine engine;
    // Counts the frames in which a press is seen as new.
    struct Watcher : Component {
        int downs = 0;
        void Update() override { downs += GetEngine().GetInput().GetMouseButtonDown(0) ? 1 : 0; }
    };
    auto& watcher = engine.CreateObject("w").AddComponent<Watcher>();
    engine.Tick(1.0 / 60.0);
    engine.GetInput().PressPointer({10.0f, 20.0f});
    engine.Tick(1.0 / 60.0);
    // The button is still held in this second frame but is no longer newly pressed, so the count
    // stays at 1.
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(watcher.downs, 1);
    EXPECT_TRUE(engine.GetInput().GetMouseButton(0));
}

TEST(EngineServicesTest, FilesAndPrefsAppearWithARoot) {
    Engine engine;
    // Without a root directory there is no file or preference storage, and callers get null.
    EXPECT_EQ(engine.Files(), nullptr);
    EXPECT_EQ(engine.PlayerPrefs(), nullptr);
    // The engine's address in the name makes it unlikely that test processes running side by side
    // share a directory.
    auto root = std::filesystem::temp_directory_path() /
                ("engine_services_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::to_string(reinterpret_cast<uintptr_t>(&engine)));
    engine.SetFileRoot(root);
    ASSERT_NE(engine.Files(), nullptr);
    ASSERT_NE(engine.PlayerPrefs(), nullptr);
    engine.PlayerPrefs()->SetInt("music", 1);
    EXPECT_TRUE(engine.PlayerPrefs()->Save());
    // Setting a value is followed by an explicit Save; the check is that the file then exists
    // under the persistent path.
    EXPECT_TRUE(std::filesystem::exists(engine.Files()->PersistentPath() / "prefs.json"));
    std::filesystem::remove_all(root);
}

} // namespace
