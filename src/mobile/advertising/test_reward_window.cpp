#include "mobile/advertising/test_reward_window.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "ui/windows_holder.h"

#include <optional>
#include <string>

namespace mobile {

void TestRewardWindow::RegisterTemplate(engine::Engine& engine) {
    const std::optional<std::string> path = ui::WindowsHolder::TryGetPath<TestRewardWindow>();
    if (!path) {
        return;
    }
    engine.RegisterTemplate(*path, [&engine](engine::GameObject& object) {
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::CanvasGroup>();
        engine::GameObject& content = engine.CreateObject("Content", &object);
        content.AddComponent<engine::RectTransform>();
        object.AddComponent<TestRewardWindow>();
    });
}

} // namespace mobile
