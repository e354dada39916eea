// The player state against the stand-in game server on a loopback port: registration, profile, the user info,
// a battle's end over two level thresholds, and a settings change through the batch.
#include "engine/curl_http_client.h"
#include "support/source_dir.h"
#include "network/operations/get_profile_operation.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "network/operations/register_operation.h"
#include "network/operations/user_info_operation.h"
#include "player/user_energy.h"
#include "player/user_items.h"
#include "player/user_settings.h"
#include "player/user_units.h"
#include "player_fixture.h"
#include "server/game_server.h"
#include "static_data/player_level.h"

#include <algorithm>

namespace {

using player::UserData;

// The real HTTP client, recording what is sent; each pump may wait briefly for the loopback server.
class RecordingHttpClient : public engine::HttpClient {
public:
    engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCallback on_done) override {
        // The body is copied before the request is moved on; after the move its content could no
        // longer be relied on.
        bodies.push_back(request.body);
        return m_inner.Send(std::move(request), std::move(on_done));
    }
    void Cancel(engine::HttpRequestId id) override { m_inner.Cancel(id); }
    // Raises short waits to 5 ms: a pump with 0 may wait up to 5, one with 20 still up to 20.
    // Without it, the waiting loops below could use up their frames before the server has
    // answered.
    void Pump(int max_wait_ms) override { m_inner.Pump(std::max(max_wait_ms, 5)); }
    size_t InFlight() const override { return m_inner.InFlight(); }

    std::vector<std::string> bodies;

private:
    engine::CurlHttpClient m_inner;
};

class PlayerServerTest : public player_test::PlayerFixture {
protected:
    // The base constructor has already wired the fakes and loaded the small tables. This one
    // starts a server, puts the real client in place and then replaces the tables.
    PlayerServerTest() {
        server::ServerOptions options;
        options.data_dir = std::string(brantholm::SourceDir()) + "/data";
        m_server = std::make_unique<server::GameServer>(options);
        // An ASSERT cannot be used in a constructor, so the result is stored and each test checks
        // it before anything else.
        started = m_server->Start();
        auto client = std::make_unique<RecordingHttpClient>();
        // Ownership goes to the engine. The pointer serves to read the recorded bodies and is
        // valid until the destructor installs another client.
        recording = client.get();
        engine.SetHttpClient(std::move(client));
        request_context =
            std::make_unique<player_test::UserRequestContext>(engine.GetClock(), engine.Device(), context);
        game_time = std::make_unique<foundation::GameTime>(engine);
        // Links the two clocks: a server time found in an answer then also moves the game time.
        request_context->game_time = game_time.get();
        context.SetGameTime(game_time.get());
        network::QueryManagerSettings settings;
        // Client and server take the salt from the same constant, since both sides have to agree
        // on it.
        settings.salt = server::TEST_SALT;
        settings.server = m_server->BaseUrl();
        queries = std::make_unique<network::QueryManager>(engine, *request_context, settings);
        queries->SetServerDataUpdater(&context.Updater());
        context.SetQueryManager(queries.get());
        context.SetRequestContext(request_context.get());
        // These tables lie under the folder the server was given above, so both sides work from
        // the same data folder.
        LoadStatic(player_test::ReadDataFolder(std::string(brantholm::SourceDir()) + "/data/grp_0"));
        root.loaded = false;
    }
    ~PlayerServerTest() override {
        current.reset();
        queries.reset();
        // The context belongs to the base class and outlives the game time, so its pointer is
        // cleared before the object is destroyed.
        context.SetGameTime(nullptr);
        game_time.reset();
        // Closing the client's kept-alive connections lets the server stop at once.
        engine.SetHttpClient(std::make_unique<engine::FakeHttpClient>());
        m_server->Stop();
    }

    // Runs frames until the promise settles.
    template <class P> bool Await(const P& promise) {
        // The limit turns a server that does not answer into a failed test instead of a hang. At
        // one pump of 5 ms per frame, 4000 frames are about 20 seconds.
        for (int i = 0; i < 4000 && promise.IsPending(); ++i) {
            engine.RunFrames(1);
        }
        // Also true for a rejected promise, which is why callers check IsResolved as well.
        return !promise.IsPending();
    }
    // Runs frames until no request is queued, in flight or gathered for a batch.
    bool AwaitIdle() {
        for (int i = 0; i < 4000; ++i) {
            engine.RunFrames(1);
            // A call moves from the gathered batch to the queue and then into flight, so all the
            // stages must be empty at once. Checking only some would miss a request that is in
            // another. The frame runs before the check, giving work just requested a chance to
            // start.
            if (queries->QueueSize() == 0 && !queries->IsInProcess() && !queries->IsMultiRequestProcessing() &&
                queries->PendingMultiCount() == 0) {
                return true;
            }
        }
        return false;
    }
    std::vector<engine::json::Json> Sent() const {
        std::vector<engine::json::Json> sent;
        for (const auto& body : recording->bodies) {
            sent.push_back(engine::json::Parse(body.substr(32)));
        }
        return sent;
    }
    int CountAction(const std::string& action) const {
        const auto sent = Sent();
        // Looks at the outer action only. Entries inside a batch are not counted, because the
        // batch itself carries the action "requests".
        return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                              [&](const auto& json) { return json.value("action", "") == action; }));
    }

    // Registration, profile and the user info, as the start-up chain runs them.
    void StartUp() {
        current = std::make_unique<UserData>(context);
        // Made current before the first request, because the request context takes the identity
        // from the current user. Each registration step below changes what the next request
        // carries.
        context.SetCurrentUser(current.get());
        auto registered = queries->RequestPromise(std::make_shared<network::RegisterOperation>("mobile", std::nullopt));
        ASSERT_TRUE(Await(registered));
        ASSERT_TRUE(registered.IsResolved()) << registered.GetError().ToString();
        const auto& registration = *registered.Value();
        current->RegisterData().Register(*registration.muid, *registration.mauth_key, registration.gdpr);

        auto profile = queries->RequestPromise(std::make_shared<network::GetProfileOperation>(
            "mobile", *current->RegisterData().MobileUid(), *current->RegisterData().MobileAuthKey()));
        ASSERT_TRUE(Await(profile));
        ASSERT_TRUE(profile.IsResolved()) << profile.GetError().ToString();
        // The uid and key from the profile must be in place before the user info is requested, as
        // that request belongs to the final player.
        current->RegisterData().ChangeUid(*profile.Value()->uid, *profile.Value()->auth_key);

        current->Init();
        auto info = queries->RequestPromise(
            std::make_shared<network::UserInfoOperation>(network::OrderedMap<int64_t>{}, std::nullopt), false);
        ASSERT_TRUE(Await(info));
        ASSERT_TRUE(info.IsResolved()) << info.GetError().ToString();
        // The answer is applied by hand. Only then is the root marked as loaded and OnLoad called,
        // so OnLoad finds a complete player.
        context.Updater().Update(*info.Value());
        root.loaded = true;
        current->OnLoad();
    }

    bool started = false;
    RecordingHttpClient* recording = nullptr;
    std::unique_ptr<foundation::GameTime> game_time;
    std::unique_ptr<server::GameServer> m_server;
};

TEST_F(PlayerServerTest, StartUpAppliesTheUserInfo) {
    ASSERT_TRUE(started) << m_server->Error();
    StartUp();
    // A failed assertion inside StartUp returns only from StartUp. This check stops the test
    // before the uid is used to look up the server's record.
    ASSERT_TRUE(current->RegisterData().HasValidUid());
    EXPECT_EQ(current->Level().Value()->Id, 1);
    EXPECT_EQ(current->Energy()->MaxEnergy(), 30);
    EXPECT_EQ(current->Energy()->Energy(), 30);
    EXPECT_TRUE(request_context->Session.has_value());
    EXPECT_EQ(request_context->Session, m_server->SessionKey(current->Uid()));
    EXPECT_EQ(current->Nick().Value().empty(), false);
    const auto state = m_server->PlayerState(current->Uid());
    ASSERT_TRUE(state);
    // The server's record is the reference. Its item ids are JSON keys and so text, which has to
    // be converted to a number before the client can be asked.
    for (const auto& [id, count] : (*state)["items"].items()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(current->Items()->Get(std::stoi(id)), count.get<int64_t>());
    }
    // The registration survives a restart of the game.
    const std::string uid = current->Uid();
    // The old record is destroyed before the new one is made, and Init is not called, so the
    // constructor alone has to bring the uid back.
    current.reset();
    current = std::make_unique<UserData>(context);
    EXPECT_EQ(current->Uid(), uid);
}

TEST_F(PlayerServerTest, BattleEndOverTwoThresholdsSendsTwoLevelUps) {
    ASSERT_TRUE(started) << m_server->Error();
    StartUp();
    auto start = queries->RequestPromise(std::make_shared<network::LevelStartOperation>());
    ASSERT_TRUE(Await(start));
    ASSERT_TRUE(start.IsResolved()) << start.GetError().ToString();
    context.Updater().Update(*start.Value());
    ASSERT_TRUE(start.Value()->coop);
    // The partner is built from a part of the start answer, which the promise keeps alive to the
    // end of the test.
    auto partner = UserData::FromServerUser(context, &*start.Value()->coop);
    ASSERT_NE(partner, nullptr);
    EXPECT_FALSE(partner->Units()->All().empty());

    // Experience 5 x 50 + 1 = 251 passes the thresholds 100 and 250 of levels 1 and 2.
    auto end = queries->RequestPromise(std::make_shared<network::LevelEndOperation>(
        engine::json::Parse(R"({"rs": 2, "wave": 50, "monster_killed": 0, "boss_killed": 0})")));
    ASSERT_TRUE(Await(end));
    ASSERT_TRUE(end.IsResolved()) << end.GetError().ToString();
    context.Updater().Update(*end.Value());
    // Applying the battle's end sets off the level-up requests. They need frames and answers of
    // their own before anything can be counted.
    ASSERT_TRUE(AwaitIdle());
    // One request per level: from 1 to 2 at threshold 100 and from 2 to 3 at 250, not a single
    // jump to 3. They travel on their own, since entries in a batch would not be counted here.
    EXPECT_EQ(CountAction("user_levelup"), 2);
    EXPECT_EQ(current->Level().Value()->Id, 3);
    EXPECT_EQ((*m_server->PlayerState(current->Uid()))["info"]["level"], 3);
    ASSERT_EQ(windows.level_ups.size(), 2u);
    // The second value of each pair is the new level, so the windows appear in the order 2, 3.
    EXPECT_EQ(windows.level_ups[0].second, 2);
    EXPECT_EQ(windows.level_ups[1].second, 3);
    EXPECT_EQ(tutorials.level_ups, 2);
}

TEST_F(PlayerServerTest, TogglingMusicSendsOneSettingsSetInTheNextBatch) {
    ASSERT_TRUE(started) << m_server->Error();
    StartUp();
    // Requests left over from start-up have to finish first. Otherwise they would be counted as a
    // result of the settings change.
    ASSERT_TRUE(AwaitIdle());
    const std::size_t before = recording->bodies.size();
    current->Settings()->SetMusic(false);
    // The change is first gathered for a batch and not sent at once, so the wait also has to cover
    // calls that are still pending.
    ASSERT_TRUE(AwaitIdle());
    const auto sent = Sent();
    // Exactly one new body may appear; a separate request for the setting or a second batch would
    // make it two.
    ASSERT_EQ(sent.size(), before + 1);
    const auto& batch = sent.back();
    EXPECT_EQ(batch["action"], "requests");
    ASSERT_EQ(batch["requests"].size(), 1u);
    EXPECT_EQ(batch["requests"][0]["action"], "settings_set");
    // The flag travels as the number 0, not as false, and only the changed setting is in the
    // entry.
    EXPECT_EQ(batch["requests"][0]["vars"], engine::json::Parse(R"({"music": 0})"));
    // Checks the value kept by the server and then the client's own, as the batch could go out
    // correctly while one side still held the old value.
    EXPECT_EQ((*m_server->PlayerState(current->Uid()))["settings"]["music"], 0);
    EXPECT_FALSE(current->Settings()->IsMusic());
}

} // namespace
