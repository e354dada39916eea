/*
 * Checks how the text answer to a static data request is cut into named files, and how such an
 * answer passes through the request manager. The first test parses a text directly. The fixture
 * tests send an operation, feed a body in through Answer, and then look at the promise, the log or
 * the server time. The last one drives an updater on top of the manager and ends with the received
 * version in the store.
 */
#include "engine/json.h"
#include "network/operations/static_data_response.h"
#include "network/operations/update_static_data_operation.h"
#include "network/server_logic_exception.h"
#include "network/static_data_requests.h"
#include "network_fixture.h"
#include "static_data/file_resources_loader.h"
#include "static_data/static_data_updater.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace network::testing {
namespace {

// Searches the list in order and returns the first match. An absent file and a file without data
// give two different marker texts, so a failed comparison shows which of the two happened.
std::string Content(const StaticDataResponse& response, const std::string& name) {
    for (const auto& [file_name, file] : response.Content.Files) {
        if (file_name == name) {
            return file.Data.value_or("<no content>");
        }
    }
    return "<missing>";
}

TEST(StaticDataResponseTest, ReadsFileBlocksByTheirLengthInCharacters) {
    // The first line holds the two model numbers. Each block then has a name;version;length
    // header, a line break and exactly that many characters, with the next header following
    // directly. The three Cyrillic letters take six bytes in UTF-8, so counting bytes would cut
    // them after three. The last block holds a semicolon and a line break within its 10
    // characters, which must not be taken for delimiters.
    const std::string text = "12;500\nitems;13;7\n[1,2,3]lang_ru;2;3\nабвsett;1;10\n{\"a\":\";\n\"}";
    const StaticDataResponse response = StaticDataResponse::GetFromRawResponse(text);
    EXPECT_EQ(response.Content.ModelData, (static_data::ModelVersionData{12, 500}));
    ASSERT_EQ(response.Content.Files.size(), 3u);
    EXPECT_EQ(response.Content.Files[0].first, "items");
    EXPECT_EQ(Content(response, "items"), "[1,2,3]");
    EXPECT_EQ(response.Content.Files[0].second.Ver, 13);
    EXPECT_EQ(Content(response, "lang_ru"), "абв");
    EXPECT_EQ(Content(response, "sett"), "{\"a\":\";\n\"}");
    EXPECT_FALSE(response.Content.LayoutError);
}

class StaticDataRequestTest : public NetworkFixture {
protected:
    std::size_t Errors() const {
        return static_cast<std::size_t>(std::count_if(
            m_logs.begin(), m_logs.end(), [](const LogEntry& entry) { return entry.type == engine::LogType::Error; }));
    }
};

TEST_F(StaticDataRequestTest, JsonErrorObjectFailsTheRequest) {
    auto manager = MakeManager();
    // Both bodies are JSON objects instead of the text layout. The second has leading spaces and
    // only a warn key, and still has to reject the promise.
    const char* const bodies[] = {R"({"error":"files are locked"})", R"(  {"warn":"w"})"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        std::optional<engine::Error> error;
        manager
            ->RequestPromise(std::make_shared<UpdateStaticDataOperation>(std::vector<FileWithVersion>{{"items", 1}}),
                             false)
            .Done([](const auto&) { ADD_FAILURE() << "resolved"; }, [&](const engine::Error& e) { error = e; });
        Answer(body);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(ServerLogicException::From(*error), nullptr);
        EXPECT_FALSE(error->Message().empty());
    }
    EXPECT_TRUE(m_locker->GetAllLocks().empty()) << "sent without the input lock";
}

TEST_F(StaticDataRequestTest, MalformedLayoutSucceedsWithNothingToStoreAndOneErrorLine) {
    auto manager = MakeManager();
    // Four ways to break the layout: a length of 99 with two characters left, a first line without
    // numbers, a model field that is not a number, and a file header with two fields instead of
    // three.
    const char* const bodies[] = {"1;1\nitems;1;99\n[]", "not a model line", "1;x\n", "1;2\nitems;3\n[]"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // The log grows over the whole loop, so each body is judged by the difference from this
        // count.
        const std::size_t errors_before = Errors();
        std::shared_ptr<const StaticDataResponse> answer;
        manager
            ->RequestPromise(std::make_shared<UpdateStaticDataOperation>(std::vector<FileWithVersion>{{"items", 1}}),
                             false)
            .Done([&](const auto& response) { answer = response; },
                  [](const engine::Error& e) { ADD_FAILURE() << e.ToString(); });
        Answer(body);
        ASSERT_NE(answer, nullptr);
        // The promise resolves even though the layout is broken, so this flag is what separates
        // such an answer from one that simply lists no files.
        ASSERT_TRUE(answer->Content.LayoutError);
        EXPECT_TRUE(answer->Content.Files.empty());
        EXPECT_EQ(Errors(), errors_before + 1) << "one error line";
    }
    EXPECT_TRUE(m_windows.shown.empty()) << "no error window";
}

TEST_F(StaticDataRequestTest, ErrorTextOfTheJsonAnswerIsTheRejection) {
    auto manager = MakeManager();
    std::optional<engine::Error> error;
    manager->RequestPromise(std::make_shared<UpdateStaticDataOperation>(std::vector<FileWithVersion>{}), false)
        .Done([](const auto&) {}, [&](const engine::Error& e) { error = e; });
    Answer(R"({"error":"files are locked","tm":1700000500})");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), "files are locked");
    EXPECT_EQ(m_context->LastServerTime, 1700000500) << "the JSON answer is an ordinary answer";
}

TEST_F(StaticDataRequestTest, DataUpdateStoresWhatTheServerSendsThroughTheQueue) {
    static std::atomic<int> counter{0};
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("network_static_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
         std::to_string(counter++));
    // The root is set before the loader below takes the engine's file store, so the test works in
    // its own folder.
    m_engine.SetFileRoot(root);
    {
        // The inner block ends the life of the updater, loader and manager before their folder is
        // deleted.
        auto manager = MakeManager();
        StaticDataRequests requests(*manager);
        static_data::FileResourcesLoader loader(*m_engine.Files(), m_engine.GetResources());
        static_data::FileVersionsByGroup& store = loader.NoGroup();
        static_data::StaticDataUpdater updater(requests, store);
        engine::Promise<void> done = updater.Update();
        ASSERT_EQ(SentCount(), 1u);
        const engine::json::Json request = SentJson(0);
        EXPECT_EQ(request["action"], "getrawfiles");
        EXPECT_EQ(request["seq"], 1);
        EXPECT_TRUE(request["files"].is_array());
        EXPECT_EQ(Sent(0).max_response_bytes, UpdateStaticDataOperation::MAX_RESPONSE_BYTES);
        // Model numbers 4 and 900, then items at version 7 with the two characters {}. The store
        // must therefore report 7 as the highest version of items.
        Answer("4;900\nitems;7;2\n{}");
        EXPECT_TRUE(done.IsResolved()) << done.GetError().ToString();
        EXPECT_EQ(store.GetMax("items"), 7);
    }
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace
} // namespace network::testing
