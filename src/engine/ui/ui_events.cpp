/*
 * Logs an exception caught by Execute as an engine error with the component's name and the
 * message.
 */
#include "engine/ui/ui_events.h"

#include "engine/engine.h"

namespace engine {

void UiEvents::ReportFailure(const Component& component, const std::string& what) {
    component.GetEngine().LogError("[EventSystem] a handler on \"" + component.Name() + "\" failed: " + what);
}

} // namespace engine
