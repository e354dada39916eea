// The stand-in server's request handling in process: the request file, the signature check and the JSON body. The
// first byte picks the request file (its low three bits) and whether the rest is sent signed (bit 3), so that bodies
// get past the signature; the rest is the body, or the JSON text to sign.
#include "fuzz_support.h"
#include "server/game_server.h"
#include "server/request_signature.h"

#include <array>
#include <httplib.h>

namespace {

constexpr std::array<const char*, 8> FILES = {"api.php",         "reg_guest.php", "get_profile.php", "auth.php",
                                              "update_link.php", "crash_log.php", "gamelog.php",     "other.php"};
// Every registration adds a player to the in-memory store: a fresh server after this many inputs keeps a long run
// within its memory.
constexpr int INPUTS_PER_SERVER = 20000;

std::unique_ptr<server::GameServer> MakeServer(const engine::Clock& clock) {
    server::ServerOptions options;
    options.data_dir = fuzz::SampleData().parent_path().string();
    options.clock = &clock;
    return std::make_unique<server::GameServer>(std::move(options));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ManualClock clock(fuzz::NOW * 1000, 0);
    static const server::RequestSignature signature(server::TEST_SALT);
    static std::unique_ptr<server::GameServer> game_server;
    static int inputs = 0;
    if (size == 0) {
        return 0;
    }
    if (!game_server || ++inputs % INPUTS_PER_SERVER == 0) {
        game_server = MakeServer(clock);
    }
    const std::string_view rest = fuzz::Text(data + 1, size - 1);

    httplib::Request request;
    request.method = "POST";
    request.path = std::string("/") + FILES[data[0] & 7];
    request.remote_addr = "127.0.0.1";
    request.params.emplace("rnd", "1");
    request.body = (data[0] & 8) != 0 ? signature.SignedBody(rest) : std::string(rest);
    httplib::Response response;
    game_server->Serve(request, response);
    return 0;
}
