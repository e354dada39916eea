// A pushed answer of about 2 KB (190 item counts) through the stand-in's TLS web-socket endpoint, the real client,
// the pool's per-frame delivery and UserSockets into ServerDataUpdater, against applying the same text directly;
// and the TCP channel's frame reader over published messages.
#include "engine/web_socket.h"
#include "network/resp_frame_reader.h"
#include "network/user_socket_settings.h"
#include "network/web_socket_settings.h"
#include "player/push_service.h"
#include "player/server_data_updater.h"
#include "player/user_sockets.h"
#include "player_world.h"
#include "server/push_endpoint.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* CHANNEL = "ch:1234567:user";

// Ids run from 1 to 190 with counts 1001 to 1190, so the text does not vary between runs. The
// three closing braces end items, user and the whole object.
std::string PushedAnswer() {
    std::string items;
    for (int id = 1; id <= 190; ++id) {
        items += fmt::format("{}\"{}\":{}", id == 1 ? "" : ",", id, 1000 + id);
    }
    return R"({"tm":1700000005,"user":{"info":{"uid":"1234567"},"items":{)" + items + "}}}";
}

// Built on the first call and kept, so the timed loops publish, parse and measure one string
// without formatting it again.
const std::string& Answer() {
    static const std::string text = PushedAnswer();
    return text;
}

// The endpoint, the service and the player's socket set, subscribed and open.
struct PushWorld {
    // When the endpoint does not start, error is set and service and sockets stay null, so callers
    // look at error before they use the other members.
    PushWorld() : world(TheWorld()) {
        if (!endpoint.Start()) {
            error = endpoint.Error();
            return;
        }
        engine::WebSocketOptions options;
        options.ca_pem = endpoint.AuthorityPem();
        service = std::make_unique<player::PushService>(
            world.context, player::PushTransports{std::shared_ptr(engine::MakeWebSocketFactory(options)), nullptr});
        world.context.SetPushService(service.get());
        world.context.SetPushSubscriptions(service.get());
        network::WebSocketSettings settings;
        settings.host = "127.0.0.1";
        settings.port = endpoint.Port();
        settings.vhost = endpoint.VHost();
        service->Init(settings);
        sockets = std::make_unique<player::UserSockets>(world.context, *service);
        network::ServerSocketChannel channel;
        channel.Name = CHANNEL;
        channel.Pool = "main";
        sockets->Subscribe(channel);
        applied_watch = world.context.Updater().UpdatedUser().Subscribe(
            [this](const player::ServerDataUpdater::UserUpdate&) { ++applied; });
        connected_watch = service->Connected().Subscribe([this](const network::AbstractSocketController* const&) {
            connected = true;
        });
        if (!endpoint.WaitForSubscribers(CHANNEL, 1, std::chrono::seconds(10)) || !RunUntil([this] { return connected; })) {
            error = "the push channel did not open";
        }
    }
    // The world is shared and lives on, so it must keep no pointer into this object. The watches
    // go first since their callbacks hold this, the sockets go before the service they refer to,
    // and the context's two pointers are cleared before the service is freed. The endpoint stops
    // last.
    ~PushWorld() {
        applied_watch.Dispose();
        connected_watch.Dispose();
        sockets.reset();
        world.context.SetPushSubscriptions(nullptr);
        world.context.SetPushService(nullptr);
        service.reset();
        endpoint.Stop();
    }

    // Frames, each after the sockets' next event, until done (at most 10 s of waiting).
    template <class Done> bool RunUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Read before the frame, so activity that arrives while the frame runs already differs
            // from seen and is not slept through.
            const uint64_t seen = engine::WebSocket::ActivityCount();
            world.engine.RunFrames(1);
            // Asked again so that a condition the frame has just met does not add up to 20 ms of
            // waiting to the measured time.
            if (!done()) {
                engine::WebSocket::WaitForActivity(seen, std::chrono::milliseconds(20));
            }
        }
        return true;
    }

    World& world;
    server::PushEndpoint endpoint;
    std::unique_ptr<player::PushService> service;
    std::unique_ptr<player::UserSockets> sockets;
    engine::Disposable applied_watch;
    engine::Disposable connected_watch;
    bool connected = false;
    int64_t applied = 0;
    std::string error;
};

void BM_PushedAnswerThroughTls(benchmark::State& state) {
    PushWorld push;
    if (!push.error.empty()) {
        state.SkipWithError(push.error.c_str());
        return;
    }
    for (auto _ : state) {
        // One answer is in flight at a time: with applied at 7, frames run until it reads 8, and
        // then the next is published. The connection is opened before the loop and is not timed.
        const int64_t before = push.applied;
        push.endpoint.Publish(CHANNEL, Answer());
        if (!push.RunUntil([&] { return push.applied > before; })) {
            state.SkipWithError("a pushed answer did not arrive");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Answer().size()));
    state.counters["bytes"] = static_cast<double>(Answer().size());
}

void BM_SameAnswerAppliedDirectly(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        // The parse is inside the loop, so the cost runs from text to applied update.
        world.context.Updater().UpdateFromPush(ParseAnswer(Answer()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Answer().size()));
}

void BM_TcpFrameReader(benchmark::State& state) {
    std::string stream;
    while (stream.size() < 1024 * 1024) {
        // One published message is an array of three bulk strings with lengths in bytes: $7 for
        // message, $15 for the channel, then the answer's size. Whole messages are added until 1
        // MiB is reached, so the stream ends on a message boundary and the one reader can be fed
        // it again with no cut frame left over.
        stream += fmt::format("*3\r\n$7\r\nmessage\r\n${}\r\n{}\r\n${}\r\n{}\r\n", std::string(CHANNEL).size(), CHANNEL,
                              Answer().size(), Answer());
    }
    network::RespFrameReader reader;
    std::size_t payloads = 0;
    for (auto _ : state) {
        reader.Feed(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                    [&](std::string&& payload) { payloads += payload.size() > 0 ? 1 : 0; });
    }
    benchmark::DoNotOptimize(payloads);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

} // namespace

// Real time, as the loop sleeps while it waits for socket activity and CPU time would leave that
// out.
BENCHMARK(BM_PushedAnswerThroughTls)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SameAnswerAppliedDirectly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TcpFrameReader)->Unit(benchmark::kMicrosecond);
