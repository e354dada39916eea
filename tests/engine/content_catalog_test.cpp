/*
 * Checks the contract of content catalogs and of the load operation they return, using the default
 * catalog, which knows no content. A load settles once, with success or failure, and then ignores
 * further reports. The last test puts its own catalog into an engine and uses a shared trace to
 * show when in the frame the engine calls it.
 */
#include "engine/content_catalog.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ContentCatalogTest, DefaultCatalogLocatesNothingAndCannotLoadCatalogs) {
    const std::unique_ptr<engine::ContentCatalog> catalog = std::make_unique<engine::DefaultContentCatalog>();
    // A marker value: a failed lookup must leave the output string as it was.
    std::string resolved = "untouched";
    EXPECT_FALSE(catalog->Locate("ui/shop_atlas", &resolved));
    EXPECT_EQ(resolved, "untouched");
    // A null output pointer is accepted when the lookup fails.
    EXPECT_FALSE(catalog->Locate("", nullptr));
    EXPECT_TRUE(catalog->Keys().empty());
    EXPECT_TRUE(catalog->RuntimePath().empty());

    auto load = catalog->LoadCatalog("https://cdn.example/Android/extra");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->IsDone()) << "fails at once rather than hanging its caller";
    EXPECT_FALSE(load->Succeeded());
    // The message has to contain the requested path, so a log line shows which load failed.
    EXPECT_NE(load->Error().find("https://cdn.example/Android/extra"), std::string::npos) << load->Error();
}

TEST(ContentCatalogTest, LoadOperationSettlesOnceAndKeepsItsFirstOutcome) {
    engine::CatalogLoadOperation load;
    int completions = 0;
    load.OnCompleted([&] { ++completions; });
    // Progress is clamped to 0..1, and reaching 1 does not finish the load; only Succeed or Fail
    // does.
    load.ReportProgress(1.5f);
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    load.ReportProgress(-2.0f);
    EXPECT_FLOAT_EQ(load.Progress(), 0.0f);
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(load.Succeeded()) << "not before it is done";

    // An empty reason is replaced, so a failed load always has text to show.
    load.Fail("");
    EXPECT_TRUE(load.IsDone());
    EXPECT_FALSE(load.Succeeded());
    EXPECT_EQ(load.Error(), "unknown error");
    // The first outcome stands: these calls change neither error nor progress and don't fire the
    // completion callback again. Failing had already moved progress from 0 to 1.
    load.Succeed();
    load.Fail("later");
    load.ReportProgress(0.25f);
    EXPECT_EQ(load.Error(), "unknown error");
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(completions, 1);

    engine::CatalogLoadOperation ok;
    ok.Succeed();
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_TRUE(ok.Error().empty());
}

// Counts the frames it is advanced and what the components had seen by then.
class CountingCatalog : public engine::DefaultContentCatalog {
public:
    explicit CountingCatalog(std::vector<std::string>& trace) : m_trace(trace) {}
    void AdvanceFrame() override { m_trace.push_back("catalog"); }

private:
    // Held by reference, so the vector must outlive the engine that owns this catalog.
    std::vector<std::string>& m_trace;
};

// Logs its updates into the same trace as the catalog, which makes their relative order visible.
class TraceUpdate : public engine::Component {
public:
    // Must be set before the first frame, since Update writes through it unchecked.
    std::vector<std::string>* trace = nullptr;

protected:
    void Update() override { trace->push_back("update"); }
};

TEST(ContentCatalogTest, EngineAdvancesTheCatalogOnceAFrameBeforeUpdates) {
    // Declared before the engine so that it is destroyed after it.
    std::vector<std::string> trace;
    engine::Engine engine;
    engine.SetCatalog(std::make_unique<CountingCatalog>(trace));
    engine.CreateObject("tracer").AddComponent<TraceUpdate>().trace = &trace;
    engine.RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"catalog", "update", "catalog", "update"}));
}

} // namespace
