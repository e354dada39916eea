#include "engine/json.h"
#include "network/operations/static_data_response.h"
#include "network/operations/update_static_data_operation.h"
#include "network/server_logic_exception.h"
#include "network_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace network::testing {
namespace {

std::string Content(const StaticDataResponse& response, const std::string& name) {
    const FileWithVersionData* file = response.Files.Find(name);
    return file != nullptr && file->Data ? file->Data->get<std::string>() : std::string("<missing>");
}

TEST(StaticDataResponseTest, ReadsTheModelLineAndFileBlocksByLength) {
    const std::string text = "12;500\nitems;13;7\n[1,2,3]sett;2;12\n{\"a\":\"x;\ny\"}";
    const StaticDataResponse response = StaticDataResponse::GetFromRawResponse(text);
    EXPECT_EQ(response.ModelData, (ModelVersionData{12, 500}));
    ASSERT_EQ(response.Files.Size(), 2u);
    EXPECT_EQ(response.Files.Entries[0].first, "items");
    EXPECT_EQ(Content(response, "items"), "[1,2,3]");
    EXPECT_EQ(response.Files.Find("items")->Ver, 13);
    EXPECT_EQ(Content(response, "sett"), "{\"a\":\"x;\ny\"}") << "line feeds and semicolons inside content stay";
}

TEST(StaticDataResponseTest, EdgeLayouts) {
    EXPECT_TRUE(StaticDataResponse::GetFromRawResponse("3;9\n").Files.Empty());
    EXPECT_TRUE(StaticDataResponse::GetFromRawResponse("3;9").Files.Empty());
    const StaticDataResponse empty_file = StaticDataResponse::GetFromRawResponse("3;9\nlang_en;4;0\n");
    EXPECT_EQ(Content(empty_file, "lang_en"), "");
    const StaticDataResponse cyrillic = StaticDataResponse::GetFromRawResponse("1;1\nlang_ru;1;3\nабвitems;1;2\n[]");
    EXPECT_EQ(Content(cyrillic, "lang_ru"), "абв") << "lengths count characters, not bytes";
    EXPECT_EQ(Content(cyrillic, "items"), "[]");
}

TEST(StaticDataResponseTest, DuplicateBlockKeepsTheFirst) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    bool logged = false;
    engine.Log().Subscribe([&](const std::string& m, const std::string&, engine::LogType type) {
        logged = logged || (type == engine::LogType::Error && m.find("Duplicate file items") != std::string::npos);
    });
    const StaticDataResponse response = StaticDataResponse::GetFromRawResponse("1;1\nitems;1;2\n[]items;2;3\n[1]");
    ASSERT_EQ(response.Files.Size(), 1u);
    EXPECT_EQ(Content(response, "items"), "[]");
    EXPECT_TRUE(logged);
}

TEST(StaticDataResponseTest, MalformedLayoutsThrowAClearError) {
    for (const char* text :
         {"", "12\n", "x;5\n", "1;1\nitems;1\n[]", "1;1\nitems;1;9\n[]", "1;1\nitems;1;2", "1;1\nitems;1;-1\n"}) {
        SCOPED_TRACE(text);
        try {
            StaticDataResponse::GetFromRawResponse(text);
            ADD_FAILURE() << "no error";
        } catch (const engine::json::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("[StaticDataResponse] malformed answer"), std::string::npos);
        }
    }
}

class StaticDataRequestTest : public NetworkFixture {};

TEST_F(StaticDataRequestTest, JsonErrorObjectAndMalformedTextFailTheRequest) {
    auto manager = MakeManager();
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {R"({"error":"files are locked"})", "files are locked"},
        {R"(  {"warn":"w"})", "[StaticDataResponse] JSON answer without files"},
        {"1;1\nitems;1;99\n[]", "[StaticDataResponse] malformed answer: a file is longer than the answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::optional<engine::Error> error;
        manager
            ->RequestPromise(std::make_shared<UpdateStaticDataOperation>(std::vector<FileWithVersion>{{"items", 1}}),
                             false)
            .Done([](const auto&) { ADD_FAILURE() << "resolved"; }, [&](const engine::Error& e) { error = e; });
        Answer(c.body);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(ServerLogicException::From(*error), nullptr);
        EXPECT_NE(error->Message().find(c.message), std::string::npos) << error->Message();
    }
}

TEST_F(StaticDataRequestTest, RawAnswerResolvesWithTheFiles) {
    auto manager = MakeManager();
    std::shared_ptr<const StaticDataResponse> answer;
    manager->RequestPromise(std::make_shared<UpdateStaticDataOperation>(std::vector<FileWithVersion>{}), false)
        .Done([&](const auto& a) { answer = a; });
    Answer("7;70\nunits;5;2\n{}");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->ResponseText(), "7;70\nunits;5;2\n{}");
    EXPECT_EQ(answer->ModelData.Version, 7);
    EXPECT_EQ(Content(*answer, "units"), "{}");
    EXPECT_TRUE(m_locker->GetAllLocks().empty()) << "sent without the input lock";
}

} // namespace
} // namespace network::testing
