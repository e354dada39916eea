#include "ui_views/views_hooks.h"

namespace ui_views {

ViewsHooks& Hooks() {
    static ViewsHooks hooks;
    return hooks;
}

} // namespace ui_views
