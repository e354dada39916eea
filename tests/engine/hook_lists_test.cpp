#include "engine/engine.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The engine visits for each per-frame hook only the components that have it: these tests pin that the order and the
// re-entrant cases stay those of a walk over every component.
namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

using Log = std::vector<std::string>;

class Logging : public Component {
public:
    Logging(Log& log, std::string label) : m_log(log), m_label(std::move(label)) {}
    // Runs once inside the next logged hook, then clears itself.
    std::function<void()> on_next_hook;

protected:
    void Add(const char* hook) {
        m_log.push_back(m_label + "." + hook);
        if (on_next_hook) {
            auto action = std::move(on_next_hook);
            on_next_hook = nullptr;
            action();
        }
    }

private:
    Log& m_log;
    std::string m_label;
};

class NoHooks : public Logging {
public:
    using Logging::Logging;
};

class UpdateOnly : public Logging {
public:
    using Logging::Logging;
    void Update() override { Add("Update"); }
};

class FixedOnly : public Logging {
public:
    using Logging::Logging;
    void FixedUpdate() override { Add("FixedUpdate"); }
};

class LateOnly : public Logging {
public:
    using Logging::Logging;
    void LateUpdate() override { Add("LateUpdate"); }
};

class AllHooks : public Logging {
public:
    using Logging::Logging;
    void Update() override { Add("Update"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
};

// A subclass of a class with the hook keeps it.
class DerivedUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};

constexpr double FRAME = 1.0 / 60.0;

class HookListsTest : public ::testing::Test {
protected:
    template <class T> T& Make(const std::string& label) {
        return engine.CreateObject(label).AddComponent<T>(log, label);
    }
    Log Frame() {
        log.clear();
        engine.Tick(FRAME);
        return log;
    }

    Log log; // outlives the engine
    Engine engine;
};

TEST_F(HookListsTest, EachHookRunsInCreationOrderOverTheComponentsThatHaveIt) {
    Make<NoHooks>("a");
    Make<AllHooks>("b");
    Make<LateOnly>("c");
    Make<UpdateOnly>("d");
    Make<NoHooks>("e");
    Make<FixedOnly>("f");
    Make<DerivedUpdate>("g");
    Make<AllHooks>("h");
    engine.Tick(FRAME); // the Starts
    const Log expected{"b.FixedUpdate", "f.FixedUpdate", "h.FixedUpdate", "b.Update",     "d.Update",
                       "g.Update",      "h.Update",      "b.LateUpdate",  "c.LateUpdate", "h.LateUpdate"};
    // The first frame drops the components without a hook; the ones after must see the same order.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Frame(), expected);
    }

    // A newcomer joins every list at the end, behind the ones already dropped from them.
    Make<AllHooks>("i");
    Make<NoHooks>("j");
    Make<UpdateOnly>("k");
    engine.Tick(FRAME);
    EXPECT_EQ(Frame(), (Log{"b.FixedUpdate", "f.FixedUpdate", "h.FixedUpdate", "i.FixedUpdate", "b.Update",
                            "d.Update", "g.Update", "h.Update", "i.Update", "k.Update", "b.LateUpdate", "c.LateUpdate",
                            "h.LateUpdate", "i.LateUpdate"}));
}

TEST_F(HookListsTest, ADisabledComponentComesBackInItsPlace) {
    Make<UpdateOnly>("a");
    auto& b = Make<AllHooks>("b");
    Make<UpdateOnly>("c");
    GameObject& d_object = Make<LateOnly>("d").GetGameObject();
    engine.Tick(FRAME);
    b.SetEnabled(false);
    d_object.SetActive(false);
    EXPECT_EQ(Frame(), (Log{"a.Update", "c.Update"}));
    b.SetEnabled(true);
    d_object.SetActive(true);
    EXPECT_EQ(Frame(), (Log{"b.FixedUpdate", "a.Update", "b.Update", "c.Update", "b.LateUpdate", "d.LateUpdate"}));
}

TEST_F(HookListsTest, DestroysDuringAWalk) {
    struct Case {
        const char* name;
        // Run inside "b.Update" with the components a, b, c and d.
        std::function<void(Engine&, Log&, std::vector<Component*>&)> action;
        Log expected; // that frame from b's Update on
        Log next;     // the frame after
    };
    const Case cases[] = {
        {"a later one is skipped",
         [](Engine& e, Log&, std::vector<Component*>& c) { e.Destroy(c[2]->GetGameObject()); },
         {"b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"},
         {"a.FixedUpdate", "b.FixedUpdate", "d.FixedUpdate", "a.Update", "b.Update", "d.Update", "a.LateUpdate",
          "b.LateUpdate", "d.LateUpdate"}},
        {"an earlier one misses its late hook",
         [](Engine& e, Log&, std::vector<Component*>& c) { e.Destroy(*c[0]); },
         {"b.Update", "c.Update", "d.Update", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"},
         {"b.FixedUpdate", "c.FixedUpdate", "d.FixedUpdate", "b.Update", "c.Update", "d.Update", "b.LateUpdate",
          "c.LateUpdate", "d.LateUpdate"}},
        {"itself: the walk goes on",
         [](Engine& e, Log&, std::vector<Component*>& c) { e.Destroy(c[1]->GetGameObject()); },
         {"b.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"},
         {"a.FixedUpdate", "c.FixedUpdate", "d.FixedUpdate", "a.Update", "c.Update", "d.Update", "a.LateUpdate",
          "c.LateUpdate", "d.LateUpdate"}},
        {"every other one",
         [](Engine& e, Log&, std::vector<Component*>& c) {
             e.Destroy(*c[0]);
             e.Destroy(*c[2]);
             e.Destroy(*c[3]);
         },
         {"b.Update", "b.LateUpdate"},
         {"b.FixedUpdate", "b.Update", "b.LateUpdate"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Log case_log;
        Engine e;
        std::vector<Component*> all;
        for (const char* label : {"a", "b", "c", "d"}) {
            all.push_back(&e.CreateObject(label).AddComponent<AllHooks>(case_log, label));
        }
        e.Tick(FRAME);
        e.Tick(FRAME);
        // b's next hook is its FixedUpdate; the action waits for its Update.
        static_cast<AllHooks*>(all[1])->on_next_hook = [&] {
            static_cast<AllHooks*>(all[1])->on_next_hook = [&] {
                auto keep = all;
                test.action(e, case_log, keep);
            };
        };
        case_log.clear();
        e.Tick(FRAME);
        Log from_update(std::find(case_log.begin(), case_log.end(), "b.Update"), case_log.end());
        EXPECT_EQ(from_update, test.expected);
        case_log.clear();
        e.Tick(FRAME);
        EXPECT_EQ(case_log, test.next);
    }
}

TEST_F(HookListsTest, ComponentsAddedDuringAWalkWaitForTheirStart) {
    auto& a = Make<UpdateOnly>("a");
    Make<NoHooks>("b");
    Make<FixedOnly>("c");
    engine.Tick(FRAME);
    engine.Tick(FRAME); // b is dropped from every list
    a.on_next_hook = [this] {
        Make<AllHooks>("x");
        Make<NoHooks>("y");
        Make<UpdateOnly>("z");
    };
    // Created in a's Update: nothing of them runs this frame, they start on the next one and then follow in order.
    EXPECT_EQ(Frame(), (Log{"c.FixedUpdate", "a.Update"}));
    EXPECT_EQ(Frame(), (Log{"c.FixedUpdate", "x.FixedUpdate", "a.Update", "x.Update", "z.Update", "x.LateUpdate"}));
    EXPECT_EQ(Frame(), (Log{"c.FixedUpdate", "x.FixedUpdate", "a.Update", "x.Update", "z.Update", "x.LateUpdate"}));
}

TEST_F(HookListsTest, AFrameOfSeveralFixedStepsKeepsTheOrderAfterDrops) {
    Make<NoHooks>("a");
    auto& b = Make<FixedOnly>("b");
    Make<AllHooks>("c");
    engine.Tick(FRAME);
    // Destroyed in its first step of three: its later steps do not run, the others keep their order.
    b.on_next_hook = [&b] { b.GetEngine().Destroy(b.GetGameObject()); };
    log.clear();
    engine.Tick(3 * FRAME);
    EXPECT_EQ(log, (Log{"b.FixedUpdate", "c.FixedUpdate", "c.FixedUpdate", "c.FixedUpdate", "c.Update",
                        "c.LateUpdate"}));
}

} // namespace
