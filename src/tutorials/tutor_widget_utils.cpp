/*
 * Turns a template path and a parent layer into a live object, checking the parent first because
 * the engine is reached through it, and logs a missing parent or template under the caller's tag.
 */
#include "tutorials/tutor_widget_utils.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace tutorials {

engine::GameObject* InstantiateTutorTemplate(const char* tag, const std::string& path, engine::GameObject* parent) {
    if (parent == nullptr) {
        core::GameLogger::error(std::string(tag) + "no layer to put \"" + path + "\" on");
        return nullptr;
    }
    if (path.empty() || !parent->GetEngine().HasTemplate(path)) {
        core::GameLogger::error(std::string(tag) + "no template at \"" + path + "\"");
        return nullptr;
    }
    return parent->GetEngine().Instantiate(path, parent);
}

} // namespace tutorials
