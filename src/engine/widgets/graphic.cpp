/*
 * Keeps a shared list of enabled graphics and finds the rect and canvas each one belongs to.
 * Enabling and disabling maintain the list, and both bump a version counter, as does a changed
 * raycast target. The canvas lookup is cached per graphic and checked against the canvas epoch and
 * the chain of parents before it is reused.
 */
#include "engine/widgets/graphic.h"

#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

namespace {

std::vector<Graphic*>& Registry() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

uint64_t s_raycast_version = 1;

} // namespace

uint64_t Graphic::RaycastVersion() {
    return s_raycast_version;
}

void Graphic::SetRaycastTarget(bool raycast_target) {
    if (raycast_target != m_raycast_target) {
        m_raycast_target = raycast_target;
        ++s_raycast_version;
    }
}

const std::vector<Graphic*>& Graphic::EnabledGraphics() {
    return Registry();
}

void Graphic::OnEnable() {
    if (m_registered) {
        return;
    }
    auto& registry = Registry();
    m_registry_index = registry.size();
    registry.push_back(this);
    m_registered = true;
    ++s_raycast_version;
}

void Graphic::OnDisable() {
    if (!m_registered) {
        return;
    }
    auto& registry = Registry();
    Graphic* last = registry.back();
    // The last entry moves into the freed slot and learns its new index, so removal takes constant
    // time but changes the order. When this graphic is itself the last, the move changes nothing.
    registry[m_registry_index] = last;
    last->m_registry_index = m_registry_index;
    registry.pop_back();
    m_registered = false;
    ++s_raycast_version;
}

RectTransform* Graphic::GetRectTransform() const {
    if (RectTransform* rect = m_rect.Get()) {
        return rect;
    }
    RectTransform* rect = GetComponent<RectTransform>();
    m_rect = rect;
    return rect;
}

// Graphics without a canvas look again every time: a reparent could bring one without changing the epoch.
Canvas* Graphic::GetCanvas() const {
    // An equal epoch does not rule out a reparent, so the recorded chain is compared too.
    if (m_canvas_epoch == Canvas::Epoch()) {
        if (Canvas* canvas = m_canvas.Get()) {
            const GameObject* o = &GetGameObject();
            bool same = true;
            for (const GameObject* expected : m_canvas_path) {
                // Recorded objects are compared by address and never dereferenced, so a destroyed
                // ancestor does no harm. A chain that is now shorter gives null here and fails the
                // match before Parent() is called on it.
                if (o != expected) {
                    same = false;
                    break;
                }
                o = o->Parent();
            }
            if (same) {
                return canvas;
            }
        }
    }
    m_canvas_path.clear();
    m_canvas.Reset();
    m_canvas_epoch = Canvas::Epoch();
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        m_canvas_path.push_back(o);
        Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && canvas->IsEnabled()) {
            m_canvas = canvas;
            return canvas;
        }
    }
    m_canvas_path.clear();
    return nullptr;
}

} // namespace engine
