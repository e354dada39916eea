/*
 * Checks that the test windows can live beside real ones of the same simple name and that losing
 * one does not hang the battle. The first case registers a second LevelEndWindow on the built-in
 * path, opens both and looks each up by type. The second destroys a window's object directly and
 * expects the promise handed to the battle to resolve all the same.
 */
#include "battle/game_stats_base.h"
#include "battle_fixture.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "ui/abstract_window.h"
#include "ui/windows_holder.h"

#include <gtest/gtest.h>
#include <string>

namespace battle_test {
namespace {

// The game's own level-end window, of the stand-in's simple name, on the built-in row of that name.
namespace game_windows {
class LevelEndWindow : public ui::AbstractWindow {};
} // namespace game_windows

class StandInWindowsTest : public BattleFixture {
protected:
    // Searches the fixture's collected log for the window holder's tag, which a clash of names or
    // paths would be expected to leave there.
    bool Warned() const {
        for (const std::string& line : logs) {
            if (line.find("[WindowsHolder]") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(StandInWindowsTest, TheGamesOwnWindowsKeepTheirTemplatesBesideTheStandIns) {
    engine.RegisterTemplate("Windows/LevelEndWindow", [this](engine::GameObject& object) {
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::CanvasGroup>();
        engine.CreateObject("Content", &object).AddComponent<engine::RectTransform>();
        object.AddComponent<game_windows::LevelEndWindow>();
    });
    // Both types share a simple name, yet each must lead to its own path.
    EXPECT_EQ(ui::WindowsHolder::TryGetPath<game_windows::LevelEndWindow>(), "Windows/LevelEndWindow");
    EXPECT_EQ(ui::WindowsHolder::TryGetPath<battle_test::LevelEndWindow>(), "Windows/StandIns/LevelEndWindow");

    auto* own = controller->ScreenChange<game_windows::LevelEndWindow>(false);
    ASSERT_NE(own, nullptr);
    battle::GameStatsBase stats;
    windows->LevelEnd(stats, {}, nullptr);
    auto* stand_in = controller->GetOpenWindow<battle_test::LevelEndWindow>();
    ASSERT_NE(stand_in, nullptr);
    // Opening the second window must leave the first open and still found under its own type.
    EXPECT_EQ(controller->GetOpenWindow<game_windows::LevelEndWindow>(), own);
    EXPECT_EQ(stand_in->GetGameObject().Name(), "LevelEndWindow");
    EXPECT_FALSE(Warned());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StandInWindowsTest, AStandInDestroyedWithoutClosingEndsTheWaitOnIt) {
    battle::GameStatsBase stats;
    engine::Promise<void> level_end = windows->LevelEnd(stats, {}, nullptr);
    auto* window = controller->GetOpenWindow<battle_test::LevelEndWindow>();
    ASSERT_NE(window, nullptr);
    // Removes the object without calling Close, so the promise has to be settled by the
    // destruction itself, which the next frame carries through.
    engine.Destroy(window->GetGameObject());
    Frames(1);
    EXPECT_TRUE(level_end.IsResolved()) << "the battle goes on without the window";
}

} // namespace
} // namespace battle_test
