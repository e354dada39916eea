/*
 * Shows how much of the recruit currency the player holds, sells recruits and lists what they
 * brought. Init takes the cost from the settings and binds the amount label and the button; a
 * click runs Recruit, which checks the cost again, empties the list and sends the request. The
 * answer goes to the player's data first and to ShowGranted second. The amount label follows the
 * item's property, so the window never subtracts the cost itself.
 */
#include "windows/unit_recruit_window.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "foundation/utils_children.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item_count_extension.h"
#include "static_data/static_data.h"
#include "ui_views/views_hooks.h"
#include "windows/choice_window_parts.h"
#include "windows/drop_copies.h"
#include "windows/recruit_answer.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <optional>

namespace windows {

namespace {

constexpr const char* TAG = "[UnitRecruitWindow] ";

player::PlayerContext* Player() {
    return ui_views::Hooks().player;
}

// Reads the recruit cost from the settings, or nothing while the player context, the static data,
// the settings or the cost itself is missing. Init and Recruit both go through here, so a click
// uses the current cost.
std::optional<static_data::ItemCount> Cost() {
    player::PlayerContext* context = Player();
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    if (settings == nullptr || !settings->RecruitCost) {
        return std::nullopt;
    }
    return static_data::ItemCount(settings->RecruitCost->ItemId, settings->RecruitCost->Count, std::nullopt, data);
}

// The sprite's promise is finished with two empty handlers: the window does not wait for the
// picture and ignores a failure to load it.
void IgnoreSprite(engine::Promise<ui_views::ItemCountView::SpritePtr> promise) {
    promise.Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
}

} // namespace

void UnitRecruitWindow::SetParts(const Parts& parts) {
    m_user_amount = engine::Handle<ui_views::ItemCountView>(parts.user_amount);
    m_recruit = engine::Handle<ui_views::ButtonTextIcon>(parts.recruit);
    m_content = engine::Handle<engine::GameObject>(parts.content);
}

engine::Handle<UnitRecruitWindow> UnitRecruitWindow::Of() {
    return windows::Of<UnitRecruitWindow>(false, true, [](UnitRecruitWindow& window) { window.Init(); });
}

void UnitRecruitWindow::Init() {
    const std::optional<static_data::ItemCount> cost = Cost();
    if (!cost) {
        core::GameLogger::error(std::string(TAG) + "No recruit cost in the settings: recruits cannot be bought");
        // Without a cost the button is locked and Init returns before SetOnClick, so no click
        // handler is attached and the amount is left unset.
        if (ui_views::ButtonTextIcon* button = m_recruit.Get()) {
            button->SetLock(true, false);
        }
        return;
    }
    player::PlayerContext* context = Player();
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    const static_data::Item* item = cost->GetItem();
    if (ui_views::ItemCountView* amount = m_user_amount.Get()) {
        // The label starts at 0; the subscription below supplies the held number, and 0 remains if
        // there is no user or no such property.
        const static_data::ItemCount shown(item, 0);
        IgnoreSprite(amount->SetItemCount(&shown));
        const auto* held = item != nullptr && user != nullptr && user->Items() != nullptr
                               ? user->Items()->GetReactiveProperty(item)
                               : nullptr;
        if (held != nullptr) {
            engine::Handle<ui_views::ItemCountView> view(amount);
            m_subscriptions.Add(held->Subscribe([view](const std::int64_t& count) {
                if (ui_views::ItemCountView* label = view.Get()) {
                    label->SetCount(count);
                }
            }));
        }
    }
    if (ui_views::ButtonTextIcon* button = m_recruit.Get()) {
        button->SetItemCount(*cost, nullptr, true);
        engine::Handle<UnitRecruitWindow> self(this);
        button->SetOnClick([self] {
            if (UnitRecruitWindow* window = self.Get()) {
                window->Recruit();
            }
        });
    }
}

void UnitRecruitWindow::Recruit() {
    const std::optional<static_data::ItemCount> cost = Cost();
    // Checked at the click, because the held amount can change after Init. Too little ends in
    // silence: nothing is cleared or sent.
    if (!cost || !cost->EnoughInUser()) {
        return;
    }
    // The last recruits go before the request is sent, so the list is empty while waiting and
    // stays empty if it fails.
    if (engine::GameObject* content = m_content.Get()) {
        foundation::Utils::ClearChildren(*content, {});
    }
    player::PlayerContext* context = Player();
    network::QueryManager* queries = context != nullptr ? context->Queries() : nullptr;
    if (queries == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No request service: the recruit is not sent");
        return;
    }
    engine::Handle<UnitRecruitWindow> self(this);
    queries->RequestPromise(std::make_shared<network::UnitRecruitOperation>(1), true)
        .Done(
            [self](const std::shared_ptr<const network::UnitRecruitResponse>& answer) {
                // The updater runs even when the window has been closed meanwhile, so what the
                // answer granted still reaches the player's data; only the listing depends on the
                // window.
                if (player::PlayerContext* current = Player()) {
                    current->Updater().Update(*answer);
                }
                if (UnitRecruitWindow* window = self.Get()) {
                    window->ShowGranted(*answer);
                }
            },
            [](const engine::Error& error) {
                core::GameLogger::warning(std::string(TAG) + "Failed to recruit: " + error.ToString());
            });
}

// Turns the answer into item counts and adds a cell for each entry that GetUniqueItemCounts
// returns. It only appends; emptying the list is Recruit's job.
void UnitRecruitWindow::ShowGranted(const network::UnitRecruitResponse& answer) {
    player::PlayerContext* context = Player();
    const std::vector<static_data::ItemCount> granted =
        GrantedItems(BoundRecruits(answer, context != nullptr ? context->Static() : nullptr));
    engine::GameObject* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    for (const static_data::ItemCount& item : static_data::ItemCountExtension::GetUniqueItemCounts(granted)) {
        AddDropCell(*content, REWARD_TEMPLATE, item);
    }
    if (auto* rect = content->GetComponent<engine::RectTransform>()) {
        // Lays the row out now instead of at the next layout pass, so the new cells do not appear
        // unplaced.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

std::vector<ui_views::ItemCountView*> UnitRecruitWindow::Listed() const {
    std::vector<ui_views::ItemCountView*> listed;
    if (const engine::GameObject* content = m_content.Get()) {
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            engine::GameObject* child = content->Child(i);
            // A child can be attached and no longer alive, so that is tested before its component
            // is read. The pointers returned are good only until the next Recruit clears the list.
            if (auto* view = child->IsAlive() ? child->GetComponent<ui_views::ItemCountView>() : nullptr) {
                listed.push_back(view);
            }
        }
    }
    return listed;
}

void UnitRecruitWindow::OnDestroy() {
    m_subscriptions.Dispose();
    ui::AbstractWindow::OnDestroy();
}

void UnitRecruitWindow::RegisterTemplate(engine::Engine& engine) {
    // ShowGranted makes its cells from REWARD_TEMPLATE, so it has to be registered along with the
    // window.
    RegisterDropItemTemplate(engine, REWARD_TEMPLATE);
    frames::RegisterWindowTemplate<UnitRecruitWindow>(engine, BuildTemplate);
}

void UnitRecruitWindow::BuildTemplate(engine::GameObject& root) {
    engine::Engine& engine = root.GetEngine();
    engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1000.0f}).content;
    Parts parts;
    engine::GameObject& amount = engine.CreateObject("UserAmount", &content);
    BuildDropItem(amount);
    amount.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 380.0f});
    parts.user_amount = amount.GetComponent<ui_views::ItemCountView>();
    engine::GameObject& scroll = engine.CreateObject("Scroll", &content);
    engine::RectTransform& viewport = frames::AddRect(scroll, {860.0f, 400.0f}, {0.0f, 40.0f});
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    // The scroll object's own rect is the viewport, and the list below it is the content that
    // moves, sideways only.
    view.SetViewport(&viewport);
    view.SetHorizontal(true);
    view.SetVertical(false);
    engine::GameObject& list = engine.CreateObject("Content", &scroll);
    engine::RectTransform& list_rect = frames::AddRect(list, {860.0f, 200.0f});
    auto& row = list.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(10.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    view.SetContent(&list_rect);
    parts.content = &list;
    parts.recruit = &frames::PriceButton(content, "Recruit", {0.0f, -360.0f});
    root.AddComponent<UnitRecruitWindow>().SetParts(parts);
}

} // namespace windows
