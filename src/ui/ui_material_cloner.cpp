/*
 * Copies the source material once; the flag makes later calls keep the existing instance.
 */
#include "ui/ui_material_cloner.h"

namespace ui {

void UiMaterialCloner::Init() {
    if (m_clone_done) {
        return;
    }
    m_clone_done = true;
    m_material = m_source ? std::make_unique<UiMaterial>(*m_source) : std::make_unique<UiMaterial>();
}

} // namespace ui
