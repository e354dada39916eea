/*
 * Sets up a small engine with a screen, an event system and helpers that build canvases and boxes,
 * for UI tests to share. A test makes its scene with the helpers, may attach recorders to objects,
 * then runs frames and compares the logs. The recorders write into one list, so the order of
 * events across objects is kept. Engine warnings and errors are collected in lists of their own.
 */
#pragma once

#include "engine/engine.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/sorting_layers.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {

// Records every pointer event it gets as "object:event".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IScrollHandler {
public:
    // Only a reference is kept, so the list must outlive the component.
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}

    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    // A release that ends a drag is told apart by the dragging flag, which gives "up(drag)".
    void OnPointerUp(engine::PointerEventData& data) override { Note(data.dragging ? "up(drag)" : "up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin-drag"); }
    // The text log holds only the event's name; the movement goes to last_delta, where the next
    // drag event overwrites it.
    void OnDrag(engine::PointerEventData& data) override {
        Note("drag");
        last_delta = data.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { Note("end-drag"); }
    void OnScroll(engine::PointerEventData& data) override {
        Note("scroll");
        last_scroll = data.scroll_delta;
    }

    // These hold the latest event's values only, for tests that check amounts as well as order.
    engine::Vector2 last_delta;
    engine::Vector2 last_scroll;

private:
    // An object named Play that is clicked gives "Play:click".
    void Note(const char* event) { m_log.push_back(Name() + ":" + event); }

    std::vector<std::string>& m_log;
};

// A 1000 x 2000 desktop screen (a mouse that hovers) with an event system; canvases lay out in screen pixels at
// scale 1. Tests of the phone set Device().platform themselves. Public, so that tables of cases can build scenes
// through it.
class UiTest : public ::testing::Test {
public:
    UiTest() {
        engine.Log().SetEcho(false);
        // Whatever is not a warning goes to errors, whichever other type it has.
        engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            (type == engine::LogType::Warning ? warnings : errors).push_back(message);
        });
        engine.Device().screen_width = 1000;
        engine.Device().screen_height = 2000;
        engine.Device().platform = engine::Platform::LinuxPlayer;
        // Tests look this object up by the name EventSystem to switch it off, so the name matters.
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }
    // Layer names are static and outlive the engine, so a test that sets them would otherwise
    // change the next one.
    ~UiTest() override { engine::SortingLayers::Reset(); }

    // Dereferenced without a check: it relies on the event system made in the constructor.
    engine::EventSystem& Events() { return *engine::EventSystem::Current(engine); }

    // A root canvas (or a nested one under parent) with a raycaster.
    engine::Canvas& MakeCanvas(const std::string& name, int order = 0, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine.CreateObject(name, parent);
        if (parent) {
            auto& rect = object.AddComponent<engine::RectTransform>();
            // Anchors at opposite corners with a zero size delta make the nested canvas exactly as
            // large as its parent.
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            rect.SetSizeDelta({0, 0});
        }
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(order);
        if (parent) {
            // Asks for sorting apart from the parent canvas, so that the order given here is its
            // own.
            canvas.SetOverrideSorting(true);
        }
        object.AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // A box with an image, its centre `center` from the parent's centre.
    engine::GameObject& MakeBox(const std::string& name, engine::GameObject& parent, engine::Vector2 center,
                                engine::Vector2 size) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        object.AddComponent<engine::Image>();
        return object;
    }
    engine::GameObject& MakeBox(const std::string& name, engine::Canvas& canvas, engine::Vector2 center,
                                engine::Vector2 size) {
        return MakeBox(name, canvas.GetGameObject(), center, size);
    }
    // A box filling its parent.
    engine::GameObject& MakeFill(const std::string& name, engine::GameObject& parent) {
        // The zero size is added to the stretched anchors set below, so the box ends up as large
        // as its parent: 1000 x 2000 directly under a root canvas.
        engine::GameObject& object = MakeBox(name, parent, {0, 0}, {0, 0});
        auto* rect = object.GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        return object;
    }

    // May be called for several objects; all of them write to the same log.
    Recorder& Record(engine::GameObject& object) { return object.AddComponent<Recorder>(log); }

    // One step of 1/60 second, so 30 calls make half a second.
    void Frame() { engine.Tick(1.0 / 60.0); }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::string> log;
    engine::Engine engine;
};

} // namespace ui_test
