/*
 * Fills the profile window from the current user and builds its template. RegisterTemplate creates
 * the objects, collects pointers to them in a Parts value and hands that to SetParts, which keeps
 * them as handles. Of then opens the window and runs Init, which writes the localized titles,
 * passes the user to the portrait panel and shows the normal mode's wave count. Init reads these
 * values once, so the wave text does not follow later changes by itself.
 */
#include "windows/player_profile_window.h"

#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "foundation/game_hooks.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "ui/window_closer.h"
#include "ui_views/change_name_button.h"
#include "ui_views/change_portrait_button.h"
#include "ui_views/views_hooks.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <string>

namespace windows {

namespace {

// An empty handle is skipped, so Init can run on a window that lacks some of its labels.
void SetText(const engine::Handle<engine::RichText>& text, const std::string& value) {
    if (engine::RichText* label = text.Get()) {
        label->SetText(value);
    }
}

// Keeps the order and the length of the input; a null entry becomes an empty handle, which SetText
// later skips.
std::vector<engine::Handle<engine::RichText>> Handles(const std::vector<engine::RichText*>& texts) {
    std::vector<engine::Handle<engine::RichText>> handles;
    handles.reserve(texts.size());
    for (engine::RichText* text : texts) {
        handles.emplace_back(text);
    }
    return handles;
}

} // namespace

// Only stores the parts and writes no text, so it has to come before Init, which would otherwise
// find empty handles and skip every label.
void PlayerProfileWindow::SetParts(const Parts& parts) {
    m_player_portrait = engine::Handle<ui_views::PlayerInfoPanel>(parts.player_portrait);
    m_normal_wave_clear = engine::Handle<engine::RichText>(parts.normal_wave_clear);
    m_window_title = engine::Handle<engine::RichText>(parts.window_title);
    m_record_title = engine::Handle<engine::RichText>(parts.record_title);
    m_normal_title = engine::Handle<engine::RichText>(parts.normal_title);
    m_hell_title = engine::Handle<engine::RichText>(parts.hell_title);
    m_god_title = engine::Handle<engine::RichText>(parts.god_title);
    m_hard_title = engine::Handle<engine::RichText>(parts.hard_title);
    m_clear_count_texts = Handles(parts.clear_count_texts);
    m_coming_soon_texts = Handles(parts.coming_soon_texts);
}

engine::Handle<PlayerProfileWindow> PlayerProfileWindow::Of() {
    return windows::Of<PlayerProfileWindow>(false, true, [](PlayerProfileWindow& window) { window.Init(); });
}

void PlayerProfileWindow::Init() {
    SetText(m_window_title, foundation::Localize(WINDOW_TITLE));
    SetText(m_record_title, foundation::Localize(RECORD_TITLE));
    SetText(m_normal_title, foundation::Localize(NORMAL_TITLE));
    SetText(m_hell_title, foundation::Localize(HELL_TITLE));
    SetText(m_god_title, foundation::Localize(GOD_TITLE));
    SetText(m_hard_title, foundation::Localize(HARD_TITLE));
    // Localized once before the loop because every counted row shows the same caption; the
    // coming-soon text below works the same way.
    const std::string clear_count = foundation::Localize(CLEAR_COUNT_TITLE);
    for (const auto& text : m_clear_count_texts) {
        SetText(text, clear_count);
    }
    const std::string coming_soon = foundation::Localize(COMING_SOON_TITLE);
    for (const auto& text : m_coming_soon_texts) {
        SetText(text, coming_soon);
    }
    // Both the context and its current user may be missing. The portrait then gets a null user and
    // the wave count shows "0".
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    if (ui_views::PlayerInfoPanel* portrait = m_player_portrait.Get()) {
        portrait->SetUser(user);
    }
    SetText(m_normal_wave_clear, std::to_string(user != nullptr ? user->NormalWaveClear() : 0));
    m_disposables.Clear();
}

void PlayerProfileWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<PlayerProfileWindow>(engine, [](engine::GameObject& root) {
        frames::Popup popup = frames::MakePopup(root, {900.0f, 1200.0f});
        // The shade gets a closer as well as the Close box built further down, so the window has
        // two places that can close it.
        popup.shade->AddComponent<ui::WindowCloser>();
        engine::GameObject& content = *popup.content;
        Parts parts;
        parts.window_title = &frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 520.0f});
        ui_views::PlayerInfoPanel& portrait = frames::PlayerPanel(content, "Player", {0.0f, 330.0f});
        engine::RichText& exp = frames::Label(portrait.GetGameObject(), "Exp", {240.0f, 50.0f}, {80.0f, -60.0f});
        // The nick label was already made by PlayerPanel and is looked up by name, while the
        // experience label is added here. The third info part is left null.
        portrait.SetInfoParts({frames::LabelAt(portrait.GetGameObject(), "Nick"), &exp, nullptr});
        engine::GameObject& change_name = frames::Box(portrait.GetGameObject(), "ChangeName", {70.0f, 70.0f}, {300.0f, 0.0f});
        auto& change_name_press = change_name.AddComponent<engine::Button>();
        change_name.AddComponent<ui_views::ChangeNameButton>().SetButton(&change_name_press);
        // A tap on the portrait opens the portrait change.
        engine::GameObject& change_portrait =
            frames::Box(portrait.GetGameObject(), "ChangePortrait", {140.0f, 140.0f}, {-120.0f, 0.0f});
        auto& change_portrait_press = change_portrait.AddComponent<engine::Button>();
        change_portrait.AddComponent<ui_views::ChangePortraitButton>().SetButton(&change_portrait_press);
        parts.player_portrait = &portrait;
        parts.record_title = &frames::Label(content, "RecordTitle", {820.0f, 80.0f}, {0.0f, 160.0f});
        // The title is a pointer to a field of parts, so one loop can fill a different field for
        // each mode. The counted flag picks between a wave count and a coming-soon text.
        struct Mode {
            const char* name;
            engine::RichText** title;
            bool counted;
        };
        const Mode modes[] = {{"Normal", &parts.normal_title, true},
                              {"Hell", &parts.hell_title, false},
                              {"God", &parts.god_title, false},
                              {"Hard", &parts.hard_title, false}};
        // Rows are 110 high and step down by 130, which leaves a gap of 20; the four rows stand at
        // 40, -90, -220 and -350.
        float y = 40.0f;
        for (const Mode& mode : modes) {
            engine::GameObject& row = root.GetEngine().CreateObject(mode.name, &content);
            frames::AddRect(row, {820.0f, 110.0f}, {0.0f, y});
            *mode.title = &frames::Label(row, "Title", {300.0f, 60.0f}, {-240.0f, 20.0f});
            // Only one mode may be counted: normal_wave_clear is a single pointer, so a second
            // counted row would overwrite the first one's label.
            if (mode.counted) {
                parts.clear_count_texts.push_back(&frames::Label(row, "ClearCount", {300.0f, 50.0f}, {-240.0f, -30.0f}));
                parts.normal_wave_clear = &frames::Label(row, "Waves", {200.0f, 80.0f}, {260.0f, 0.0f});
            } else {
                parts.coming_soon_texts.push_back(&frames::Label(row, "ComingSoon", {400.0f, 60.0f}, {200.0f, 0.0f}));
            }
            y -= 130.0f;
        }
        engine::GameObject& close = frames::Box(content, "Close", {90.0f, 90.0f}, {380.0f, 520.0f});
        close.AddComponent<engine::Button>();
        close.AddComponent<ui::WindowCloser>();
        // Comes last because SetParts copies the pointers, and anything put into parts afterwards
        // would not reach the window.
        root.AddComponent<PlayerProfileWindow>().SetParts(parts);
    });
}

} // namespace windows
