// The native advert view's coverage test, run every frame, over a screen of 1,000 raycast-target elements on ten
// canvases of 100 images above the advert's own canvas, so every test point meets the other canvases' elements
// first. Goal: 50 us or less per frame and no allocation once warm.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/collider_2d.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/raw_image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "mobile/advertising/native_ad_view.h"
#include "mobile/advertising/native_ad_wrapper.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int CANVASES = 10;
constexpr int ELEMENTS_PER_CANVAS = 100;

engine::GameObject& Box(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vector2 at,
                        engine::Vector2 size) {
    engine::GameObject& object = e.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

engine::GameObject& Canvas(engine::Engine& e, const std::string& name, int order) {
    engine::GameObject& root = e.CreateObject(name);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortingOrder(order);
    root.AddComponent<engine::GraphicRaycaster>();
    return root;
}

// `covered`: one element of the top canvas lies over the advert's centre, so the covered state is tested (and
// stays the same) every frame.
void RunCoverage(benchmark::State& state, bool covered) {
    engine::Engine e;
    e.Log().SetEcho(false);
    e.Device().screen_width = 1080;
    e.Device().screen_height = 1920;
    engine::GameObject& base = Canvas(e, "AdvertCanvas", 0);
    engine::GameObject& advert = Box(e, "Advert", base, {0, 0}, {600, 300});
    advert.AddComponent<engine::Image>();
    mobile::NativeAdView& view = advert.AddComponent<mobile::NativeAdView>();
    mobile::NativeAdView::Parts parts;
    parts.ad_icon = &Box(e, "Icon", advert, {-250, 0}, {80, 80}).AddComponent<engine::RawImage>();
    parts.ad_choices = &Box(e, "Choices", advert, {280, 130}, {30, 30}).AddComponent<engine::RawImage>();
    parts.ad_headline = &Box(e, "Headline", advert, {0, 80}, {300, 40}).AddComponent<engine::RichText>();
    parts.ad_call_to_action = &Box(e, "Action", advert, {0, -80}, {300, 60}).AddComponent<engine::RichText>();
    parts.ad_icon->GetGameObject().AddComponent<engine::BoxCollider2D>();
    parts.ad_call_to_action->GetGameObject().AddComponent<engine::BoxCollider2D>();
    view.SetParts(parts);
    mobile::NativeAdWrapper wrapper(nullptr);
    view.Init(wrapper);
    int elements = 6;
    // The other canvases' elements fill the screen around the advert in a grid of 100 cells each.
    for (int c = 1; c <= CANVASES; ++c) {
        engine::GameObject& root = Canvas(e, "Canvas" + std::to_string(c), c);
        for (int i = 0; i < ELEMENTS_PER_CANVAS; ++i, ++elements) {
            const float x = -486.0f + 108.0f * static_cast<float>(i % 10);
            const float y = -864.0f + 192.0f * static_cast<float>(i / 10);
            const bool over_advert = x > -400 && x < 400 && y > -250 && y < 250;
            engine::GameObject& cell =
                Box(e, "Cell" + std::to_string(i), root, {x, y}, over_advert ? engine::Vector2{1, 1} : engine::Vector2{100, 180});
            cell.AddComponent<engine::Image>();
        }
    }
    if (covered) {
        Box(e, "Cover", *e.Find("Canvas10"), {0, 0}, {50, 50}).AddComponent<engine::Image>();
        ++elements;
    }
    e.RunFrames(3);
    for (int i = 0; i < 10; ++i) {
        view.CheckCoverage();
    }
    const long long allocations_before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        view.CheckCoverage();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames);
    state.counters["elements"] = elements;
    state.counters["covered"] = view.IsCovered() ? 1 : 0;
}

void BM_NativeAdCoverageOver1000Elements(benchmark::State& state) {
    RunCoverage(state, false);
}
BENCHMARK(BM_NativeAdCoverageOver1000Elements)->Unit(benchmark::kMicrosecond);

void BM_NativeAdCoverageCoveredOver1000Elements(benchmark::State& state) {
    RunCoverage(state, true);
}
BENCHMARK(BM_NativeAdCoverageCoveredOver1000Elements)->Unit(benchmark::kMicrosecond);

} // namespace
