/*
 * Checks the views that show items and the IconPlacer functions that supply their pictures, from
 * asset keys, web addresses or converted sprite renderers. Count texts, artifact and card views
 * and item lists are built as small object trees by the fixture or the test itself, then fed with
 * items and player amounts. Views that follow the player's amounts are tested by changing an
 * amount without calling the view again. Pictures arrive over several frames, so a test starts a
 * load, runs the driver and then looks at sprite and alpha. For web pictures a derived fixture
 * adds an HTTP fake whose answers the test releases.
 */
#include "core/png_codec.h"
#include "engine/fake_http_client.h"
#include "engine/tween.h"
#include "engine/ui/sorting_layers.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite_renderer.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "ui_views/artifact_view.h"
#include "ui_views/card_count_view.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_count_view.h"
#include "ui_views/item_list_widget.h"
#include "views_fixture.h"

namespace {

using namespace views_test;
using ui_views::ItemCountStyle;
using ui_views::ItemCountView;

class ItemViewsTest : public ViewsTest {
protected:
    ItemCountView& NewView(ItemCountStyle style, bool no_count_if_one = false, bool hide_if_null = false) {
        engine::GameObject& root = Object("View");
        auto& icon = Object("Icon", &root).AddComponent<engine::Image>();
        auto& text = NewText(&root, "Count");
        auto& view = root.AddComponent<ItemCountView>();
        // Parts and options are in place before the view is handed out, so the first item or count
        // already uses them.
        view.SetParts(&icon, &text);
        view.CountStyle = style;
        view.NoCountIfOne = no_count_if_one;
        view.HideIfNull = hide_if_null;
        return view;
    }
    // Reads the component's own object flag, so a switched-off parent would not make this false.
    static bool Shown(const engine::Component* component) { return component->GetGameObject().ActiveSelf(); }
};

TEST_F(ItemViewsTest, CountStylesWriteTheirText) {
    struct Case {
        const char* name;
        ItemCountStyle style;
        bool no_count_if_one;
        int64_t count;
        int64_t count2;
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {"common 0 without one", ItemCountStyle::COMMON, true, 0, 0, "0", false},
        {"common 2 without one", ItemCountStyle::COMMON, true, 2, 0, "2", true},
        {"x", ItemCountStyle::X, false, 5, 0, "x5", true},
        {"slash", ItemCountStyle::SLASH, false, 3, 10, "3/10", true},
        {"infinity", ItemCountStyle::INFINITE, false, 42, 0, "\u221e", true},
        {"percent", ItemCountStyle::PERCENT, false, 15, 0, "+15%", true},
        {"plus", ItemCountStyle::PLUS, false, 7, 0, "+7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemCountView& view = NewView(c.style, c.no_count_if_one);
        view.SetItem(Item(SCROLL));
        // The second number matters for the slash style alone, where 3 and 10 become "3/10"; the
        // other rows pass 0.
        view.SetCount2(c.count2);
        view.SetCount(c.count);
        EXPECT_EQ(view.CountText()->Text(), c.text);
        EXPECT_EQ(Shown(view.CountText()), c.shown);
    }
}

TEST_F(ItemViewsTest, ColoredCountFollowsThePlayersAmountWithoutCalls) {
    SetAmount(MONEY1, 50);
    ItemCountView& view = NewView(ItemCountStyle::COLORED);
    // The price lies between the two amounts the player has, 50 and then 500, so the text has to
    // change from not affordable to affordable.
    const static_data::ItemCount price = Count(MONEY1, 100);
    view.SetItemCount(&price);
    const std::string poor = view.CountText()->Text();
    SetAmount(MONEY1, 500);
    const std::string rich = view.CountText()->Text();
    EXPECT_NE(poor, rich);
    // The price itself must still be readable in the text; the way the colour is written there is
    // left open.
    EXPECT_NE(rich.find("100"), std::string::npos);
}

TEST_F(ItemViewsTest, ItemCountOfNoneEmptiesOrHides) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "HideIfNull" : "shown");
        ItemCountView& view = NewView(ItemCountStyle::COMMON, false, hide);
        const static_data::ItemCount coins = Count(MONEY1, 3);
        view.SetItemCount(&coins);
        driver.Frames(2);
        // Proves that a picture had arrived, so the null sprite checked further down is the result
        // of SetItemCount(nullptr) and not of an unfinished load.
        ASSERT_NE(view.Icon()->Sprite(), nullptr);
        view.SetItemCount(nullptr);
        EXPECT_EQ(view.Item(), nullptr);
        EXPECT_EQ(Shown(view.Icon()), !hide);
        EXPECT_EQ(Shown(view.CountText()), !hide);
        // With HideIfNull the parts are switched off, and what they still contain is left
        // unchecked. Without it they stay active but are emptied.
        if (!hide) {
            EXPECT_EQ(view.CountText()->Text(), "");
            EXPECT_EQ(view.Icon()->Sprite(), nullptr);
        }
    }
}

TEST_F(ItemViewsTest, CountAnimationShowsEachValueWithBouncesThatNeverOverlap) {
    ItemCountView& view = NewView(ItemCountStyle::COMMON);
    view.SetItem(Item(SCROLL));
    view.SetCountAnimation(0, 3, 1.0f);
    std::vector<std::string> shown{view.CountText()->Text()};
    int bounces = 0;
    const engine::Sequence* last = nullptr;
    engine::Sequence previous;
    for (int i = 0; i < 90; ++i) {
        driver.Frames(1);
        // Records a text when it differs from the last one, so the list ends up with each value
        // once, in order, and a skipped or repeated number would show.
        if (shown.back() != view.CountText()->Text()) {
            shown.push_back(view.CountText()->Text());
        }
        // An active bounce with a handle other than the remembered one has just started, and by
        // then the remembered one must have ended. On the first bounce previous is still a default
        // Sequence, which isn't active.
        if (view.CountBounce().IsActive() && !(view.CountBounce() == previous)) {
            EXPECT_FALSE(previous.IsActive()) << "a bounce started while one was running";
            previous = view.CountBounce();
            ++bounces;
        }
        last = &view.CountBounce();
    }
    (void)last;
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_GE(bounces, 1);
    EXPECT_EQ(view.Count(), 3);
}

TEST_F(ItemViewsTest, SameItemWithAnotherReplacementKeepsItsPicture) {
    ItemCountView& view = NewView(ItemCountStyle::COMMON);
    view.SetItem(Item(SCROLL), std::string("custom"));
    driver.Frames(2);
    EXPECT_EQ(view.Icon()->Sprite(), sprites["img/custom"]);
    // The item is the one already shown, so the view doesn't load again and the new replacement
    // name has no effect.
    view.SetItem(Item(SCROLL), std::string("other"));
    driver.Frames(2);
    EXPECT_EQ(view.Icon()->Sprite(), sprites["img/custom"]);
}

TEST_F(ItemViewsTest, ReplacementPathsFollowEachViewsPrefixRule) {
    ItemCountView& view = NewView(ItemCountStyle::COMMON);
    view.SetItem(Item(SCROLL), std::string("img/custom"));
    driver.Frames(2);
    EXPECT_EQ(view.Icon()->Sprite(), sprites["img/custom"]) << "an img/ path is not prefixed twice";

    engine::GameObject& root = Object("Description");
    auto& icon = Object("Icon", &root).AddComponent<engine::Image>();
    auto& description = root.AddComponent<ui_views::ItemDecriptionView>();
    description.SetParts(&icon, &NewText(&root));
    // The same string as above gives a different key here, because this view puts img/ in front
    // without looking whether it is there already.
    description.SetItem(Item(SCROLL), std::string("img/custom"));
    driver.Frames(2);
    EXPECT_EQ(icon.Sprite(), nullptr) << "the description view always prefixes: img/img/custom";
    EXPECT_EQ(CountLogs("No image img/img/custom"), 1);
}

TEST_F(ItemViewsTest, LastLoadToArriveWinsAndTheImageStaysTransparentUntilThen) {
    // The second argument delays the arrival: the fast picture is there after two frames, the slow
    // one by the eighth.
    AddSprite("img/slow", 5);
    AddSprite("img/fast", 1);
    engine::Image& image = NewImage();
    ui_views::IconPlacer::LoadFromAssets(&image, "img/slow", true, true, false);
    ui_views::IconPlacer::LoadFromAssets(&image, "img/fast", true, true, false);
    EXPECT_EQ(image.Alpha(), 0.0f);
    driver.Frames(2);
    EXPECT_EQ(image.Sprite(), sprites["img/fast"]);
    EXPECT_EQ(image.Alpha(), 1.0f);
    driver.Frames(6);
    // The slow picture was requested first but arrives last and overwrites the fast one; a later
    // request doesn't cancel an earlier one.
    EXPECT_EQ(image.Sprite(), sprites["img/slow"]);
}

TEST_F(ItemViewsTest, MissingPictureWithoutHideKeepsTheOldSpriteOpaque) {
    engine::Image& image = NewImage();
    auto old = sprites["img/custom"];
    image.SetSprite(old);
    // With the second flag false the image isn't made transparent while loading, so a failed load
    // leaves both its sprite and its alpha as they were.
    ui_views::IconPlacer::LoadFromAssets(&image, "img/missing", true, false, false);
    driver.Frames(3);
    EXPECT_EQ(image.Sprite(), old);
    EXPECT_EQ(image.Alpha(), 1.0f);
    EXPECT_EQ(CountLogs("No image img/missing"), 1);
}

TEST_F(ItemViewsTest, UnsafeKeysLoadNothing) {
    // Sprites are registered under these keys on purpose: a null result then shows that the key
    // was refused, not that the picture was absent.
    AddSprite("img/../secret");
    AddSprite("/img/custom");
    AddSprite("img\\custom");
    // The explicit length of 11 keeps the zero character and the letters after it; built from the
    // literal alone, the string would end at "img/cu".
    const std::string cases[] = {"img/../secret", "/img/custom", "img\\custom", std::string("img/cu\0stom", 11),
                                 "img/unknown", ""};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // The cases share one log, so each looks just at the lines written after this position and
        // must find its own message there once.
        const size_t logs_before = logs.size();
        // The key img/unknown passes the check but has no sprite, so a refused key and a missing
        // picture are shown to end alike: resolved with null, image transparent, one log line.
        EXPECT_EQ(ui_views::IconPlacer::IsSafeAssetKey(path), path == "img/unknown");
        engine::Image& image = NewImage();
        bool resolved = false;
        ui_views::IconPlacer::LoadFromAssets(&image, path, true, true, false)
            .Done([&](const ui_views::IconPlacer::SpritePtr& sprite) {
                resolved = true;
                EXPECT_EQ(sprite, nullptr);
            });
        driver.Frames(2);
        EXPECT_TRUE(resolved);
        EXPECT_EQ(image.Sprite(), nullptr);
        EXPECT_EQ(image.Alpha(), 0.0f);
        const std::vector<std::string> lines(logs.begin() + static_cast<std::ptrdiff_t>(logs_before), logs.end());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "No image " + path), 1);
    }
}

TEST_F(ItemViewsTest, FlatteningPutsRenderersInDrawingOrder) {
    engine::GameObject& parent = engine.CreateObject("Parent");
    auto add = [&](const std::string& name, engine::GameObject* under, int order, const char* layer = "Default") {
        engine::GameObject& object = engine.CreateObject(name, under);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingOrder(order);
        renderer.SetSortingLayerName(layer);
        return &object;
    };
    // The order of the names is the drawing order of the layers, so whatever lies in Top is drawn
    // after everything in Default.
    engine::SortingLayers::SetNames({"Default", "Top"});
    engine::GameObject* a = add("a", &parent, 0);
    engine::GameObject* b = add("b", &parent, 0);
    add("a_child", a, 0);
    add("b_child", b, 0);
    add("high_order", &parent, 5);
    // The lowest sorting order of all, yet this one ends up last, because the layer counts before
    // the order.
    add("top_layer", a, -3, "Top");
    // Created after b but drawn before it: with equal layer and order, the position in the tree
    // decides, a parent first and then its children.
    add("a_second", a, 0);
    ui_views::IconPlacer::FixPositionsInSpriteRendererers(parent, false);
    std::vector<std::string> order;
    // Flattening turns all descendants into direct children of parent, so this loop meets the
    // nested ones too.
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        order.push_back(parent.Child(i)->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a_child", "a_second", "b", "b_child", "high_order", "top_layer"}));
    // The layer names are static state that other tests also see, so they are put back at the end.
    engine::SortingLayers::Reset();
}

TEST_F(ItemViewsTest, ConvertingNothingLeavesNothingBehind) {
    engine::GameObject& source = engine.CreateObject("Source");
    engine.CreateObject("Empty", &source);
    engine::GameObject& target = Object("Target");
    // The source holds no sprite renderer, so there is nothing to convert: the result is null, and
    // the target must not keep a partly built copy.
    EXPECT_EQ(ui_views::IconPlacer::TransformSpriteRenderersToImages(source, target), nullptr);
    driver.Frames(1);
    EXPECT_EQ(target.ChildCount(), 0u);
    // The source itself does change: it now has a RectTransform, which the test never added.
    EXPECT_NE(source.GetComponent<engine::RectTransform>(), nullptr);
}

TEST_F(ItemViewsTest, FlatConversionTakesOnlyActiveChildrenWithRenderersAndCentresThem) {
    engine::GameObject& source = engine.CreateObject("Source");
    auto add = [&](const std::string& name, engine::GameObject* under, float x, bool renderer = true) {
        engine::GameObject& object = engine.CreateObject(name, under);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({20.0f, 10.0f});
        object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        if (renderer) {
            object.AddComponent<engine::SpriteRenderer>().SetSprite(sprites["img/other"]);
        }
        return &object;
    };
    engine::GameObject* left = add("left", &source, -10.0f);
    // The objects that must be left out lie far away, at 500, 300 and -300, so including one by
    // mistake would also spoil the size and the centre checked below.
    add("grandchild", left, 500.0f);
    add("right", &source, 30.0f);
    add("hidden", &source, 300.0f)->SetActive(false);
    add("plain", &source, -300.0f, false);
    engine::GameObject& target = Object("Target");
    engine::RectTransform* clone = ui_views::IconPlacer::TransformSpriteRenderersToImagesFlat(source, target);
    ASSERT_NE(clone, nullptr);
    engine::GameObject& flat = clone->GetGameObject();
    ASSERT_EQ(flat.ChildCount(), 2u) << "grandchildren, inactive children and children without a renderer are left out";
    EXPECT_EQ(flat.Child(0)->Name(), "left");
    EXPECT_EQ(flat.Child(1)->Name(), "right");
    EXPECT_EQ(flat.Child(0)->ChildCount(), 0u);
    EXPECT_EQ(flat.Child(0)->GetComponent<engine::Image>()->Sprite(), sprites["img/other"]);
    // Bounds from -20 to 40 wide and -5 to 5 high: 60 by 10, centred on x 10.
    EXPECT_FLOAT_EQ(clone->SizeDelta().x, 60.0f);
    EXPECT_FLOAT_EQ(clone->SizeDelta().y, 10.0f);
    // Positions are relative to the centre of the bounds: -10 less 10 gives -20, and 30 less 10
    // gives 20.
    EXPECT_FLOAT_EQ(flat.Child(0)->GetTransform().LocalPosition().x, -20.0f);
    EXPECT_FLOAT_EQ(flat.Child(1)->GetTransform().LocalPosition().x, 20.0f);

    // An inactive source gives null even though its children are still switched on themselves.
    source.SetActive(false);
    EXPECT_EQ(ui_views::IconPlacer::TransformSpriteRenderersToImagesFlat(source, target), nullptr);
}

// URL pictures through the picture cache on the fake HTTP client; each request waits until the test answers it.
class UrlPicturesTest : public ItemViewsTest {
protected:
    UrlPicturesTest() {
        auto fake = std::make_unique<engine::FakeHttpClient>();
        // The plain pointer is taken before ownership moves to the engine; it stays usable as long
        // as the engine keeps this client.
        http = fake.get();
        engine.SetHttpClient(std::move(fake));
    }
    // Returns real PNG data, since the bytes go through decoding on arrival. The buffer has four
    // bytes per pixel, so 16 by 12 needs 768.
    static std::string Picture(int width, int height) {
        engine::Texture texture("p", width, height);
        texture.SetPixels(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 200));
        return core::PngCodec::Encode(texture);
    }
    void Answer() {
        // Answers the request that has waited longest and fails if none is waiting. A failed
        // ASSERT in this helper leaves the helper but not the test that called it.
        ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok(Picture(16, 12))));
        driver.Frames(2);
    }

    engine::FakeHttpClient* http = nullptr;
};

TEST_F(UrlPicturesTest, ImageIsTransparentUntilThePictureArrivesThenShowsItKeepingItsAspect) {
    engine::Image& image = NewImage();
    // The last flag becomes the image's PreserveAspect, which is checked at the end of the test.
    engine::Promise<void> loaded = ui_views::IconPlacer::LoadTexture(&image, "https://cdn.test/a.png", false, true);
    EXPECT_FLOAT_EQ(image.Color().a, 0.0f);
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_TRUE(loaded.IsPending());
    Answer();
    EXPECT_TRUE(loaded.IsResolved());
    ASSERT_NE(image.Sprite(), nullptr);
    EXPECT_FLOAT_EQ(image.Sprite()->Rect().width, 16.0f);
    EXPECT_FLOAT_EQ(image.Color().a, 1.0f);
    EXPECT_TRUE(image.PreserveAspect());
}

TEST_F(UrlPicturesTest, EmptyOrNonWebAddressesFetchNothing) {
    engine::Image& image = NewImage();
    // Half transparency can't be mistaken for the 0 of a running load or the 1 of a finished one,
    // so any touch of the alpha would show.
    image.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.5f});
    EXPECT_TRUE(ui_views::IconPlacer::LoadTexture(&image, "", false, true).IsResolved());
    EXPECT_FLOAT_EQ(image.Color().a, 0.5f) << "an empty address leaves the image alone";
    for (const char* address : {"file:///etc/passwd", "ftp://cdn.test/a.png", "/img/a.png", "img/icons/Money1"}) {
        SCOPED_TRACE(address);
        engine::Image& other = NewImage();
        // Starting with a sprite shows that a refused address clears the old picture and doesn't
        // just skip the load.
        other.SetSprite(sprites["img/other"]);
        engine::Promise<void> loaded = ui_views::IconPlacer::LoadTexture(&other, address, false, true);
        driver.Frames(2);
        EXPECT_TRUE(loaded.IsResolved());
        EXPECT_EQ(other.Sprite(), nullptr);
        EXPECT_FLOAT_EQ(other.Color().a, 0.0f) << "no picture, so the image stays transparent";
        auto& renderer = Object("Renderer").AddComponent<engine::SpriteRenderer>();
        engine::Promise<void> drawn = ui_views::IconPlacer::LoadTexture(&renderer, address, false, true);
        driver.Frames(2);
        EXPECT_TRUE(drawn.IsResolved());
        // Unlike an image, a sprite renderer ends up opaque although no picture came.
        EXPECT_FLOAT_EQ(renderer.Color().a, 1.0f) << "a renderer is made opaque in any case";
    }
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(UrlPicturesTest, TargetGoneWhileLoadingLeavesThePromisePending) {
    engine::Image& image = NewImage();
    engine::Promise<void> loaded = ui_views::IconPlacer::LoadTexture(&image, "http://cdn.test/a.png", false, true);
    // Destroyed while the request is still waiting. Answer then succeeds, so the picture does
    // arrive, but the promise stays unsettled and code chained to it doesn't run.
    engine.Destroy(image.GetGameObject());
    Answer();
    EXPECT_TRUE(loaded.IsPending());

    engine::GameObject& holder = Object("Holder");
    engine::Promise<engine::RectTransform*> placed =
        ui_views::IconPlacer::LoadAndInstantiateTexture(holder, "http://cdn.test/b.png", false);
    Answer();
    ASSERT_TRUE(placed.IsResolved());
    ASSERT_NE(placed.Value(), nullptr);
    // The new object takes its name from the address, so it can be found under the holder.
    EXPECT_EQ(placed.Value()->GetGameObject().Name(), "http://cdn.test/b.png");
    EXPECT_FALSE(placed.Value()->GetGameObject().GetComponent<engine::Image>()->PreserveAspect());
    std::string refused;
    // An empty address is an error here, whereas LoadTexture quietly resolves, so a caller of this
    // function needs a failure handler.
    ui_views::IconPlacer::LoadAndInstantiateTexture(holder, "", false)
        .Done([](engine::RectTransform*) {}, [&](const engine::Error& error) { refused = error.ToString(); });
    EXPECT_NE(refused.find("LoadAndInstantiateTexture: Empty or null url"), std::string::npos) << refused;
}

TEST_F(ItemViewsTest, ArtifactAtTheTopLevelShowsNoPriceAndNoUpgradeMarker) {
    player::UserArtifact* artifact = user->Artifacts()->Get(1);
    ASSERT_NE(artifact, nullptr);
    // At level 2 no further upgrade exists and GetUpgradeCards is null, so the view has to manage
    // without a needed amount.
    artifact->Update(2);
    ASSERT_EQ(artifact->GetUpgradeCards(), nullptr) << "the small design has one upgrade";
    engine::GameObject& root = Object("Artifact");
    auto& view = root.AddComponent<ui_views::ArtifactFullView>();
    auto& progress_text = NewText(&root, "Progress");
    auto& slider = Object("Slider", &root).AddComponent<engine::Slider>();
    engine::GameObject& marker = Object("Notif", &root);
    view.SetParts(&Object("Icon", &root).AddComponent<engine::Image>(), nullptr);
    view.SetFullParts(&NewText(&root, "Name"), &NewText(&root, "Level"), &progress_text, &slider, &marker);
    // Money and cards are plentiful, so the marker can stay off for one reason alone: there is
    // nothing left to upgrade.
    SetAmount(MONEY1, 100000);
    SetAmount(CARD_ARTIFACT_1, 50);
    view.Init(artifact);
    EXPECT_FALSE(marker.ActiveSelf());
    // The missing need is shown as 0, which also becomes the slider's maximum.
    EXPECT_EQ(progress_text.Text(), "50/0");
    EXPECT_FLOAT_EQ(slider.MaxValue(), 0.0f);
    // A change after Init makes the view refresh through its subscription, which must cope with
    // the missing upgrade as well.
    SetAmount(CARD_ARTIFACT_1, 60);
    EXPECT_FALSE(marker.ActiveSelf());
}

// Stands in for the real unit card and records which Init overload ran: "user" for the player's
// own unit, "unit" for the static data, "none" for a null pointer in either.
class StubUnitCard : public engine::Component, public ui_views::IUnitCardInit {
public:
    void Init(player::UserUnit* user_unit) override { calls.push_back(user_unit != nullptr ? "user" : "none"); }
    void Init(const static_data::Unit* unit, std::function<void()>) override {
        calls.push_back(unit != nullptr ? "unit" : "none");
    }
    std::vector<std::string> calls;
};

TEST_F(ItemViewsTest, CardCountShowsNoNumberForOneAndZeroForNone) {
    engine.RegisterTemplate("Cards/Unit", [](engine::GameObject& object) { object.AddComponent<StubUnitCard>(); });
    engine::GameObject& root = Object("Card");
    engine::GameObject& container = Object("Container", &root);
    auto& text = NewText(&container, "Count");
    auto& view = root.AddComponent<ui_views::CardCountView>();
    // The card is created inside the same container that holds the count text, which is why the
    // test finds it at child index 1.
    view.SetParts(&text, "Cards/Unit", "Cards/Artifact", container.GetComponent<engine::RectTransform>());
    view.SetCard(Count(CARD_UNIT_11, 1));
    EXPECT_EQ(text.Text(), "");
    view.SetCard(Count(CARD_UNIT_11, 0));
    EXPECT_EQ(text.Text(), "0");
    driver.Frames(1);
    // Two SetCard calls have been made, but one card remains after the frame; cards don't pile up.
    ASSERT_EQ(container.ChildCount(), 2u) << "the count text and one card";
    auto* card = container.Child(1)->GetComponent<StubUnitCard>();
    ASSERT_NE(card, nullptr);
    // The unit was handed over through the player's overload, and the remaining card was
    // initialised once.
    EXPECT_EQ(card->calls, (std::vector<std::string>{"user"}));

    auto& mini = Object("Mini").AddComponent<ui_views::MiniCardCountView>();
    engine::GameObject& mini_container = Object("MiniContainer");
    mini.SetParts(&NewText(&mini_container), "Cards/Unit", mini_container.GetComponent<engine::RectTransform>());
    mini.SetCard(Count(CARD_ARTIFACT_1, 4));
    EXPECT_EQ(mini.CountText()->Text(), "4");
    // The single child is the count text; no card object was added for the artifact.
    EXPECT_EQ(mini_container.ChildCount(), 1u) << "an artifact card shows only the count";
}

TEST_F(ItemViewsTest, ArtifactFullViewFollowsLevelCardsAndFirstCurrency) {
    player::UserArtifact* artifact = user->Artifacts()->Get(1);
    ASSERT_NE(artifact, nullptr);
    artifact->Update(1);
    engine::GameObject& root = Object("Artifact");
    auto& view = root.AddComponent<ui_views::ArtifactFullView>();
    auto& level = NewText(&root, "Level");
    auto& progress_text = NewText(&root, "Progress");
    auto& slider = Object("Slider", &root).AddComponent<engine::Slider>();
    engine::GameObject& marker = Object("Notif", &root);
    view.SetParts(&Object("Icon", &root).AddComponent<engine::Image>(), nullptr);
    view.SetFullParts(&NewText(&root, "Name"), &level, &progress_text, &slider, &marker);
    view.Init(artifact);
    EXPECT_EQ(level.Text(), "lvl 1");
    const static_data::ItemCount* needed = artifact->GetUpgradeCards();
    ASSERT_NE(needed, nullptr);
    // The need is read from the game data, so the limits tested below hold for whatever number the
    // design asks.
    const int64_t need = needed->Count;
    EXPECT_EQ(progress_text.Text(), "0/" + std::to_string(need));
    EXPECT_FALSE(marker.ActiveSelf());
    // Money is settled first and stays ample, so from here on the number of cards alone decides
    // about the marker.
    SetAmount(MONEY1, 100000);
    SetAmount(CARD_ARTIFACT_1, need - 1);
    EXPECT_FALSE(marker.ActiveSelf());
    SetAmount(CARD_ARTIFACT_1, need);
    EXPECT_TRUE(marker.ActiveSelf()) << "exactly enough";
    EXPECT_EQ(progress_text.Text(), std::to_string(need) + "/" + std::to_string(need));
    EXPECT_EQ(slider.Value(), static_cast<float>(need));
}

// Counts the runs of the protected hook, which a test could not observe from outside.
class CountingList : public ui_views::ItemCountList {
public:
    int inited = 0;

protected:
    void OnInited() override { ++inited; }
};

TEST_F(ItemViewsTest, EmptyListRemovesOldViewsAndStillRunsOnInited) {
    engine.RegisterTemplate("Views/ItemCount", [](engine::GameObject& object) {
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<ItemCountView>();
    });
    engine::GameObject& root = Object("List");
    engine::GameObject& shown_template = Object("Template", &root);
    auto& list = root.AddComponent<CountingList>();
    // The template object belongs to the visible tree as a sample, so the list switches it off, as
    // checked below.
    list.SetParts(nullptr, nullptr, "Views/ItemCount", &shown_template);
    list.Init({Count(MONEY1, 5), Count(SCROLL, 2)}, nullptr);
    ASSERT_EQ(list.Views().size(), 2u);
    EXPECT_EQ(list.Views()[1]->Count(), 2);
    // An empty list takes the same path as a filled one: the two old views go, and the hook runs a
    // second time.
    list.Init({}, nullptr);
    EXPECT_TRUE(list.Views().empty());
    EXPECT_FALSE(shown_template.ActiveSelf());
    EXPECT_EQ(list.inited, 2);
}

} // namespace
