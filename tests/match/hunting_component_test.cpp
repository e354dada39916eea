/*
 * Follows the hunt offers of a battle through their whole cycle: an offer appears after a delay,
 * is accepted as a monster, and the monster's death or escape schedules the next one. Tests move
 * the battle clock in steps of 0.25 s and look just before and just after each due time. Offers go
 * through the static list of hunt monsters in order, and both sides of the battle keep their own
 * state. The last tests cover the tutorial battle and the countdown shown on a hunt monster.
 */
#include "battle/monster_view.h"
#include "battle/playfield_tutor_controller_base.h"
#include "match/hunting_timer.h"
#include "match_fixture.h"
#include "static_data/monster.h"

namespace {

using battle::MonsterView;

// Without missions, so that the hunt missions pay nothing into the balances watched here, and without the bot, so
// that the partner's offers wait too.
class HuntingTest : public match_test::MatchFixture {
protected:
    // The flag has to be set before StartMatch, because MatchContext reads it when it decides
    // whether to drop the bot hook.
    HuntingTest() : MatchFixture({{"missions", "{}"}}) { with_bot = false; }

    match::HuntingComponent& PlayerHunting() const { return Hunting(playfield->Player()); }
    const core::Settings& Sett() const { return *data->Settings(); }
    int64_t Special(player::UserData& owner) const { return owner.Items()->Get(data->Items().WaveSpecialCoin()); }
    // Battle time until an offer is made, at most `limit` seconds.
    void RunUntilOffer(double limit) {
        // The limit counts from the current battle time, not from the start of the battle. Running
        // out of time is silent, so callers check for the offer themselves.
        const double until = playfield->Now() + limit;
        while (PlayerHunting().CurrentHuntMonster().Value() == nullptr && playfield->Now() < until) {
            playfield->Step(0.25f);
        }
    }
};

TEST_F(HuntingTest, TheFirstOfferComesAfterTheStartDelayAndWaitsUntilAccepted) {
    StartMatch();
    ASSERT_EQ(Sett().HuntStartDelay, 60);
    match::HuntingComponent& hunting = PlayerHunting();
    EXPECT_EQ(playfield->Player().Hunting(), &hunting);
    // With a delay of 60 s nothing may be offered at 59.5 s, and the step that reaches 60.25 s
    // must have made the offer.
    RunUntil(59.5);
    EXPECT_EQ(hunting.CurrentHuntMonster().Value(), nullptr);
    RunUntil(60.25);
    ASSERT_NE(hunting.CurrentHuntMonster().Value(), nullptr);
    EXPECT_EQ(hunting.CurrentHuntMonster().Value()->Id, Sett().HuntMonstersIds[0].Id);
    EXPECT_NE(Hunting(playfield->Bot()).CurrentHuntMonster().Value(), nullptr) << "each side has its own offers";
    RunUntil(300.0);
    EXPECT_EQ(hunting.CurrentHuntMonster().Value()->Id, Sett().HuntMonstersIds[0].Id) << "the offer waits";
    // An offer that nobody accepts does not advance the index, even after four minutes.
    EXPECT_EQ(hunting.NextIndex(), 0u);
}

TEST_F(HuntingTest, AnAcceptedHuntMonsterPaysBothSidesWhenItDiesAndTheNextOfferFollowsThePause) {
    StartMatch();
    RunUntilOffer(61.0);
    match::HuntingComponent& hunting = PlayerHunting();
    // Accepting clears the current offer, so the static monster is remembered beforehand for the
    // later comparisons.
    const static_data::Monster& offered = *hunting.CurrentHuntMonster().Value();
    ASSERT_TRUE(offered.Reward.has_value());
    MonsterView* monster = hunting.GenerateMonster();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->Data(), &offered);
    EXPECT_EQ(monster->Path(), playfield->Player().Path());
    EXPECT_FLOAT_EQ(monster->HuntToTime(),
                    static_cast<float>(playfield->Now()) + static_cast<float>(Sett().HuntDuration));
    EXPECT_EQ(hunting.CurrentHuntMonster().Value(), nullptr);
    EXPECT_EQ(hunting.GenerateMonster(), nullptr) << "nothing to accept twice";

    const int64_t player_before = Special(*user);
    const int64_t partner_before = Special(*partner_user);
    monster->Die();
    // No battle step runs between the death and this line, so the clock still shows the time of
    // death from which the pause is counted.
    const double died_at = playfield->Now();
    EXPECT_EQ(Special(*user), player_before + offered.Reward->Count);
    // The partner gets the full reward too; it is not split between the sides.
    EXPECT_EQ(Special(*partner_user), partner_before + offered.Reward->Count);
    EXPECT_FLOAT_EQ(hunting.NextOfferTime(), static_cast<float>(died_at) + static_cast<float>(Sett().HuntPause));
    RunUntil(died_at + Sett().HuntPause - 0.5);
    EXPECT_EQ(hunting.CurrentHuntMonster().Value(), nullptr);
    RunUntil(died_at + Sett().HuntPause + 0.25);
    ASSERT_NE(hunting.CurrentHuntMonster().Value(), nullptr);
    EXPECT_EQ(hunting.CurrentHuntMonster().Value()->Id, Sett().HuntMonstersIds[1].Id);
}

TEST_F(HuntingTest, AnEscapedHuntMonsterPaysNothingButSchedulesTheNextOffer) {
    StartMatch();
    RunUntilOffer(61.0);
    match::HuntingComponent& hunting = PlayerHunting();
    MonsterView* monster = hunting.GenerateMonster();
    ASSERT_NE(monster, nullptr);
    const int64_t before = Special(*user);
    const double deadline = monster->HuntToTime();
    // While the accepted monster is still out no next time is set. The constant compares greater
    // than a real time, which is what the later less-than check relies on.
    EXPECT_EQ(hunting.NextOfferTime(), match::HuntingComponent::NO_OFFER_TIME);
    RunUntil(deadline + 0.5);
    EXPECT_TRUE(monster->OnEscaped().IsResolved());
    EXPECT_EQ(Special(*user), before);
    EXPECT_LT(hunting.NextOfferTime(), match::HuntingComponent::NO_OFFER_TIME);
    // The pause starts at the escape, which may be noticed some steps after the deadline, so an
    // extra second is allowed.
    RunUntil(deadline + Sett().HuntPause + 1.0);
    ASSERT_NE(hunting.CurrentHuntMonster().Value(), nullptr);
    EXPECT_EQ(hunting.CurrentHuntMonster().Value()->Id, Sett().HuntMonstersIds[1].Id);
}

TEST_F(HuntingTest, NoOfferFollowsTheLastHuntMonster) {
    StartMatch();
    match::HuntingComponent& hunting = PlayerHunting();
    for (std::size_t i = 0; i < Sett().HuntMonstersIds.size(); ++i) {
        // The limit has to cover the start delay on the first pass and the pause after a death on
        // the later ones.
        RunUntilOffer(100.0);
        ASSERT_NE(hunting.CurrentHuntMonster().Value(), nullptr) << "offer " << i;
        hunting.GenerateMonster()->Die();
    }
    RunUntil(playfield->Now() + 200.0);
    EXPECT_EQ(hunting.CurrentHuntMonster().Value(), nullptr);
    // The index ends one past the last entry, which leaves nothing to offer during the 200 s
    // waited above.
    EXPECT_EQ(hunting.NextIndex(), Sett().HuntMonstersIds.size());
}

TEST_F(HuntingTest, ATutorialBattleMakesNoOffer) {
    // StartMatch is not used because it would run the normal Init. The playfield is set up by hand
    // with the same rules, and 200 s is far beyond the 60 s start delay.
    engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
    playfield = object->GetComponent<battle::PlayfieldView>();
    playfield->InitTutor<battle::PlayfieldTutorControllerBase>(MatchContext());
    holder.Set(playfield);
    RunUntil(200.0);
    // The player still has a hunting component in a tutorial; it just stays without an offer.
    EXPECT_EQ(PlayerHunting().CurrentHuntMonster().Value(), nullptr);
}

TEST_F(HuntingTest, TheTimerOnTheHuntMonstersTemplateShowsTheTimeLeftAndNeverANegativeTime) {
    // Registration comes before the battle starts, so that the monster created later is built from
    // a template that already has the timer.
    match::HuntingTimer::RegisterOnHuntMonsters(engine, *data);
    StartMatch();
    RunUntilOffer(61.0);
    MonsterView* monster = PlayerHunting().GenerateMonster();
    ASSERT_NE(monster, nullptr);
    auto* on_template = monster->GetComponentInChildren<match::HuntingTimer>(true);
    ASSERT_NE(on_template, nullptr) << "the hunt monster's template carries the timer";
    match::HuntingTimer& timer = *on_template;
    Frames(1);
    EXPECT_EQ(timer.Shown(), "00:44") << "shown each frame";
    RunUntil(playfield->Now() + 20.0);
    // Refreshing directly brings the text up to date without waiting for another engine frame.
    timer.Refresh();
    EXPECT_EQ(timer.Shown(), "00:24");
    // A deadline 3 s in the past must be shown as zero, not as minus three seconds.
    monster->SetHuntToTime(static_cast<float>(playfield->Now()) - 3.0f);
    timer.Refresh();
    EXPECT_EQ(timer.Shown(), "00:00");
}

} // namespace
