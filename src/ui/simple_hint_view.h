#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/tween.h"

#include <optional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace ui {

// A bubble with a pointer that explains what it points at: pops up on Show and hides on a press outside it, on any
// scroll and (for hints that say so) on any press at all. Each showing has its own ClosePromise.
class SimpleHintView : public engine::Component {
public:
    // Whether the template starts shown.
    bool isShowed = false;
    void SetPipkas(engine::GameObject* top, engine::GameObject* bot);

    virtual int DELTA_OFFSET_Y() const { return 220; }
    virtual bool CloseOnAnyMouseDown() const { return false; }
    virtual void OnAwake() {}
    virtual void SetPosition(engine::Transform& to_transform);
    virtual void CheckFlip();
    virtual void Show();
    virtual void Hide();

    // Resolved when this showing ends; a resolved promise before the first showing.
    engine::Promise<void> ClosePromise() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> m_top_pipka;
    engine::Handle<engine::GameObject> m_bot_pipka;
    engine::Tween m_show_tween;
    std::optional<engine::Promise<void>> m_close_promise;
};

} // namespace ui
