// The real web-socket factory's trust store: read when the first socket is made, its failure reported by every socket.
#include "engine/web_socket.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using ::testing::HasSubstr;

// Bad authorities must not stop the factory from being made; the error comes from Create instead.
// Each case makes two sockets, because the second must report the same failure and not slip
// through after the first attempt.
TEST(WebSocketFactoryTest, UnreadableAuthoritiesFailEverySocketButNotTheFactory) {
    struct Case {
        const char* name;
        engine::WebSocketOptions options;
        const char* message;
    };
    engine::WebSocketOptions missing_file;
    missing_file.ca_file = "no_such_folder/authorities.pem";
    engine::WebSocketOptions not_pem;
    not_pem.ca_pem = "not a certificate";
    for (const Case& c : {Case{"missing file", missing_file, "cannot read the authority file no_such_folder/"},
                          Case{"given text that is no certificate", not_pem, "cannot read the given authorities"}}) {
        SCOPED_TRACE(c.name);
        // Declared outside the macro, so that it is still in scope for the loop after the
        // assignment.
        std::unique_ptr<engine::WebSocketFactory> factory;
        ASSERT_NO_THROW(factory = engine::MakeWebSocketFactory(c.options));
        for (int socket = 0; socket < 2; ++socket) {
            try {
                factory->Create("wss://127.0.0.1:1/push");
                // Reached only if Create returned without throwing. An exception of another type
                // is not caught here and fails the test too.
                ADD_FAILURE() << "socket " << socket << " was made without trusted authorities";
            } catch (const engine::WebSocketError& e) {
                EXPECT_THAT(e.what(), HasSubstr(c.message));
            }
        }
    }
}

} // namespace
