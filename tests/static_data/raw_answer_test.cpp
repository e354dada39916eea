/*
 * Checks the parser of the raw file answer and the updater that stores what it yields. The text is
 * a model line, version;time, followed by blocks of name;version;length, a line feed and the
 * content. Nothing separates one content from the next header, so the length alone decides where a
 * block ends. The parser tests call RawStaticDataAnswer directly; the updater tests pass text
 * through FakeRequests and look at the files and versions left in the persistent folder.
 */
#include "static_data/file_resources_loader.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_updater.h"
#include "static_data/update_static_data_operation.h"
#include "static_data_test_env.h"

#include <gtest/gtest.h>

namespace {

using static_data::RawAnswerError;
using static_data::RawStaticDataAnswer;
using static_data_test::TestEnv;

TEST(RawAnswerTest, ReadsModelLineAndFileBlocks) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, std::string>> files;
    };
    // In the sett case the nine characters include a line feed and a semicolon, and the units
    // header follows the closing brace directly. Cutting at a line feed instead of by length would
    // break it. The accented letter is 1 UTF-16 unit and the emoji 2, which gives the length 3 for
    // six bytes.
    const std::vector<Case> cases = {
        {"one file", "12;500\nitems;13;7\n[1,2,3]", {{"items", "[1,2,3]"}}},
        {"content with line feeds and semicolons",
         "1;2\nsett;3;9\n{\"a\":\n;1}units;4;2\n{}",
         {{"sett", "{\"a\":\n;1}"}, {"units", "{}"}}},
        {"length 0", "1;2\nbank;5;0\n", {{"bank", ""}}},
        {"model line only", "1;2\n", {}},
        {"extra fields are ignored", "1;2;x\nbank;5;2;y\n{}", {{"bank", "{}"}}},
        {"lengths count UTF-16 units",
         "1;2\nlang_en;1;3\n\xC3\xA9\xF0\x9F\x98\x80"
         "drops;1;2\n{}",
         {{"lang_en", "\xC3\xA9\xF0\x9F\x98\x80"}, {"drops", "{}"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        auto answer = RawStaticDataAnswer::GetFromRawResponse(c.text);
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& [name, file] : answer.Files) {
            // The marker separates a file without data from one with empty data; a block of length
            // 0 must give the latter.
            files.emplace_back(name, file.Data.value_or("<none>"));
        }
        EXPECT_EQ(files, c.files);
        EXPECT_FALSE(answer.LayoutError);
    }
    auto answer = RawStaticDataAnswer::GetFromRawResponse("12;500\nitems;13;7\n[1,2,3]");
    EXPECT_EQ(answer.ModelData.Version, 12);
    EXPECT_EQ(answer.ModelData.Time, 500);
    // The version is the middle field of the block header, independent of the model version 12.
    EXPECT_EQ(answer.Files[0].second.Ver, 13);
}

TEST(RawAnswerTest, LengthsInEachUnit) {
    // "e" with an acute accent (2 bytes, 1 unit) and an emoji (4 bytes, 2 UTF-16 units, 1 code point).
    const std::string content = "\xC3\xA9\xF0\x9F\x98\x80";
    const std::vector<std::pair<static_data::RawLengthUnit, int>> cases = {
        {static_data::RawLengthUnit::Utf16, 3},
        {static_data::RawLengthUnit::CodePoints, 2},
        {static_data::RawLengthUnit::Bytes, 6},
    };
    for (auto [unit, length] : cases) {
        SCOPED_TRACE(length);
        // The items block behind the content proves the boundary: a length counted in the wrong
        // unit would shift the start of its header.
        auto answer = RawStaticDataAnswer::GetFromRawResponse(
            "1;2\nlang_en;1;" + std::to_string(length) + "\n" + content + "items;1;2\n[]", unit);
        ASSERT_EQ(answer.Files.size(), 2u);
        EXPECT_EQ(answer.Files[0].second.Data, content);
    }
    // Two bytes end in the middle of the four-byte emoji, so the answer is refused instead of
    // cutting a character apart.
    EXPECT_THROW(RawStaticDataAnswer::GetFromRawResponse("1;2\nlang_en;1;2\n\xF0\x9F\x98\x80",
                                                         static_data::RawLengthUnit::Bytes),
                 RawAnswerError);
}

TEST(RawAnswerTest, DuplicateBlockKeepsTheFirstAndLogsAnError) {
    TestEnv env;
    // The second block is still measured and passed over by its length; its version 4 and content
    // are dropped together, so version and data stay from the same block.
    auto answer = RawStaticDataAnswer::GetFromRawResponse("1;2\nitems;3;2\n[]items;4;2\n{}");
    ASSERT_EQ(answer.Files.size(), 1u);
    EXPECT_EQ(answer.Files[0].second.Data, "[]");
    EXPECT_EQ(answer.Files[0].second.Ver, 3);
    EXPECT_EQ(env.CountLogs("Duplicate file items"), 1);
}

TEST(RawAnswerTest, DuplicateRuleHoldsAcrossAHundredThousandBlocks) {
    TestEnv env;
    // At this size, comparing each name with all earlier ones would take about five billion
    // comparisons, so a slow duplicate check shows up as a very long run.
    constexpr int BLOCKS = 100000;
    std::string text = "1;2\n";
    for (int i = 0; i < BLOCKS; ++i) {
        // Length 0 means the next header starts right after this line feed.
        text += "f" + std::to_string(i) + ";1;0\n";
    }
    // The first and the last name again, with content of their own.
    text += "f0;2;2\n[]f99999;2;2\n{}";
    auto answer = RawStaticDataAnswer::GetFromRawResponse(text);
    ASSERT_EQ(answer.Files.size(), static_cast<std::size_t>(BLOCKS));
    EXPECT_EQ(answer.Files.front().first, "f0");
    EXPECT_EQ(answer.Files.front().second.Data, "");
    EXPECT_EQ(answer.Files.back().first, "f99999");
    EXPECT_EQ(answer.Files.back().second.Ver, 1);
    // The space after the name keeps the search from matching a longer name that begins the same
    // way.
    EXPECT_EQ(env.CountLogs("Duplicate file f0 "), 1);
    EXPECT_EQ(env.CountLogs("Duplicate file f99999 "), 1);
}

TEST(RawAnswerTest, MalformedAnswersAreErrors) {
    // Each text breaks one rule of the layout. The length 10 runs past two characters of content,
    // and the version 99999999999 is beyond the 32-bit limit of 2147483647. The JSON object has no
    // line feed, so it has no model line either.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no line feed after the model line", "12;500"},
        {"model line with one field", "12\n"},
        {"bad model number", "x;500\n"},
        {"header without line feed", "1;2\nitems;3;2"},
        {"header with two fields", "1;2\nitems;3\n[]"},
        {"bad version", "1;2\nitems;v3;2\n[]"},
        {"bad length", "1;2\nitems;3;two\n[]"},
        {"negative length", "1;2\nitems;3;-1\n[]"},
        {"length past the end", "1;2\nitems;3;10\n[]"},
        {"version past 32 bits", "1;2\nitems;99999999999;2\n[]"},
        {"JSON error object", R"({"error":"Err seq"})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        RawStaticDataAnswer answer;
        // An entry put in beforehand makes a half-done update visible: the parse must finish
        // before it touches Files.
        answer.Files.push_back({"kept", {}});
        EXPECT_THROW(answer.UpdateFromRawResponse(text), RawAnswerError);
        EXPECT_EQ(answer.Files.size(), 1u) << "a failed parse leaves the answer unchanged";
    }
}

// Answers every request at once with the text a test has set, so the promise from Update can be
// checked without waiting.
class FakeRequests : public static_data::StaticDataRequestService {
public:
    engine::Promise<void> OnConnect() override { return engine::Promise<void>::Resolved(); }
    engine::Promise<std::shared_ptr<const RawStaticDataAnswer>>
    RequestFiles(const static_data::UpdateStaticDataOperation& operation, bool need_lock) override {
        // Kept so that tests can inspect what the updater asked for and whether it wanted a lock.
        last_request = operation.Request().ToJson();
        locked = need_lock;
        if (!answer) {
            return engine::Promise<std::shared_ptr<const RawStaticDataAnswer>>::Rejected(
                engine::Error("ServerLogicException", "Server busy"));
        }
        return engine::Promise<std::shared_ptr<const RawStaticDataAnswer>>::Resolved(
            std::make_shared<const RawStaticDataAnswer>(RawStaticDataAnswer::Read(*answer)));
    }
    // None: the request fails.
    std::optional<std::string> answer;
    engine::json::Json last_request;
    // Starts as true, so a later false can only come from the updater's own argument.
    bool locked = true;
};

class UpdaterTest : public ::testing::Test {
protected:
    // No value means the file could not be read, which is different from a file that exists and is
    // empty.
    std::optional<std::string> Disk(const std::string& path) {
        auto text = env.engine.Files()->ReadText(engine::Folder::Persistent, path);
        return text ? std::optional<std::string>(text.Value()) : std::nullopt;
    }

    TestEnv env;
    FakeRequests requests;
    // Built from the engine inside env, so it has to be declared after it.
    static_data::FileResourcesLoader loader{*env.engine.Files(), env.engine.GetResources()};
};

TEST_F(UpdaterTest, RequestListsEveryDataFileWithItsVersion) {
    env.engine.GetResources().RegisterText("Static/grp_0/files_crc", R"({"items": 4})");
    // The fixture's loader already existed before the version list was registered, so this test
    // makes its own afterwards.
    static_data::FileResourcesLoader fresh(*env.engine.Files(), env.engine.GetResources());
    requests.answer = "1;2\n";
    static_data::StaticDataUpdater updater(requests, fresh.NoGroup());
    EXPECT_TRUE(updater.Update().IsResolved());
    const auto& files = requests.last_request["files"];
    ASSERT_EQ(files.size(), 20u);
    EXPECT_EQ(requests.last_request["action"], "getrawfiles");
    EXPECT_EQ(files[0]["name"], "items");
    // The version comes from the registered list; a file the list does not mention is requested
    // with 0.
    EXPECT_EQ(files[0]["ver"], 4);
    EXPECT_EQ(files[1]["ver"], 0);
    EXPECT_EQ(files[19]["name"], "lang_en");
    EXPECT_FALSE(requests.locked);
}

TEST_F(UpdaterTest, StoresReceivedFilesAndTheModelRecord) {
    requests.answer = "7;99\nitems;13;7\n[1,2,3]bank;2;0\n";
    static_data::StaticDataUpdater updater(requests, loader.NoGroup());
    EXPECT_TRUE(updater.Update().IsResolved());
    // Stored text gets a line feed at its end, so the empty bank file becomes a single line feed,
    // not a missing file.
    EXPECT_EQ(Disk("items.json"), "[1,2,3]\n");
    EXPECT_EQ(Disk("bank.json"), "\n");
    EXPECT_EQ(Disk("model_data.json"), "{\"ver\":7,\"time\":99}\n");
    EXPECT_EQ(loader.NoGroup().GetFromFiles("items"), 13);
    // The model line is tracked like a file of its own, under the name model_data with the model
    // version.
    EXPECT_EQ(loader.NoGroup().GetFromFiles("model_data"), 7);
    EXPECT_EQ(env.CountLogs("[StaticDataUpdater] All files updated"), 1);
}

TEST_F(UpdaterTest, ModelLineAloneStoresOnlyTheModelRecord) {
    requests.answer = "7;99\n";
    static_data::StaticDataUpdater updater(requests, loader.NoGroup());
    EXPECT_TRUE(updater.Update().IsResolved());
    // The one entry is the model record; no data file is given a version it did not receive.
    EXPECT_EQ(loader.NoGroup().FileVersions().Entries().size(), 1u);
    EXPECT_TRUE(Disk("model_data.json").has_value());
}

TEST_F(UpdaterTest, MalformedAnswerResolvesAndStoresNothing) {
    // The first text has a valid model line but claims 70 characters where 7 follow. Nothing may
    // be stored, not even the model record, or the versions on disk would no longer match the
    // files.
    for (const char* answer : {"7;99\nitems;13;70\n[1,2,3]", "1;2\nitems;3;99\n[]", R"({"error":"Server busy"})"}) {
        SCOPED_TRACE(answer);
        requests.answer = answer;
        static_data::StaticDataUpdater updater(requests, loader.NoGroup());
        auto result = updater.Update();
        // A bad answer does not reject the update, so the caller carries on with the data it has;
        // a failed request, tested below, does reject.
        EXPECT_TRUE(result.IsResolved()) << result.GetError().ToString();
        EXPECT_FALSE(Disk("items.json").has_value());
        EXPECT_FALSE(Disk("model_data.json").has_value());
        EXPECT_FALSE(Disk("files_crc.json").has_value());
    }
    EXPECT_EQ(env.CountLogs("[StaticDataUpdater] All files updated"), 0);
}

TEST_F(UpdaterTest, FailedRequestRejectsAndStoresNothing) {
    requests.answer.reset();
    static_data::StaticDataUpdater updater(requests, loader.NoGroup());
    auto result = updater.Update();
    ASSERT_TRUE(result.IsRejected());
    // The reason given by the server reaches the caller unchanged.
    EXPECT_EQ(result.GetError().Message(), "Server busy");
    EXPECT_FALSE(Disk("model_data.json").has_value());
}

TEST_F(UpdaterTest, NamesThatAreNoDataFileAreSkipped) {
    // The first two names contain path parts and match no data file. Their blocks are still passed
    // over by length, so the items block behind them is read and stored.
    requests.answer = "7;99\n../../evil;1;2\n{}grp_1/items;1;2\n{}items;2;2\n[]";
    static_data::StaticDataUpdater updater(requests, loader.NoGroup());
    EXPECT_TRUE(updater.Update().IsResolved());
    EXPECT_EQ(Disk("items.json"), "[]\n");
    // A skipped name must not enter the version record either, or it would count as a file that is
    // present.
    EXPECT_FALSE(loader.NoGroup().FileVersions().Contains("../../evil"));
    EXPECT_FALSE(loader.NoGroup().FileVersions().Contains("grp_1/items"));
    EXPECT_EQ(env.CountLogs("it is no data file of the game"), 2);
}

} // namespace
