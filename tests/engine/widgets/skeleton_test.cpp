/*
 * Checks skeletal animation: tracks that play and queue animations, the events they send, and the
 * skeleton's skins and bones. Data defines the animations, a component owns the state and the
 * skeleton, and entries returned by the state describe what plays on a track. Tests advance either
 * by Frames, 0.25 s each through the component, or by calling Update on the state for exact steps.
 * Listeners append to one list of events, so a test can compare the order of start, complete, end
 * and dispose as well as their number.
 */
#include "engine/widgets/animation_state.h"
#include "engine/widgets/skeleton.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_data.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/track_entry.h"
#include "engine/widgets/widget_test.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimationState;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::TrackEntry;
using engine::Vector2;
using engine::Vector3;

// Builds a new data object on each call, so components do not share one. The expected times in the
// tests derive from these durations: idle 1 s, attack 0.5 s and walk 0.8 s.
std::shared_ptr<SkeletonData> MakeData() {
    auto data = std::make_shared<SkeletonData>("knight");
    data->AddAnimation("idle", 1.0f);
    data->AddAnimation("attack", 0.5f);
    data->AddAnimation("walk", 0.8f);
    data->AddSkin("gold");
    data->AddBone("root", {0, 0});
    data->AddBone("hand", {0.5f, 1.0f});
    return data;
}

class SkeletonTest : public widget_test::WidgetTest {
protected:
    engine::GameObject& object = Make("knight");
    SkeletonAnimation& skeleton = object.AddComponent<SkeletonAnimation>();
    // Bound before any data is set. The component keeps the same state when its data changes, so
    // this reference and the listeners on it remain usable.
    AnimationState& state = skeleton.AnimationState();
    std::vector<std::string> events;

    void SetUp() override {
        skeleton.SetSkeletonData(MakeData());
        // These listeners sit on the state and hear the entries of all its tracks. The name is
        // copied into the string at once, because an entry does not outlive its disposal for long.
        state.OnStart().AddListener([this](TrackEntry& e) { events.push_back("start " + e.AnimationName()); });
        state.OnComplete().AddListener([this](TrackEntry& e) { events.push_back("complete " + e.AnimationName()); });
        state.OnEnd().AddListener([this](TrackEntry& e) { events.push_back("end " + e.AnimationName()); });
    }
    // Disposal is watched per entry, so "dispose" shows up in the events just for entries a test
    // has passed here. Other tests expect lists without it even where entries are disposed.
    void WatchDispose(TrackEntry* entry) {
        entry->OnDispose().AddListener([this](TrackEntry& e) { events.push_back("dispose " + e.AnimationName()); });
    }
};

TEST(SkeletonDataTest, RefusesBadEntriesAndAlwaysHasTheDefaultSkin) {
    SkeletonData data;
    EXPECT_TRUE(data.HasSkin(SkeletonData::DEFAULT_SKIN));
    EXPECT_TRUE(data.AddAnimation("run", 0.6f));
    // A duplicate is refused and the first definition stands, which is why the duration read below
    // is still 0.6.
    EXPECT_FALSE(data.AddAnimation("run", 1.0f));
    EXPECT_FALSE(data.AddAnimation("bad", -1.0f));
    EXPECT_FALSE(data.AddSkin("default"));
    EXPECT_FALSE(data.AddBone("", {}));
    EXPECT_FLOAT_EQ(data.FindAnimation("run")->duration, 0.6f);
    EXPECT_EQ(data.FindAnimation("walk"), nullptr);
}

TEST_F(SkeletonTest, CompleteFiresAtEveryLoopEnd) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    ASSERT_NE(idle, nullptr);
    int own_completes = 0;
    // An entry has its own events beside those of the state; both are told of the same loop end.
    idle->OnComplete().AddListener([&](TrackEntry&) { ++own_completes; });
    EXPECT_TRUE(events.empty()) << "start is delivered with the next update";
    // At 0.75 s the first loop is still running. The fourth frame lands exactly on 1.0 s, which
    // already counts as a loop end.
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"start idle"}));
    Frames(1);
    EXPECT_EQ(own_completes, 1);
    EXPECT_TRUE(idle->IsComplete());
    Frames(6); // 2.5 s
    EXPECT_EQ(own_completes, 2);
    EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.5f);
    // A long step crossing two loop ends fires both.
    state.Update(2.0f);
    // Track time went from 2.5 to 4.5, past the ends at 3 and 4. With the one start, that makes
    // five events.
    EXPECT_EQ(own_completes, 4);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(SkeletonTest, NonLoopingEntryCompletesOnceAndHoldsItsLastFrame) {
    TrackEntry* attack = state.SetAnimation(0, "attack", false);
    state.Update(0.4f);
    EXPECT_FALSE(attack->IsComplete());
    // Track time passes the 0.5 s end here, at 0.8. The later 3 s step adds no second completion,
    // and the animation time stays at 0.5 while the track time runs on.
    state.Update(0.4f);
    state.Update(3.0f);
    EXPECT_TRUE(attack->IsComplete());
    EXPECT_FLOAT_EQ(attack->AnimationTime(), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start attack", "complete attack"}));
    EXPECT_EQ(state.GetCurrent(0), attack) << "it stays current until replaced";
}

TEST_F(SkeletonTest, QueuedAnimationStartsWhenTheCurrentEnds) {
    TrackEntry* attack = state.SetAnimation(0, "attack", false);
    // A delay of 0 means at the end of the entry before it, not at once.
    TrackEntry* idle = state.AddAnimation(0, "idle", true, 0.0f);
    WatchDispose(attack);
    EXPECT_EQ(state.GetCurrent(0), attack);
    state.Update(0.25f);
    EXPECT_EQ(state.GetCurrent(0), attack);
    // The total is 0.6 s. Attack ends at 0.5, and the remaining 0.1 goes to idle within the same
    // update.
    state.Update(0.35f);
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-5f) << "the time past the switch carries over";
    EXPECT_EQ(events, (std::vector<std::string>{"start attack", "complete attack", "end attack", "dispose attack",
                                                "start idle"}));
}

TEST_F(SkeletonTest, QueueDelaysCountOnThePreviousEntrysTrackTime) {
    struct Case {
        const char* what;
        const char* first;
        bool first_loops;
        float played_before_add;
        float delay;
        float switch_at; // the first entry's track time when the second takes over
    };
    // A delay of zero or less counts from the end of the previous entry: 0.5 - 0.2 = 0.3. For a
    // loop that is the end of the round being played, so adding at 1.25 gives 2.0. A positive
    // delay is a point on the previous entry's own time, 1.5 here, and need not fall on a loop
    // end.
    const Case cases[] = {
        {"after a one-shot", "attack", false, 0.0f, 0.0f, 0.5f},
        {"early by a negative delay", "attack", false, 0.0f, -0.2f, 0.3f},
        {"end of the loop being played", "idle", true, 1.25f, 0.0f, 2.0f},
        {"positive delay from the start", "idle", true, 0.0f, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackEntry* first = state.SetAnimation(0, c.first, c.first_loops);
        if (c.played_before_add > 0.0f) {
            state.Update(c.played_before_add);
        }
        TrackEntry* second = state.AddAnimation(0, "walk", false, c.delay);
        // Step in hundredths until the switch.
        float played = c.played_before_add;
        // The bound of 10 s makes a switch that never comes fail the expectation below instead of
        // hanging.
        while (state.GetCurrent(0) == first && played < 10.0f) {
            state.Update(0.01f);
            played += 0.01f;
        }
        EXPECT_EQ(state.GetCurrent(0), second);
        // The switch shows up after a step of 0.01, so the time can be late by one step plus
        // accumulated rounding.
        EXPECT_NEAR(played, c.switch_at, 0.015f);
        state.ClearTracks();
    }
}

TEST_F(SkeletonTest, SetAnimationEndsTheCurrentAndDisposesTheQueue) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    TrackEntry* queued = state.AddAnimation(0, "walk", true, 0.0f);
    WatchDispose(idle);
    WatchDispose(queued);
    int idle_ends = 0;
    idle->OnEnd().AddListener([&](TrackEntry&) { ++idle_ends; });
    TrackEntry* attack = state.SetAnimation(0, "attack", false);
    EXPECT_EQ(idle_ends, 1);
    // A disposed entry may still be read until the next update, so this has to come before the
    // Update below.
    EXPECT_TRUE(idle->IsDisposed());
    // The replaced entry had not been updated: it still gets its start, before its end. The
    // queued one never played: only dispose.
    EXPECT_EQ(events, (std::vector<std::string>{"start idle", "end idle", "dispose idle", "dispose walk"}));
    EXPECT_EQ(state.GetCurrent(0), attack);
    // One second is well past the end of attack, so a surviving queued walk would have taken over
    // by now.
    state.Update(1.0f);
    EXPECT_EQ(state.GetCurrent(0), attack) << "the queue went with the old entry";
}

TEST_F(SkeletonTest, ClearingTracksEndsWhatPlays) {
    state.SetAnimation(0, "idle", true);
    state.SetAnimation(2, "walk", true);
    // The update delivers the pending start events, and clearing the list afterwards leaves just
    // what ClearTrack causes.
    state.Update(0.1f);
    events.clear();
    // Clearing sends "end" straight away, without waiting for an update. Track 0 is not touched.
    state.ClearTrack(2);
    EXPECT_EQ(events, (std::vector<std::string>{"end walk"}));
    EXPECT_EQ(state.GetCurrent(2), nullptr);
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(events.back(), "end idle");
    state.ClearTrack(40); // a track never used
    state.Update(1.0f);
}

TEST_F(SkeletonTest, UnknownAnimationWarnsAndKeepsTheTrack) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    // Each refused call returns null and warns once, for an unknown name as for a negative track.
    // The name is checked before the current entry is replaced, so idle plays on.
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), idle);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("fly"), std::string::npos);
}

TEST_F(SkeletonTest, TimeScalesMultiply) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    state.SetTimeScale(2.0f);
    walk->SetTimeScale(0.5f);
    engine.SetTimeScale(0.5f);
    // Two frames are 0.5 s of real time, halved by the engine. The state's 2 and the entry's 0.5
    // cancel out, leaving 0.25.
    Frames(2); // 0.25 s of scaled time
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.25f);
    // Unscaled time drops the engine's factor alone, so one frame now adds a full 0.25. Freezing
    // then stops the track altogether.
    skeleton.SetUnscaledTime(true);
    Frames(1);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.5f);
    skeleton.SetFreeze(true);
    Frames(4);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.5f);
}

TEST_F(SkeletonTest, EmptyAnimationPlaysNothingForItsMix) {
    state.SetAnimation(0, "idle", true);
    // An empty animation has no data of its own, so the mix time serves as its duration, and it
    // completes like any entry that does not loop.
    TrackEntry* empty = state.SetEmptyAnimation(0, 0.2f);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    EXPECT_FLOAT_EQ(empty->Duration(), 0.2f);
    state.Update(0.25f);
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(skeleton.AnimationName(), AnimationState::EMPTY_ANIMATION);
}

TEST_F(SkeletonTest, ListenersMayReplaceTheAnimationFromAnEvent) {
    TrackEntry* attack = state.SetAnimation(0, "attack", false);
    TrackEntry* next = nullptr;
    // The callback runs inside Update, while the entry that sent the event is being processed.
    // Replacing it there must neither invalidate that entry nor skip its "end".
    attack->OnComplete().AddListener([&](TrackEntry&) { next = state.SetAnimation(0, "idle", true); });
    state.Update(0.6f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(state.GetCurrent(0), next);
    EXPECT_EQ(attack->AnimationName(), "attack") << "a disposed entry stays readable until the next update";
    // The new entry starts from zero: the 0.1 s by which the first update overshot attack is not
    // handed on, unlike with a queued entry.
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(next->TrackTime(), 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start attack", "complete attack", "end attack", "start idle"}));
}

TEST_F(SkeletonTest, ListenerMayDestroyTheCharacterFromAnEvent) {
    TrackEntry* attack = state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "idle", true, 0.0f);
    // The second frame reaches 0.5 s, so the object that owns the state is destroyed in the middle
    // of its own update, with idle still queued. The third frame checks that the engine carries on
    // without it.
    attack->OnComplete().AddListener([this](TrackEntry&) { engine.Destroy(object); });
    Frames(3);
    EXPECT_EQ(engine.Find("knight"), nullptr);
}

TEST_F(SkeletonTest, SkinsMustExist) {
    engine::Skeleton& body = skeleton.Skeleton();
    EXPECT_EQ(body.Skin(), SkeletonData::DEFAULT_SKIN);
    EXPECT_TRUE(body.SetSkin("gold"));
    // A failed change warns and keeps the skin that was set, and does not fall back to the
    // default.
    EXPECT_FALSE(body.SetSkin("silver"));
    EXPECT_EQ(body.Skin(), "gold");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("silver"), std::string::npos);
}

TEST_F(SkeletonTest, BonesFollowTheObjectScaleAndFlip) {
    object.GetTransform().SetPosition({10, 20, 1});
    object.GetTransform().SetLocalScale({2, 3, 1});
    engine::Skeleton& body = skeleton.Skeleton();
    engine::SkeletonBone* hand = body.FindBone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(body.FindBone("tail"), nullptr);
    // World position is the object's position plus local position times scale: 10 + 0.5 x 2 = 11
    // and 20 + 1 x 3 = 23. The depth comes from the object.
    EXPECT_EQ(hand->WorldPosition(), (Vector3{11, 23, 1}));
    body.SetFlipX(true);
    EXPECT_FLOAT_EQ(body.ScaleX(), -1.0f);
    // The flip mirrors x around the object, so the offset of 1 is subtracted: 10 - 1 = 9. After
    // the move below it is 10 - 2 = 8.
    EXPECT_EQ(hand->WorldPosition(), (Vector3{9, 23, 1}));
    hand->SetLocalPosition({1, 0});
    EXPECT_EQ(hand->WorldPosition(), (Vector3{8, 20, 1}));
    body.SetToSetupPose();
    EXPECT_EQ(hand->LocalPosition(), (Vector2{0.5f, 1.0f}));
}

TEST_F(SkeletonTest, UiSkeletonRunsTheSameTimeline) {
    auto& ui = Make("portrait").AddComponent<engine::SkeletonGraphic>();
    ui.SetSkeletonData(MakeData());
    // Looping is set before the name, since setting the name is what starts the entry.
    ui.SetLoop(true);
    ui.SetAnimationName("walk");
    TrackEntry* walk = ui.AnimationState().GetCurrent(0);
    ui.SetAnimationName("walk"); // already playing: not restarted
    EXPECT_EQ(ui.AnimationState().GetCurrent(0), walk);
    Frames(4);
    EXPECT_EQ(ui.AnimationName(), "walk");
    // Four frames give 1.0 s of track time. Walk lasts 0.8 s, so its second round is 0.2 s in.
    EXPECT_FLOAT_EQ(walk->TrackTime(), 1.0f);
    EXPECT_FLOAT_EQ(walk->AnimationTime(), 0.2f);
}

TEST_F(SkeletonTest, NewDataClearsTheTracks) {
    state.SetAnimation(0, "idle", true);
    auto other = std::make_shared<SkeletonData>("slime");
    other->AddAnimation("bounce", 0.3f);
    // Entries refer to animations of the old data, so the tracks are ended, with their "end"
    // event, when the data is replaced. The bones are replaced too.
    skeleton.SetSkeletonData(other);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(events.back(), "end idle");
    EXPECT_EQ(skeleton.Skeleton().FindBone("hand"), nullptr);
    EXPECT_NE(state.SetAnimation(0, "bounce", true), nullptr);
}

} // namespace
