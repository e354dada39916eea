/*
 * Runs the windows that show claimed items and cards, and registers the templates they are built
 * from. Of opens a window and passes it to Init, which fills the title, wires the claim button and
 * creates or finds the cells. The item and many-cards windows then lock closing and reveal their
 * hidden cells through a chain of timed RevealNext calls, unlocking when the list runs out. The
 * mythic and one-card windows fill a single card and add no lock. Init finds its objects by path,
 * so the names used by the templates at the end must match the paths at the top.
 */
#include "windows/claimed_windows.h"

#include "core/game_logger.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_scroll.h"
#include "foundation/utils_tween.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_units.h"
#include "static_data/item.h"
#include "ui/button_text.h"
#include "ui_views/card_count_view.h"
#include "ui_views/unit_card_view.h"
#include "ui_views/views_hooks.h"
#include "windows/drop_copies.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

namespace windows {

namespace {

constexpr const char* CLAIM = "claim_btn";
// These four are template paths, registered in RegisterClaimedTemplates. The three after them are
// paths inside a window, searched from its root object.
constexpr const char* ITEM_CELL = "Windows/ClaimedItemWindow/Cell";
constexpr const char* UNIT_CARD = "Windows/Claimed/UnitCard";
constexpr const char* ARTIFACT_CARD = "Windows/Claimed/ArtifactCard";
constexpr const char* CARD_CELL = "Windows/ClaimedManyWindow/Cell";
constexpr const char* ITEM_PATTERN = "Content/Scroll/Row/Cell";
constexpr const char* UNITS_GROUP = "Content/Scroll/Units";
constexpr const char* ARTIFACTS_GROUP = "Content/Scroll/Artifacts";

using ui_views::CurrentUser;

// The title and the claim button that closes the window; the button, when the template has one.
ui::ButtonText* FillTitleAndClaim(ui::AbstractWindow& window, const char* title) {
    const engine::GameObject& root = window.GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(title));
    ui::ButtonText* claim = frames::ButtonAt(root, "Content/Claim");
    if (claim != nullptr) {
        claim->SetText(foundation::Localize(CLAIM));
        // The click holds a handle rather than the window itself, so a click that arrives after
        // the window is gone does nothing.
        engine::Handle<ui::AbstractWindow> self(&window);
        claim->SetOnClick([self] {
            if (ui::AbstractWindow* alive = self.Get()) {
                alive->Close();
            }
        });
    }
    return claim;
}

// Changes the window's own close permission and the claim button's lock together, so the two
// cannot disagree. The button is looked up on each call, and a template without one still gets the
// permission.
void SetClosable(ui::AbstractWindow& window, bool closable) {
    window.CanClose().SetValue(closable);
    if (ui::ButtonText* claim = frames::ButtonAt(window.GetGameObject(), "Content/Claim")) {
        claim->SetLocked(!closable);
    }
}

// Destroys the children of the parent except keep; a null keep spares none. The doomed ones are
// gathered first, so the walk by index does not depend on how destroying changes the child list.
void DestroyChildren(engine::GameObject& parent, const engine::GameObject* keep) {
    std::vector<engine::GameObject*> doomed;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i) != keep) {
            doomed.push_back(parent.Child(i));
        }
    }
    for (engine::GameObject* child : doomed) {
        parent.GetEngine().Destroy(*child);
    }
}

// Shows the cell scaled from 0 to 1 over the time with the out-back easing.
void ScaleIn(engine::GameObject& cell, float time) {
    // The scale drops to zero before the cell is activated, otherwise it could appear at full size
    // before it starts to grow.
    cell.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    cell.SetActive(true);
    engine::Handle<engine::GameObject> target(&cell);
    cell.GetEngine()
        .Tweens()
        .To([target] { return target ? target->GetTransform().LocalScale() : engine::Vector3{1.0f, 1.0f, 1.0f}; },
            [target](engine::Vector3 scale) {
                if (engine::GameObject* alive = target.Get()) {
                    alive->GetTransform().SetLocalScale(scale);
                }
            },
            engine::Vector3{1.0f, 1.0f, 1.0f}, time)
        .SetEase(engine::Ease::OutBack)
        .SetLink(cell);
}

// Asks the window's scroll view to bring the cell into view, and does nothing when either part is
// missing. The end and the failure of the scroll are both ignored, so a reveal does not wait for
// it or stop because of it.
void ScrollTo(const engine::GameObject& window, engine::GameObject& cell, const foundation::Utils::ScrollToOptions& options) {
    engine::GameObject* scroll = window.Find("Content/Scroll");
    auto* view = scroll != nullptr ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
    auto* rect = cell.GetComponent<engine::RectTransform>();
    if (view != nullptr && rect != nullptr) {
        foundation::Utils::ScrollToElement(*view, *rect, options).Done([] {}, [](const engine::Error&) {});
    }
}

void BuildCardCell(engine::GameObject& cell) {
    frames::AddRect(cell, {260.0f, 380.0f});
    engine::GameObject& container = cell.GetEngine().CreateObject("Card", &cell);
    engine::RectTransform& rect = frames::AddRect(container, {240.0f, 320.0f}, {0.0f, 20.0f});
    engine::RichText& count = frames::Label(cell, "Count", {240.0f, 50.0f}, {0.0f, -170.0f});
    // The view gets both card template paths and the container rect, since the same cell serves
    // unit and artifact cards.
    cell.AddComponent<ui_views::CardCountView>().SetParts(&count, UNIT_CARD, ARTIFACT_CARD, &rect);
}

void BuildUnitCard(engine::GameObject& card) {
    frames::AddRect(card, {240.0f, 320.0f});
    ui_views::UnitCardView::Parts parts;
    parts.card_back = &card.AddComponent<engine::Image>();
    parts.icon = frames::Box(card, "Icon", {200.0f, 200.0f}, {0.0f, 30.0f}).GetComponent<engine::Image>();
    parts.name = &frames::Label(card, "Name", {220.0f, 40.0f}, {0.0f, 140.0f});
    parts.level = &frames::Label(card, "Level", {80.0f, 40.0f}, {-70.0f, -80.0f});
    engine::GameObject& gauge = frames::Box(card, "Progress", {200.0f, 30.0f}, {0.0f, -130.0f});
    // The gauge object plays two parts: its image is the progress bar and the slider added to it
    // is the progress. The text is its child and moves with it.
    parts.progress_bar = gauge.GetComponent<engine::Image>();
    parts.progress = &gauge.AddComponent<engine::Slider>();
    parts.progress_text = &frames::Label(gauge, "ProgressText", {200.0f, 30.0f});
    card.AddComponent<ui_views::UnitCardView>().SetParts(parts);
}

// A scroll view "Scroll" under the content, over the size, with the content rect given.
engine::GameObject& AddScroll(engine::GameObject& content, engine::Vector2 size, bool horizontal) {
    engine::GameObject& scroll = content.GetEngine().CreateObject("Scroll", &content);
    engine::RectTransform& viewport = frames::AddRect(scroll, size, {0.0f, 20.0f});
    // The scroll content is not set here. The item template sets it to its row, while the
    // many-cards window picks a group in Init. The view moves along one axis, horizontal or
    // vertical, never both.
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    view.SetViewport(&viewport);
    view.SetHorizontal(horizontal);
    view.SetVertical(!horizontal);
    return scroll;
}

} // namespace

// --- the item window ---

engine::Handle<ClaimedItemWindow> ClaimedItemWindow::Of(const std::vector<static_data::ItemCount>& items) {
    // The lambda refers to the caller's list, so it is valid only while that list lives; Init
    // makes the copy the window keeps.
    return windows::Of<ClaimedItemWindow>(false, true, [&](ClaimedItemWindow& window) { window.Init(items); });
}

void ClaimedItemWindow::Init(const std::vector<static_data::ItemCount>& items) {
    // The copy is needed after Init returns, because OnClose gives back exactly this list. If the
    // player holds 150 of an item with 10 of them claimed here, the count reads 140 while the
    // window is open and 150 once it closes.
    m_items = items;
    if (player::UserData* user = CurrentUser(); user != nullptr && user->Items() != nullptr) {
        user->Items()->RemoveItems(m_items);
        // Set only when the removal was really asked for, so closing a window opened without a
        // player adds nothing.
        m_taken = true;
    }
    FillTitleAndClaim(*this, TITLE);
    // From here on, each way out has to lead back to SetClosable with true, or the player could
    // not leave the window. A missing row does it at once, and otherwise RevealNext does it,
    // immediately when there are no cells.
    SetClosable(*this, false);
    engine::GameObject* pattern = GetGameObject().Find(ITEM_PATTERN);
    // A missing pattern also gives a null row, so the single check below guards both pointers.
    engine::GameObject* row = pattern != nullptr ? pattern->Parent() : nullptr;
    if (row == nullptr) {
        SetClosable(*this, true);
        return;
    }
    pattern->SetActive(false);
    // The pattern stays in the row, hidden, because it marks where the cells belong. Other
    // children are cleared before the new cells are added.
    DestroyChildren(*row, pattern);
    m_all.clear();
    for (const static_data::ItemCount& entry : m_items) {
        if (engine::GameObject* cell = AddDropCell(*row, ITEM_CELL, entry)) {
            cell->SetActive(false);
            // A cell that could not be made is skipped, so this list can be shorter than m_items
            // and its indexes need not match.
            m_all.emplace_back(cell);
        }
    }
    m_revealed = 0;
    RevealNext();
}

// Reveals one cell per wait and then calls itself for the next. With three cells and a time of 1
// second they start to grow at about 1, 2 and 3 seconds. The window unlocks as the third starts,
// because the call made right after it finds 3 of 3 revealed.
void ClaimedItemWindow::RevealNext() {
    if (m_revealed >= m_all.size()) {
        SetClosable(*this, true);
        return;
    }
    engine::Handle<ClaimedItemWindow> self(this);
    foundation::Utils::Wait(ScaleAnimationTime, GetGameObject(), false).Then([self] {
        ClaimedItemWindow* window = self.Get();
        if (window == nullptr) {
            return;
        }
        // The count moves on before the cell is checked, so a cell destroyed in the meantime uses
        // up its turn and cannot stall the chain.
        const std::size_t index = window->m_revealed++;
        if (engine::GameObject* cell = window->m_all[index].Get()) {
            ScaleIn(*cell, window->ScaleAnimationTime);
            // The first four cells, 0 to 3, appear without scrolling. With six cells, those at 4
            // and 5 ask for a scroll and m_scrolls ends at 2.
            if (index >= FIRST_SCROLLED) {
                foundation::Utils::ScrollToOptions options;
                options.Animate = true;
                options.AnimationDuration = window->ScrollAnimationTime;
                options.HorizontalAlignment = foundation::Utils::ScrollAlignment::End;
                ScrollTo(window->GetGameObject(), *cell, options);
                ++window->m_scrolls;
            }
        }
        window->RevealNext();
    });
}

void ClaimedItemWindow::OnClose() {
    ui::AbstractWindow::OnClose();
    // The flag is read and cleared in one step, so a repeated close cannot add the items a second
    // time.
    if (!std::exchange(m_taken, false)) {
        return;
    }
    if (player::UserData* user = CurrentUser(); user != nullptr && user->Items() != nullptr) {
        user->Items()->AddItems(m_items);
    } else {
        core::GameLogger::error("[ClaimedItemWindow] no player to give the shown items back to");
    }
}

// --- the many-cards window ---

engine::Handle<ClaimedManyWindow> ClaimedManyWindow::Of(const std::vector<static_data::ItemCount>& cards) {
    return windows::Of<ClaimedManyWindow>(true, true, [&](ClaimedManyWindow& window) { window.Init(cards); });
}

void ClaimedManyWindow::Init(const std::vector<static_data::ItemCount>& cards) {
    FillTitleAndClaim(*this, TITLE);
    engine::GameObject* units = GetGameObject().Find(UNITS_GROUP);
    engine::GameObject* artifacts = GetGameObject().Find(ARTIFACTS_GROUP);
    // Both groups are hidden first, so that only the one chosen below can show.
    for (engine::GameObject* group : {units, artifacts}) {
        if (group != nullptr) {
            group->SetActive(false);
        }
    }
    // This return and the one for a missing group come before closing is locked, so a window with
    // nothing to reveal can be closed straight away.
    if (cards.empty()) {
        return;
    }
    const static_data::Item* first = cards.front().GetItem();
    // The first card decides the group for the whole list, so callers should not mix unit cards
    // and artifacts. A first card without an item counts as an artifact.
    engine::GameObject* group = first != nullptr && first->IsUnitCard() ? units : artifacts;
    if (group == nullptr) {
        return;
    }
    group->SetActive(true);
    if (auto* view = GetGameObject().Find("Content/Scroll") != nullptr
                         ? GetGameObject().Find("Content/Scroll")->GetComponent<engine::ScrollRect>()
                         : nullptr) {
        // The scroll view has to move the group that is shown; the template leaves this choice
        // open because it has two.
        view->SetContent(group->GetComponent<engine::RectTransform>());
    }
    SetClosable(*this, false);
    // Nothing is spared here, unlike in the item window, because the cells come from a registered
    // template and not from a pattern in the group.
    DestroyChildren(*group, nullptr);
    m_all.clear();
    for (const static_data::ItemCount& card : cards) {
        engine::GameObject* cell = GetEngine().Instantiate(CARD_CELL, group);
        if (cell == nullptr) {
            continue;
        }
        cell->SetActive(false);
        if (auto* view = cell->GetComponent<ui_views::CardCountView>()) {
            view->SetCard(card);
        }
        m_all.emplace_back(cell);
    }
    m_revealed = 0;
    RevealNext();
}

// Works as the item window's chain does, but at 0.1 seconds a card: twenty cards start to appear
// over about 2 seconds. A scroll is asked for at each living cell, from the first one on.
void ClaimedManyWindow::RevealNext() {
    if (m_revealed >= m_all.size()) {
        SetClosable(*this, true);
        return;
    }
    engine::Handle<ClaimedManyWindow> self(this);
    foundation::Utils::Wait(ScaleAnimationTime, GetGameObject(), false).Then([self] {
        ClaimedManyWindow* window = self.Get();
        if (window == nullptr) {
            return;
        }
        // The index advances even when the handle is empty, so the chain always reaches the end of
        // the list.
        if (engine::GameObject* cell = window->m_all[window->m_revealed++].Get()) {
            ScaleIn(*cell, window->ScaleAnimationTime);
            foundation::Utils::ScrollToOptions options;
            options.Animate = true;
            options.AnimationDuration = window->ScrollAnimationTime;
            options.VerticalAlignment = foundation::Utils::ScrollAlignment::End;
            options.OffsetY = 80.0f;
            ScrollTo(window->GetGameObject(), *cell, options);
        }
        window->RevealNext();
    });
}

// --- the mythic and one-card windows ---

engine::Handle<ClaimedMythicWindow> ClaimedMythicWindow::Of(const static_data::Item& card) {
    return windows::Of<ClaimedMythicWindow>(true, true, [&](ClaimedMythicWindow& window) { window.Init(card); });
}

void ClaimedMythicWindow::Init(const static_data::Item& card) {
    FillTitleAndClaim(*this, TITLE);
    player::UserData* user = CurrentUser();
    // The card only names a unit; what is shown is the player's own record of it. The unit must
    // therefore already be among the player's units when the window opens.
    player::UserUnit* unit = user != nullptr && user->Units() != nullptr ? user->Units()->Get(card.UnitId) : nullptr;
    engine::GameObject* place = GetGameObject().Find("Content/Card");
    auto* view = place != nullptr ? place->GetComponent<ui_views::UnitCardView>() : nullptr;
    if (view != nullptr && unit != nullptr) {
        view->Init(unit);
    } else {
        // The claim button is wired by now and closing was not locked, so the window can still be
        // dismissed after this error.
        core::GameLogger::error("[ClaimedMythicWindow] no unit of the card " + std::to_string(card.Id) + " to show");
    }
}

engine::Handle<ClaimedOneWindow> ClaimedOneWindow::Of(const static_data::ItemCount& card) {
    return windows::Of<ClaimedOneWindow>(true, true, [&](ClaimedOneWindow& window) { window.Init(card); });
}

void ClaimedOneWindow::Init(const static_data::ItemCount& card) {
    FillTitleAndClaim(*this, TITLE);
    engine::GameObject* place = GetGameObject().Find("Content/Cell");
    if (auto* view = place != nullptr ? place->GetComponent<ui_views::CardCountView>() : nullptr) {
        view->SetCard(card);
    }
}

// --- the openers ---

ui::AbstractWindow* ClaimedWindows::ClaimedMythicWindowOf(const static_data::Item& card) {
    // The openers turn the handle into a plain pointer, which is null when no window was opened.
    // The pointer does not follow the window's life, so a caller that keeps it longer should hold
    // a handle.
    return ClaimedMythicWindow::Of(card).Get();
}
ui::AbstractWindow* ClaimedWindows::ClaimedOneWindowOf(const static_data::ItemCount& item_count) {
    return ClaimedOneWindow::Of(item_count).Get();
}
ui::AbstractWindow* ClaimedWindows::ClaimedManyWindowOf(const std::vector<static_data::ItemCount>& item_counts) {
    return ClaimedManyWindow::Of(item_counts).Get();
}
ui::AbstractWindow* ClaimedWindows::ClaimedItemWindowOf(const std::vector<static_data::ItemCount>& item_counts) {
    return ClaimedItemWindow::Of(item_counts).Get();
}

// --- the templates ---

void RegisterClaimedTemplates(engine::Engine& engine) {
    RegisterDropItemTemplate(engine, ITEM_CELL);
    for (const char* path : {UNIT_CARD, CARD_CELL, ARTIFACT_CARD}) {
        // A path that already has a template keeps it, so calling this again does not replace the
        // cards, and a template registered earlier wins.
        if (engine.HasTemplate(path)) {
            continue;
        }
        const std::string name(path);
        // Compared as a string, so the text of the path decides and not the address of the
        // constant.
        if (name == UNIT_CARD) {
            engine.RegisterTemplate(path, BuildUnitCard);
        } else if (name == CARD_CELL) {
            engine.RegisterTemplate(path, BuildCardCell);
        } else {
            engine.RegisterTemplate(path, [](engine::GameObject& card) {
                // The same size as the "Card" container in BuildCardCell, so an artifact card
                // fills the place a unit card would.
                frames::AddRect(card, {240.0f, 320.0f});
                card.AddComponent<engine::Image>();
            });
        }
    }
    frames::RegisterWindowTemplate<ClaimedItemWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 800.0f}).content;
        frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 300.0f});
        engine::GameObject& scroll = AddScroll(content, {900.0f, 260.0f}, true);
        // "Row" under "Scroll" and "Cell" under "Row" make up the path in ITEM_PATTERN. This cell
        // is the pattern that Init hides; renaming any of them would make Init find no row and
        // unlock the window without showing items.
        engine::GameObject& row = root.GetEngine().CreateObject("Row", &scroll);
        scroll.GetComponent<engine::ScrollRect>()->SetContent(&frames::AddRect(row, {900.0f, 260.0f}));
        engine::GameObject& cell = root.GetEngine().CreateObject("Cell", &row);
        BuildDropItem(cell);
        frames::TextButton(content, "Claim", {0.0f, -300.0f});
        root.AddComponent<ClaimedItemWindow>();
    });
    frames::RegisterWindowTemplate<ClaimedManyWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1400.0f}).content;
        frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 620.0f});
        engine::GameObject& scroll = AddScroll(content, {900.0f, 1000.0f}, false);
        // These names complete UNITS_GROUP and ARTIFACTS_GROUP. The two groups share the same
        // area, which works because Init shows one at a time.
        for (const char* name : {"Units", "Artifacts"}) {
            frames::AddRect(root.GetEngine().CreateObject(name, &scroll), {900.0f, 1000.0f});
        }
        frames::TextButton(content, "Claim", {0.0f, -600.0f});
        root.AddComponent<ClaimedManyWindow>();
    });
    frames::RegisterWindowTemplate<ClaimedMythicWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1000.0f}).content;
        frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 400.0f});
        // Init looks for "Content/Card" and expects the unit card view on that very object, so the
        // card is built in place instead of being instantiated from UNIT_CARD.
        engine::GameObject& card = root.GetEngine().CreateObject("Card", &content);
        BuildUnitCard(card);
        frames::TextButton(content, "Claim", {0.0f, -380.0f});
        root.AddComponent<ClaimedMythicWindow>();
    });
    frames::RegisterWindowTemplate<ClaimedOneWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1000.0f}).content;
        frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 400.0f});
        // Found by Init as "Content/Cell". BuildCardCell puts the count view on this object, and
        // without it Init would leave the window empty of a card.
        engine::GameObject& cell = root.GetEngine().CreateObject("Cell", &content);
        BuildCardCell(cell);
        frames::TextButton(content, "Claim", {0.0f, -380.0f});
        root.AddComponent<ClaimedOneWindow>();
    });
}

} // namespace windows
