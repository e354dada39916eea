/*
 * Runs tweens on real components through an engine's frame loop and reads the components
 * afterwards. A tween moves on as its engine runs frames, so each test builds its own engine,
 * starts the tweens and then runs enough frames to outlast them.
 */
#include "engine/engine.h"
#include "engine/tween_manager.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/sprite_renderer.h"
#include "engine/widgets/widget_tweens.h"

#include <gtest/gtest.h>

namespace {

TEST(WidgetTweensTest, FadesReachTheirAlphaAndKeepTheColour) {
    engine::Engine e;
    auto& o = e.CreateObject("panel");
    auto& image = o.AddComponent<engine::Image>();
    image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    auto& group = o.AddComponent<engine::CanvasGroup>();
    auto& renderer = e.CreateObject("sprite").AddComponent<engine::SpriteRenderer>();
    engine::DoFade(image, 0.0f, 0.1f);
    engine::DoFade(group, 0.25f, 0.1f);
    engine::DoFade(renderer, 0.5f, 0.1f);
    engine::DoFillAmount(image, 0.5f, 0.1f);
    // The ten frames have to cover the full 0.1 seconds, or the end values below are not reached.
    e.RunFrames(10);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image.Color().g, 0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(renderer.Color().a, 0.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
}

TEST(WidgetTweensTest, TargetIsTheComponentAndADestroyedOneIsLeftAlone) {
    engine::Engine e;
    auto& o = e.CreateObject("panel");
    auto& image = o.AddComponent<engine::Image>();
    engine::DoColor(image, engine::Color::Black(), 1.0f);
    EXPECT_TRUE(e.Tweens().IsTweening(&image));
    // The return value counts the tweens ended, which also leaves none over for the final
    // ActiveCount check.
    EXPECT_EQ(e.Tweens().KillByTarget(&image), 1);

    auto& group = o.AddComponent<engine::CanvasGroup>();
    engine::DoFade(group, 0.0f, 1.0f);
    e.RunFrames(2);
    e.Destroy(o);
    e.RunFrames(70); // the tween runs out without touching the freed group
    EXPECT_EQ(e.Tweens().ActiveCount(), 0);
}

} // namespace
