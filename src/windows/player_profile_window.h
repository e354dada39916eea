/*
 * Declares a window that works on parts handed to it rather than searching for them. SetParts
 * turns the raw pointers into handles, and Init later writes through those handles, skipping the
 * labels that are empty. The four mode titles are separate fields, while captions repeated across
 * rows are kept in lists.
 */
#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui_views/player_panels.h"

#include <vector>

namespace windows {

// The player's profile: the player's portrait, nick and experience, and the record of cleared waves per game
// mode (only the normal mode counts; the others are coming).
class PlayerProfileWindow : public ui::AbstractWindow {
public:
    // These are keys that Init passes to foundation::Localize, not the text shown to the player.
    static constexpr const char* WINDOW_TITLE = "profile_window_title";
    static constexpr const char* RECORD_TITLE = "profile_record_title";
    static constexpr const char* NORMAL_TITLE = "profile_normal_title";
    static constexpr const char* HELL_TITLE = "profile_hell_title";
    static constexpr const char* GOD_TITLE = "profile_god_title";
    static constexpr const char* HARD_TITLE = "profile_hard_title";
    static constexpr const char* CLEAR_COUNT_TITLE = "profile_clear_count_title";
    static constexpr const char* COMING_SOON_TITLE = "profile_coming_soon_title";

    // The pointers are not owned, and a label left null simply stays unwritten.
    struct Parts {
        ui_views::PlayerInfoPanel* player_portrait = nullptr;
        engine::RichText* normal_wave_clear = nullptr;
        engine::RichText* window_title = nullptr;
        engine::RichText* record_title = nullptr;
        engine::RichText* normal_title = nullptr;
        engine::RichText* hell_title = nullptr;
        engine::RichText* god_title = nullptr;
        engine::RichText* hard_title = nullptr;
        // These labels hold only the caption; the number itself goes into normal_wave_clear.
        std::vector<engine::RichText*> clear_count_texts;
        std::vector<engine::RichText*> coming_soon_texts;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<PlayerProfileWindow> Of();
    // Run by Of on opening; the user's data is read at that moment only.
    void Init();

    static void RegisterTemplate(engine::Engine& engine);

private:
    engine::Handle<ui_views::PlayerInfoPanel> m_player_portrait;
    engine::Handle<engine::RichText> m_normal_wave_clear;
    engine::Handle<engine::RichText> m_window_title;
    engine::Handle<engine::RichText> m_record_title;
    engine::Handle<engine::RichText> m_normal_title;
    engine::Handle<engine::RichText> m_hell_title;
    engine::Handle<engine::RichText> m_god_title;
    engine::Handle<engine::RichText> m_hard_title;
    std::vector<engine::Handle<engine::RichText>> m_clear_count_texts;
    std::vector<engine::Handle<engine::RichText>> m_coming_soon_texts;
    engine::CompositeDisposable m_disposables;
};

} // namespace windows
