#pragma once

#include "core/build_settings.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {

// A window that records its hooks into a shared journal.
class RecordingWindow : public ui::AbstractWindow {
public:
    std::vector<std::string>* journal = nullptr;
    int shows = 0;
    int closes = 0;

protected:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(ClassName() + "." + what);
        }
    }
    void OnShow() override {
        ++shows;
        Note("show");
    }
    void OnClose() override {
        ++closes;
        Note("close");
    }
};

class WindowA : public RecordingWindow {};
class WindowB : public RecordingWindow {};
class WindowC : public RecordingWindow {};
// A subclass without a row of its own.
class WindowASub : public WindowA {};
// A class whose row points at a template nobody registered.
class WindowWithoutTemplate : public RecordingWindow {};
// A class without a row.
class UnlistedWindow : public RecordingWindow {};

struct LogLine {
    std::string text;
    engine::LogType type;
};

// An engine with a window service on a root object and templates for the test windows: a canvas group on the root
// and a "Content" rect, as the game's window templates have.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            logs.push_back({message, type});
        });
        core::BuildSettings::SetGameType(core::GameTypeEnum::Game);
        RegisterWindow<WindowA>("Windows/WindowA");
        RegisterWindow<WindowB>("Windows/WindowB");
        RegisterWindow<WindowC>("Windows/WindowC");
        RegisterWindow<WindowASub>("Windows/WindowASub");
        ui::WindowsHolder::Register<WindowWithoutTemplate>("Windows/Nowhere");
        locker = &engine.CreateObject("Locker").AddComponent<core::Locker>();
        engine::GameObject& root = engine.CreateObject("WindowsController");
        ui::WindowsServices services;
        services.locker = locker;
        controller = &root.AddComponent<ui::WindowsController>(services);
    }

    template <class T> void RegisterWindow(const std::string& path) {
        ui::WindowsHolder::Register<T>(path);
        engine.RegisterTemplate(path, [this](engine::GameObject& object) {
            object.AddComponent<engine::RectTransform>();
            object.AddComponent<engine::CanvasGroup>();
            engine::GameObject& content = engine.CreateObject("Content", &object);
            content.AddComponent<engine::RectTransform>();
            T& window = object.AddComponent<T>();
            window.journal = &journal;
        });
    }

    template <class T> T* Open(bool close_all_other = false, bool minimize = true) {
        return controller->ScreenChange<T>(close_all_other, {}, minimize);
    }

    void Frames(int count) { engine.RunFrames(count); }
    // Enough frames for the given seconds to have passed, at 60 frames a second.
    void Advance(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 2); }
    void PressBack() {
        engine.GetInput().PressKey(engine::Key::Escape);
        Frames(1);
        engine.GetInput().ReleaseKey(engine::Key::Escape);
    }

    ui::AbstractWindow* Current() const { return controller->CurrentScreen().Value().Get(); }

    std::vector<std::string> Lines(engine::LogType type) const {
        std::vector<std::string> lines;
        for (const auto& line : logs) {
            if (line.type == type) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : logs) {
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }

    std::vector<LogLine> logs;
    std::vector<std::string> journal;
    engine::Engine engine;
    core::Locker* locker = nullptr;
    ui::WindowsController* controller = nullptr;
};

} // namespace ui_test
