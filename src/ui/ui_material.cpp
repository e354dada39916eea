/*
 * Keeps named float values in a map; the first write of a name adds an entry and later writes
 * replace its value.
 */
#include "ui/ui_material.h"

namespace ui {

float UiMaterial::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void UiMaterial::SetFloat(std::string_view name, float value) {
    auto it = m_floats.find(name);
    if (it == m_floats.end()) {
        m_floats.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

} // namespace ui
