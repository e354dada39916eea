/*
 * Builds the lobby half of the HUD object by object, with sizes and places as plain numbers.
 * BuildMainScreen first registers the missing templates, then makes the pages, the top bar and the
 * tab row, and ends by handing the collected pointers to a new MainScreen. Small helpers make
 * single objects; the Build functions join them and pass them to a view through SetParts. The
 * behaviour lies in those views, not here. Siblings made later lie above earlier ones, so the
 * order of creation matters.
 */
#include "hud/lobby/lobby_templates.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/map_hud_view.h"
#include "hud/lobby/player_modules.h"
#include "hud/lobby/resource_panels.h"
#include "hud/lobby/shop_screen.h"
#include "hud/lobby/units_screen.h"
#include "ui/basic_button.h"
#include "ui/text_hint.h"
#include "ui/tween_slider_float.h"
#include "ui_views/artifact_view.h"
#include "ui_views/item_count_view.h"
#include "ui_views/price_buttons.h"
#include "ui_views/profile_button.h"
#include "ui_views/unit_card_view.h"

#include <string>

namespace hud {

namespace {

using engine::GameObject;
using engine::Vector2;

// The object has its RectTransform before a widget is added to it. The position counts from the
// middle of the parent unless the anchors are changed afterwards, as AnchorTop does; the corner
// arithmetic in Dot relies on that.
GameObject& Node(GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
    GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Leaves the raycast setting alone. Callers switch it off for icons and locks that lie over a
// control, so that a tap lands on the control's own backing.
engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
    return Node(parent, name, size, position).AddComponent<engine::Image>();
}

engine::RichText& Label(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
    auto& text = Node(parent, name, size, position).AddComponent<engine::RichText>();
    text.SetRaycastTarget(false);
    return text;
}

// The game's button kind T over an engine button, which takes the taps (and ignores them while T is locked).
template <class T> T& Control(GameObject& object) {
    // Both components go on the same object, the engine button first because T is handed its
    // address. A T used here must therefore have SetButton.
    auto& button = object.AddComponent<engine::Button>();
    T& control = object.AddComponent<T>();
    // Set now, so clicks bound before the control wakes go to the engine button.
    control.SetButton(&button);
    return control;
}

// A dot in the button's upper right corner, hidden until its flag shows it.
GameObject& Dot(GameObject& parent, Vector2 parent_size) {
    // Half the parent minus half the dot puts the dot's outer edges on the parent's edges. For a
    // 160 by 160 button that is 80 - 18 = 62 on both axes, for a 216 by 180 tab it is 90 and 72.
    // The size passed in must match the parent's real one.
    engine::Image& dot = Picture(parent, "Notif", {36, 36}, {parent_size.x / 2 - 18, parent_size.y / 2 - 18});
    dot.SetRaycastTarget(false);
    dot.GetGameObject().SetActive(false);
    return dot.GetGameObject();
}

MainScreenTab& Tab(GameObject& row, int index) {
    constexpr Vector2 size{216, 180};
    // Index 0 lands at -432, index 2 at 0 and index 4 at 432, so five tabs of 216 fill the row of
    // 1080 without gaps.
    GameObject& object =
        Node(row, "Tab" + std::to_string(index), size, {-432.0f + 216.0f * static_cast<float>(index), 0});
    engine::Image& back_inactive = Picture(object, "BackInactive", size);
    engine::Image& back_active = Picture(object, "BackActive", size);
    engine::Image& icon = Picture(object, "Icon", {100, 100});
    icon.SetRaycastTarget(false);
    engine::RichText& title = Label(object, "Title", {200, 44}, {0, -62});
    engine::Image& lock = Picture(object, "Lock", {70, 70});
    lock.SetRaycastTarget(false);
    lock.GetGameObject().SetActive(false);
    GameObject& alarm = Dot(object, size);
    auto& tab = Control<MainScreenTab>(object);
    // The braces fill MainScreenTab::Parts by position, so this order must follow the order of its
    // fields. The two backs have the same type, as do the alarm and the lock: swapping either pair
    // would still compile and show the wrong state.
    tab.SetParts({&icon, &title, &back_active, &back_inactive, &alarm, &lock.GetGameObject()});
    return tab;
}

template <class T> T& ResourceRow(GameObject& parent, const std::string& name, Vector2 position) {
    GameObject& object = Node(parent, name, {280, 80}, position);
    Picture(object, "Back", {280, 80});
    engine::Image& icon = Picture(object, "Icon", {64, 64}, {-100, 0});
    engine::RichText& amount = Label(object, "Amount", {150, 60}, {0, 0});
    engine::Image& add = Picture(object, "Add", {60, 60}, {105, 0});
    auto& button = Control<ui::BasicButton>(add.GetGameObject());
    auto& panel = object.AddComponent<T>();
    panel.SetParts(&amount, &button, &icon);
    return panel;
}

// Writes the two money panels into parts for MainScreen. The player's panel, the energy panel and
// the buy button are not handed on and are left to their own components.
void BuildTopBar(GameObject& root, MainScreen::Parts& parts) {
    GameObject& player = Node(root, "PlayerPanel", {340, 130}, {-350, 870});
    Picture(player, "Back", {340, 130});
    PlayerPortraitModule& avatar = Node(player, "Avatar", {110, 110}, {-105, 0}).AddComponent<PlayerPortraitModule>();
    avatar.SetContainers(&Node(avatar.GetGameObject(), "AvatarContainer", {100, 100}, {}),
                         &Node(avatar.GetGameObject(), "FrameContainer", {110, 110}, {}));
    avatar.IsCurrent = true;
    engine::RichText& name = Label(player, "Name", {210, 50}, {60, 25});
    engine::RichText& level = Label(player, "Level", {80, 40}, {-60, -45});
    player.AddComponent<PlayerHudInfoPanel>().SetParts(&avatar, &name, &level);
    Control<ui_views::ProfileButton>(player);

    parts.money1 = &ResourceRow<Money1Panel>(root, "Money1Panel", {60, 890});
    parts.money2 = &ResourceRow<Money2Panel>(root, "Money2Panel", {370, 890});

    GameObject& energy = Node(root, "EnergyPanel", {280, 70}, {60, 800});
    Picture(energy, "Back", {280, 70});
    engine::RichText& count = Label(energy, "Energy", {120, 50}, {-60, 0});
    engine::RichText& time_left = Label(energy, "TimeLeft", {130, 44}, {70, 0});
    energy.AddComponent<EnergyPanel>().SetParts(&count, &time_left);
    GameObject& buy = Node(root, "BuyEnergyButton", {70, 70}, {240, 800});
    Picture(buy, "Back", {70, 70});
    Control<BuyEnergyButton>(buy);
}

// Hangs the rect from the top middle of its parent.
void AnchorTop(engine::RectTransform& rect) {
    // With the pivot on the top edge, a rect that gains height grows downwards and its top stays
    // in place. Stacks and scroll contents start at height 0 and depend on this.
    rect.SetAnchorMin({0.5f, 1.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
}

// A clamped vertical scroll view named so, with an empty content hung from its top.
engine::ScrollRect& ClampedScroll(GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
    GameObject& scroll_object = Node(parent, name, size, position);
    auto& scroll = scroll_object.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ScrollMovementType::Clamped);
    // The content begins as wide as the view and without height. VerticalScroll adds a fitter that
    // sets the height; BuildMap puts fitters on the two stacks inside the content and none on the
    // content itself.
    GameObject& content_object = Node(scroll_object, "Content", {size.x, 0}, {});
    auto& content = *content_object.GetComponent<engine::RectTransform>();
    AnchorTop(content);
    scroll.SetContent(&content);
    return scroll;
}

// The wave road between the side buttons: a clamped vertical scroll whose content holds the backdrop tiles, the
// stations (both stacked from the top) and the player's marker.
MapHudView& BuildMap(GameObject& page) {
    // The view is 620 wide to leave room for the side buttons: they stand at 440 with a width of
    // 160, so their inner edge is at 360, while the road ends at 310.
    constexpr Vector2 size{620, 880};
    engine::ScrollRect& scroll = ClampedScroll(page, "MapHud", size, {0, 40});
    GameObject& map_object = scroll.GetGameObject();
    GameObject& content_object = scroll.Content()->GetGameObject();
    // Makes a column that takes its height from its children. Both columns start at the same top
    // edge and lie on each other, so the backdrop has to be made first for the stations to lie
    // above it.
    auto stack = [&content_object](const std::string& name) -> GameObject& {
        GameObject& object = Node(content_object, name, {620, 0}, {});
        AnchorTop(*object.GetComponent<engine::RectTransform>());
        object.AddComponent<engine::VerticalLayoutGroup>();
        object.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
        return object;
    };
    MapHudView::Parts parts;
    parts.scroll = &scroll;
    parts.back_parent = &stack("Backdrop");
    parts.items_parent = &stack("Stations");
    // Made after both columns, so the marker lies above them; it takes no taps, so a station under
    // it can still be pressed.
    engine::Image& marker = Picture(content_object, "Player", {120, 120});
    marker.SetRaycastTarget(false);
    parts.player = &marker.GetGameObject();
    auto& map = map_object.AddComponent<MapHudView>();
    map.SetParts(parts);
    return map;
}

// Play, settings, quests, recruit and the road are handed to HomeScreen. The pass button, the
// starter pack and the offer icon are not; they get their parts here and are left to their own
// classes.
HomeScreen& BuildHome(GameObject& page) {
    GameObject& play_object = Node(page, "PlayButton", {420, 170}, {0, -520});
    Picture(play_object, "Back", {420, 170});
    engine::Image& price_icon = Picture(play_object, "PriceIcon", {60, 60}, {-60, -40});
    price_icon.SetRaycastTarget(false);
    engine::RichText& price = Label(play_object, "Price", {120, 50}, {30, -40});
    engine::RichText& play_title = Label(play_object, "Title", {380, 70}, {0, 30});
    play_title.SetText("Play");
    // The price label is the text field this button works on. The title stays outside it and keeps
    // the word set above.
    auto& play = Control<ui_views::ButtonTextIcon>(play_object);
    play.SetTextFields(&price);
    play.SetIcon(&price_icon);

    GameObject& settings_object = Node(page, "SettingsButton", {110, 110}, {455, 620});
    Picture(settings_object, "Back", {110, 110});
    auto& settings = Control<ui::BasicButton>(settings_object);

    // The side buttons share one size and stand in columns at -440 and 440. Their centres are 190
    // apart (480, 290, 100), which leaves a gap of 30 between them.
    constexpr Vector2 side{160, 160};
    GameObject& quests_object = Node(page, "QuestsButton", side, {-440, 480});
    Picture(quests_object, "Back", side);
    engine::Image& quests_icon = Picture(quests_object, "Icon", {90, 90}, {0, 15});
    quests_icon.SetRaycastTarget(false);
    engine::RichText& quests_label = Label(quests_object, "Label", {150, 40}, {0, -55});
    GameObject& quests_dot = Dot(quests_object, side);
    auto& quests = Control<QuestsButton>(quests_object);
    quests.SetTextFields(&quests_label);
    quests.SetParts(&quests_dot, &quests_icon);

    GameObject& recruit_object = Node(page, "RecruitButton", side, {-440, 290});
    Picture(recruit_object, "Back", side);
    engine::Image& recruit_icon = Picture(recruit_object, "Icon", {90, 90}, {0, 25});
    recruit_icon.SetRaycastTarget(false);
    engine::RichText& recruit_label = Label(recruit_object, "Label", {150, 36}, {0, -25});
    GameObject& slider_object = Node(recruit_object, "Progress", {140, 20}, {0, -55});
    auto& slider = slider_object.AddComponent<engine::Slider>();
    engine::RichText& recruit_amount = Label(recruit_object, "Amount", {140, 30}, {0, -55});
    GameObject& recruit_dot = Dot(recruit_object, side);
    auto& recruit = Control<RecruitButton>(recruit_object);
    recruit.SetTextFields(&recruit_label);
    recruit.SetParts(&slider, &recruit_amount, &recruit_dot, &recruit_icon);

    GameObject& pass_object = Node(page, "PassButton", side, {440, 480});
    Picture(pass_object, "Back", side);
    engine::RichText& pass_label = Label(pass_object, "Label", {150, 40}, {0, -55});
    engine::Image& completed = Picture(pass_object, "Completed", {60, 60}, {0, 15});
    completed.SetRaycastTarget(false);
    completed.GetGameObject().SetActive(false);
    GameObject& pass_dot = Dot(pass_object, side);
    auto& pass = Control<PassButton>(pass_object);
    pass.SetTextFields(&pass_label);
    pass.SetParts(&pass_dot, &completed.GetGameObject());

    GameObject& starter_object = Node(page, "StarterPackIcon", side, {440, 290});
    Picture(starter_object, "Back", side);
    engine::RichText& starter_label = Label(starter_object, "Label", {150, 40}, {0, -55});
    Control<StarterPackIcon>(starter_object).SetTextFields(&starter_label);

    GameObject& offer_object = Node(page, "OfferIcon_first_pay", side, {440, 100});
    Picture(offer_object, "Back", side);
    engine::RichText& offer_label = Label(offer_object, "Label", {150, 40}, {0, -55});
    GameObject& offer_dot = Dot(offer_object, side);
    auto& offer = Control<OfferIconView>(offer_object);
    offer.SetTextFields(&offer_label);
    // The object's name repeats this offer type by hand, so the two have to change together.
    offer.SetOfferType(FIRST_PAY_OFFER_TYPE);
    offer.SetAlarm(&offer_dot);

    auto& home = page.AddComponent<HomeScreen>();
    home.SetParts(&play, &settings, &quests, &recruit);
    MapHudView& map = BuildMap(page);
    // The road lies beneath the page's buttons: its stations scroll past the edges of its view, and one there must
    // not take the press of the button it passes under.
    map.GetGameObject().SetAsFirstSibling();
    home.SetMapHud(&map);
    return home;
}

// The two grids and the divider have fixed places and do not scroll. The owned grid reaches from
// 660 down to 100, the divider from 90 to 30 and the other grid from 0 to -560, so nothing
// overlaps while the rows stay inside their group.
ArtifactsScreen& BuildArtifacts(GameObject& page) {
    auto group = [&page](const std::string& name, Vector2 position) -> GameObject& {
        GameObject& object = Node(page, name, {1000, 560}, position);
        auto& grid = object.AddComponent<engine::GridLayoutGroup>();
        // Five cells fit in a row: 5 * 180 + 4 * 20 = 980 of the 1000 available, while a sixth
        // would need 1180.
        grid.SetCellSize({180, 180});
        grid.SetSpacing({20, 20});
        return object;
    };
    GameObject& owned = group("GroupOwned", {0, 380});
    engine::RichText& divider = Label(page, "NotOwnedDivider", {600, 60}, {0, 60});
    GameObject& not_owned = group("GroupNotOwned", {0, -280});
    auto& screen = page.AddComponent<ArtifactsScreen>();
    screen.SetParts(&owned, &not_owned, &divider, ARTIFACT_VIEW_TEMPLATE);
    return screen;
}

// A page's vertical list: a clamped scroll view whose content grows downwards from its top with its children.
engine::ScrollRect& VerticalScroll(GameObject& page, Vector2 size, Vector2 position) {
    engine::ScrollRect& scroll = ClampedScroll(page, "Scroll", size, position);
    GameObject& content_object = scroll.Content()->GetGameObject();
    // The layout group stacks the children 30 apart and the fitter takes the height from them, so
    // the scroll range follows the list as children come and go.
    content_object.AddComponent<engine::VerticalLayoutGroup>().SetSpacing(30);
    content_object.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
    return scroll;
}

// Builds four buttons over a scrolling list. The buttons lie outside the scroll and stay in place:
// their lower edge is at 655, and the list's top is at -70 + 690 = 620.
UnitsScreen& BuildUnits(GameObject& page) {
    auto text_button = [&page](const std::string& name, Vector2 position) -> ui::ButtonText& {
        GameObject& object = Node(page, name, {240, 90}, position);
        Picture(object, "Back", {240, 90});
        engine::RichText& title = Label(object, "Title", {220, 60});
        auto& button = Control<ui::ButtonText>(object);
        button.SetTextFields(&title);
        return button;
    };
    auto sort_button = [&page](const std::string& name, Vector2 position) -> ui_views::ButtonTextIcon& {
        GameObject& object = Node(page, name, {240, 90}, position);
        Picture(object, "Back", {240, 90});
        engine::RichText& title = Label(object, "Title", {160, 60}, {-30, 0});
        engine::Image& arrow = Picture(object, "Arrow", {50, 50}, {85, 0});
        arrow.SetRaycastTarget(false);
        auto& button = Control<ui_views::ButtonTextIcon>(object);
        button.SetTextFields(&title);
        button.SetIcon(&arrow);
        return button;
    };
    UnitsScreen::Parts parts;
    parts.bookmark_all = &text_button("BookmarkAll", {-390, 700});
    parts.bookmark_mythic = &text_button("BookmarkMythic", {-130, 700});
    parts.sort_tier = &sort_button("SortTier", {130, 700});
    parts.sort_level = &sort_button("SortLevel", {390, 700});

    engine::ScrollRect& scroll = VerticalScroll(page, {1080, 1380}, {0, -70});
    GameObject& content_object = scroll.Content()->GetGameObject();
    // These grids take their height from their rows, so the divider moves down as the owned group
    // grows. Four cards fit in a row: 4 * 240 + 3 * 13 = 999 of 1000.
    auto group = [&content_object](const std::string& name) -> GameObject& {
        GameObject& object = Node(content_object, name, {1000, 0}, {});
        auto& grid = object.AddComponent<engine::GridLayoutGroup>();
        grid.SetCellSize({240, 320});
        grid.SetSpacing({13, 20});
        object.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
        return object;
    };
    parts.scroll = &scroll;
    // The layout places children in the order they are made, so these statements set the order on
    // the page: owned cards, divider, cards not owned.
    parts.group_owned = &group("GroupOwned");
    parts.divider = &Label(content_object, "NotOwnedDivider", {600, 60});
    parts.group_not_owned = &group("GroupNotOwned");
    parts.unit_template = UNIT_CARD_TEMPLATE;
    auto& screen = page.AddComponent<UnitsScreen>();
    screen.SetParts(parts);
    return screen;
}

ShopScreen& BuildShop(GameObject& page) {
    engine::ScrollRect& scroll = VerticalScroll(page, {1080, 1500}, {0, -30});
    GameObject& content_object = scroll.Content()->GetGameObject();
    ShopScreen::Parts parts;
    parts.scroll = &scroll;
    parts.content = &content_object;
    // Made here as the first child of the list, so the timer stands above groups added later.
    parts.daily_shop_timer = &Label(content_object, "DailyShopTimer", {600, 60});
    // The array is indexed by the value of GroupKind, so a new kind needs an entry here and a path
    // in RegisterPlainBankGroups.
    parts.templates[static_cast<int>(ShopScreen::GroupKind::Ordinary)] = BANK_GROUP_TEMPLATE;
    parts.templates[static_cast<int>(ShopScreen::GroupKind::DailyReset)] = BANK_DAILY_RESET_GROUP_TEMPLATE;
    parts.templates[static_cast<int>(ShopScreen::GroupKind::Mining)] = BANK_ARTIFACT_GROUP_TEMPLATE;
    parts.templates[static_cast<int>(ShopScreen::GroupKind::StarterPacks)] = BANK_PACKS_GROUP_TEMPLATE;
    auto& screen = page.AddComponent<ShopScreen>();
    screen.SetParts(parts);
    return screen;
}

// A titled group that shows no packs, where the game registered no group view of that kind.
void RegisterPlainBankGroups(engine::Engine& engine) {
    for (const char* path : {BANK_GROUP_TEMPLATE, BANK_DAILY_RESET_GROUP_TEMPLATE, BANK_ARTIFACT_GROUP_TEMPLATE,
                             BANK_PACKS_GROUP_TEMPLATE}) {
        // Each path is checked by itself: a game that registers two of the four group views keeps
        // those two and gets plain ones for the rest.
        if (engine.HasTemplate(path)) {
            continue;
        }
        engine.RegisterTemplate(path, [](GameObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({1000, 120});
            engine::RichText& title = Label(root, "Title", {900, 70}, {0, 20});
            root.AddComponent<BankGroupAbstractView>().SetTitleText(&title);
        });
    }
}

// A card already registered at this path stays. Otherwise the builder below collects
// UnitCardView::Parts step by step and hands them over at the end, when the parts exist.
void RegisterUnitCard(engine::Engine& engine) {
    if (engine.HasTemplate(UNIT_CARD_TEMPLATE)) {
        return;
    }
    engine.RegisterTemplate(UNIT_CARD_TEMPLATE, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({240, 320});
        ui_views::UnitCardView::Parts parts;
        // The root carries both the card's back and the select button made below, so the whole
        // card can be pressed. The icon and the fill bar give up taps for the same reason.
        parts.card_back = &root.AddComponent<engine::Image>();
        parts.icon = &Picture(root, "Icon", {200, 200}, {0, 30});
        parts.icon->SetRaycastTarget(false);
        parts.name = &Label(root, "Name", {220, 40}, {0, 140});
        parts.level = &Label(root, "Level", {80, 40}, {-70, -80});
        GameObject& gauge = Node(root, "Progress", {200, 30}, {0, -130});
        parts.progress_bar = &Picture(gauge, "Fill", {200, 30});
        parts.progress_bar->SetRaycastTarget(false);
        parts.progress = &gauge.AddComponent<engine::Slider>();
        parts.progress_text = &Label(gauge, "ProgressText", {200, 30});
        parts.mythic_item_icon = &Picture(root, "MythicIcon", {40, 40}, {-90, 130}).GetGameObject();
        parts.mythic_item_icon->SetActive(false);
        // The size must match the one set on the root above: the dot lands at 120 - 18 = 102 and
        // 160 - 18 = 142.
        parts.upgrade_notif = &Dot(root, {240, 320});
        parts.select_button = &Control<ui::BasicButton>(root);
        root.AddComponent<ui_views::UnitCardView>().SetParts(parts);
    });
}

// Registers two templates with separate checks. The first uses a block and not an early return,
// because the station item still has to be registered when a backdrop tile is already there.
void RegisterMapTemplates(engine::Engine& engine) {
    if (!engine.HasTemplate(MAP_BACK_ITEM_TEMPLATE)) {
        engine.RegisterTemplate(MAP_BACK_ITEM_TEMPLATE, [](GameObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({620, 700});
            root.AddComponent<engine::Image>().SetRaycastTarget(false);
        });
    }
    if (engine.HasTemplate(MAP_HUD_ITEM_TEMPLATE)) {
        return;
    }
    engine.RegisterTemplate(MAP_HUD_ITEM_TEMPLATE, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({620, 300});
        MapHudItemView::Parts parts;
        // The station's picture is on the root with its button and keeps its taps, so the item can
        // be pressed over its 620 by 300 area. The reward and the lock give theirs up; the claim
        // button has a backing of its own.
        engine::Image& station = root.AddComponent<engine::Image>();
        (void)station;
        parts.button = &Control<ui::BasicButton>(root);
        parts.monster_container = &Node(root, "MonsterContainer", {200, 200}, {-180, 20});
        parts.title = &Label(root, "Title", {300, 50}, {60, 110});
        parts.wave_number = &Label(root, "WaveNumber", {80, 50}, {-270, 110});
        GameObject& reward = Node(root, "Reward", {120, 120}, {60, 10});
        engine::Image& reward_icon = reward.AddComponent<engine::Image>();
        reward_icon.SetRaycastTarget(false);
        engine::RichText& reward_count = Label(reward, "Count", {120, 40}, {0, -50});
        auto& reward_view = reward.AddComponent<ui_views::ItemCountView>();
        reward_view.SetParts(&reward_icon, &reward_count);
        parts.reward = &reward_view;
        engine::Image& lock = Picture(root, "Lock", {80, 80}, {220, 10});
        lock.SetRaycastTarget(false);
        parts.lock = &lock.GetGameObject();
        GameObject& claim_object = Node(root, "ClaimButton", {200, 80}, {200, -100});
        Picture(claim_object, "Back", {200, 80});
        engine::RichText& claim_text = Label(claim_object, "Text", {180, 60});
        auto& claim = Control<ui::ButtonText>(claim_object);
        claim.SetTextFields(&claim_text);
        parts.claim_button = &claim;
        // The hint reaches outside the item: it spans 120 to 320, while the station's top edge is
        // at 150.
        GameObject& hint_object = Node(root, "Hint", {460, 200}, {0, 220});
        hint_object.AddComponent<engine::Image>();
        engine::RichText& hint_title = Label(hint_object, "Title", {420, 50}, {0, 60});
        engine::RichText& hint_message = Label(hint_object, "Message", {420, 120}, {0, -20});
        auto& hint = hint_object.AddComponent<ui::TextHint>();
        hint.SetTexts(&hint_title, &hint_message);
        parts.hint = &hint;
        root.AddComponent<MapHudItemView>().SetParts(parts);
    });
}

// The root's image is the backing for the press, and the icon over it takes none. The size of 180
// equals the grid cells in BuildArtifacts, so change both together.
void RegisterArtifactView(engine::Engine& engine) {
    if (engine.HasTemplate(ARTIFACT_VIEW_TEMPLATE)) {
        return;
    }
    engine.RegisterTemplate(ARTIFACT_VIEW_TEMPLATE, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({180, 180});
        root.AddComponent<engine::Image>();
        engine::Image& icon = Picture(root, "Icon", {150, 150});
        icon.SetRaycastTarget(false);
        auto& button = Control<ui::BasicButton>(root);
        root.AddComponent<ui_views::ArtifactView>().SetParts(&icon, &button);
    });
}

} // namespace

void BuildMainScreen(GameObject& root) {
    engine::Engine& engine = root.GetEngine();
    // The templates come first, as the pages make copies of them by path. Each Register function
    // leaves a path alone that already has a template, so a second build on the same engine
    // registers nothing twice.
    RegisterArtifactView(engine);
    RegisterUnitCard(engine);
    RegisterMapTemplates(engine);
    RegisterPlainBankGroups(engine);
    MainScreen::Parts parts;
    // The pages reach from 800 down to -760 and the tab row from -780 to -960, so 20 units remain
    // between them.
    constexpr Vector2 page_size{1080, 1560};
    constexpr Vector2 page_position{0, 20};
    GameObject& pages = Node(root, "Pages", page_size, page_position);
    // The names stand in the order of the screen indices; the same index picks the builder below
    // and the slot in parts.screens. If the TAB constants change, this list has to change with
    // them.
    const char* const names[MainScreen::SCREEN_COUNT] = {"ShopScreen", "UnitsScreen", "HomeScreen", "ArtifactsScreen"};
    for (int i = 0; i < MainScreen::SCREEN_COUNT; ++i) {
        GameObject& page = Node(pages, names[i], page_size, {});
        if (i == MainScreen::TAB_MAIN) {
            parts.screens[static_cast<size_t>(i)] = &BuildHome(page);
        } else if (i == MainScreen::TAB_UNITS) {
            parts.screens[static_cast<size_t>(i)] = &BuildUnits(page);
        } else if (i == MainScreen::TAB_ARTIFACTS) {
            parts.screens[static_cast<size_t>(i)] = &BuildArtifacts(page);
        } else {
            // What is left is the shop, so a new page needs its own branch or it would be built as
            // a second shop.
            parts.screens[static_cast<size_t>(i)] = &BuildShop(page);
        }
    }
    // Built after the pages so that it lies above them: the energy panel's lower edge at 765
    // reaches below the pages' top edge at 800.
    BuildTopBar(root, parts);
    GameObject& row = Node(root, "Tabs", {1080, 180}, {0, -870});
    for (int i = 0; i < MainScreen::TAB_COUNT; ++i) {
        parts.tabs[static_cast<size_t>(i)] = &Tab(row, i);
    }
    // Comes last, when parts is complete; SetParts copies the pointers into handles, so the local
    // struct may go afterwards.
    root.AddComponent<MainScreen>().SetParts(parts);
}

} // namespace hud
