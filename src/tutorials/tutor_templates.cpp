/*
 * Builds the tutorial widgets' object trees in code and registers the builders with the engine by
 * template path. RegisterTutorTemplates pairs each widget path of the prefab table with its
 * builder and lets the two screens register themselves. Each builder here creates the visible
 * parts first, adds the tutorial component to the root last and hands it pointers to the parts it
 * will drive.
 */
#include "tutorials/tutor_templates.h"

#include "core/base_prefabs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_data.h"
#include "engine/widgets/skeleton_graphic.h"
#include "hud/battle/hud_widgets.h"
#include "tutorials/tutor_dialog.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_new_element_window.h"
#include "tutorials/tutor_task_view.h"
#include "tutorials/universal_tutor_screen.h"

#include <memory>

namespace tutorials {

namespace {

namespace w = hud::widgets;

// An empty path, or one that has a template already, is skipped without a log line, so the earlier
// template wins and a repeated call changes nothing.
void RegisterMissing(engine::Engine& engine, const std::string& path, engine::Engine::TemplateBuilder builder) {
    if (!path.empty() && !engine.HasTemplate(path)) {
        engine.RegisterTemplate(path, std::move(builder));
    }
}

// The speech box near the bottom of the screen; the tap goes to its picture.
void BuildDialog(engine::GameObject& root) {
    w::Place(root, {900.0f, 300.0f}, {0.0f, -600.0f});
    root.AddComponent<engine::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.95f});
    engine::RichText& text = w::Label(root, "Text", {840.0f, 260.0f}, {0.0f, 0.0f});
    text.SetRaycastTarget(false);
    root.AddComponent<TutorDialog>().SetText(&text);
}

// The task line at the top: its backdrop over the whole screen, the line in its content.
void BuildTaskView(engine::GameObject& root) {
    w::Fill(root);
    engine::Image& back = w::Picture(root, "Back", {0.0f, 0.0f}, {0.0f, 0.0f});
    w::Fill(back.GetGameObject());
    back.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    back.SetRaycastTarget(false);
    engine::GameObject& content = w::Child(root, "Content", {800.0f, 120.0f}, {0.0f, 0.0f});
    // The plate is on the content object itself, so moving or scaling the content carries plate
    // and text together.
    engine::Image& plate = content.AddComponent<engine::Image>();
    plate.SetRaycastTarget(false);
    engine::RichText& text = w::Label(content, "Text", {760.0f, 100.0f}, {0.0f, 0.0f});
    text.SetRaycastTarget(false);
    auto& view = root.AddComponent<TutorTaskView>();
    TutorTaskView::Parts parts;
    parts.text = &text;
    parts.back = &back;
    parts.content = content.GetComponent<engine::RectTransform>();
    view.SetParts(parts);
    // White repeats the class default, while the completion green replaces it: 0.3 of red and blue
    // instead of none.
    view.SetColors(engine::Color::White(), {0.3f, 1.0f, 0.3f, 1.0f});
}

// The data is built on the first call and then shared, as const, by every hand. The names come
// from TutorHandAnim's constants, so an animation added there needs an entry here too.
std::shared_ptr<const engine::SkeletonData> HandSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto skeleton = std::make_shared<engine::SkeletonData>("TutorHand");
        skeleton->AddAnimation(TutorHandAnim::ANIM_IN, 0.3f);
        skeleton->AddAnimation(TutorHandAnim::ANIM_CLICK, 0.8f);
        skeleton->AddAnimation(TutorHandAnim::ANIM_ST_0, 0.5f);
        skeleton->AddAnimation(TutorHandAnim::ANIM_ST_0_1, 0.2f);
        skeleton->AddAnimation(TutorHandAnim::ANIM_ST_1, 0.2f);
        skeleton->AddAnimation(TutorHandAnim::ANIM_ST_1_0, 0.2f);
        return skeleton;
    }();
    return data;
}

// The pointing hand; it takes no taps, so what it points at stays reachable.
void BuildHand(engine::GameObject& root) {
    w::Place(root, {160.0f, 160.0f});
    engine::GameObject& graphic_object = w::Child(root, "Graphic", {160.0f, 160.0f}, {0.0f, 0.0f});
    auto& graphic = graphic_object.AddComponent<engine::SkeletonGraphic>();
    graphic.SetSkeletonData(HandSkeleton());
    graphic.SetRaycastTarget(false);
    root.AddComponent<TutorHandAnim>().SetHandGraphic(&graphic);
}

} // namespace

// The prefab paths must be filled in before this call: an empty one leaves its widget without a
// template, and InstantiateTutorTemplate then logs an error and returns null.
void RegisterTutorTemplates(engine::Engine& engine, const core::BasePrefabs& prefabs) {
    RegisterMissing(engine, prefabs.TutorDialogPrefab, BuildDialog);
    RegisterMissing(engine, prefabs.TutorTaskViewPrefab, BuildTaskView);
    RegisterMissing(engine, prefabs.TutorHandAnimPrefab, BuildHand);
    UniversalTutorScreen::RegisterTemplate(engine);
    TutorNewElementWindow::RegisterTemplate(engine);
}

} // namespace tutorials
