/*
 * Builds the scene that the control tests share and records what the UI asks of the game. The
 * constructor sets up the engine, the screen, the event system and the canvas, and then points the
 * global game hooks at this object, so sounds and looks end up in its fields. Derived tests add
 * boxes and labels, move time with the driver and read those fields. The hooks are global, so when
 * two fixtures are alive the one built last receives the calls.
 */
#pragma once

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "support/ui_driver.h"
#include "ui/event_system_bridge.h"
#include "ui/floating_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {

// A 1080 x 1920 phone screen with an event system joined to the UI framework, a canvas "Hud" with a top layer
// "Top", the standard floating-text template, and the hooks a running game answers (top layer, canvas, localised
// texts as "@key", the click sound and the looks), each recorded for the test.
class ControlsTest : public ::testing::Test {
public:
    // The same key registers the template and is returned as the default one; the two must match
    // for a text spawned without a template to be found.
    static constexpr const char* FLOATING_TEXT = "Prefabs/UI/FloatingText";

    ControlsTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
        // Pixel positions expected in the tests rest on this size: the centre of the screen, for
        // example, is at x = 540.
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);
        engine::GameObject& hud = engine.CreateObject("Hud");
        hud.AddComponent<engine::RectTransform>();
        canvas = &hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::GraphicRaycaster>();
        top = &engine.CreateObject("Top", &hud);
        Fill(top->AddComponent<engine::RectTransform>());
        ui::FloatingText::RegisterTemplate(engine, FLOATING_TEXT);
        ui::FloatingText::SetDefaultTemplate([] { return std::string(FLOATING_TEXT); });

        foundation::GameHooks& hooks = foundation::Hooks();
        // The hooks read `top` and `canvas` when they are called, not when they are set, so they
        // follow any later change of these fields.
        hooks.hud_top_layer = [this] { return top; };
        hooks.main_canvas = [this] { return canvas; };
        // The arguments are dropped and the key is kept readable: "second_tap_to_continue" becomes
        // "@second_tap_to_continue".
        hooks.localize = [](std::string_view key, const std::vector<std::string>&) { return "@" + std::string(key); };
        hooks.play_button_click = [this] { ++sounds; };
        // An entry is the element's name and the material's number, as in "Button:3", in the order
        // in which the looks are set.
        hooks.set_look_material = [this](engine::Component& element, foundation::LookMaterial material) {
            looks.push_back(element.Name() + ":" + std::to_string(static_cast<int>(material)));
        };
        hooks.make_floating_text = [](engine::GameObject& parent, const std::string& text, bool fade_in) {
            ui::FloatingText* floating = ui::FloatingText::Create(parent, {});
            if (floating == nullptr) {
                // The cast gives both returns of the lambda the same type; a bare nullptr would
                // break the deduction of its return type.
                return static_cast<engine::GameObject*>(nullptr);
            }
            floating->SetFadeIn(fade_in);
            // An empty text leaves the one the template came with.
            if (!text.empty()) {
                floating->SetText(text);
            }
            return &floating->GetGameObject();
        };
        driver.Frames(1);
    }
    ~ControlsTest() override {
        // This body runs before the members are destroyed, so no hook still points at this object
        // while the engine tears down.
        foundation::Hooks() = foundation::GameHooks{};
        ui::FloatingText::SetDefaultTemplate(nullptr);
    }

    static void Fill(engine::RectTransform& rect) {
        // Anchors at opposite corners with no extra size make the rectangle exactly as large as
        // its parent's.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
    }

    // A box with an image, its centre `center` from the parent's centre.
    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 center,
                            engine::Vector2 size) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        object.AddComponent<engine::Image>();
        return object;
    }
    engine::GameObject& Box(const std::string& name, engine::Vector2 center, engine::Vector2 size) {
        return Box(name, canvas->GetGameObject(), center, size);
    }

    engine::RichText& Label(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 60});
        auto& text = object.AddComponent<engine::RichText>();
        // A label lets the pointer through, so a click on it reaches the box underneath.
        text.SetRaycastTarget(false);
        return text;
    }

    // The floating texts under the top layer, by their texts.
    std::vector<std::string> FloatingTexts() const {
        // The engine is searched as a whole, and the texts come in the order of that search.
        std::vector<std::string> texts;
        for (ui::FloatingText* text : engine.FindObjectsOfType<ui::FloatingText>()) {
            texts.push_back(text->Text());
        }
        return texts;
    }

    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> logs;
    std::vector<std::string> looks;
    int sounds = 0;
    // Members are destroyed in reverse order: the driver, which refers to the engine, goes first,
    // then the engine, then the records above.
    engine::Engine engine;
    test_support::UiDriver driver{engine};
    // Both objects belong to the engine; these are plain pointers to them.
    engine::Canvas* canvas = nullptr;
    engine::GameObject* top = nullptr;
};

} // namespace ui_test
