#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace ui {

// The shader parameters of a UI image's material that the game animates (such as "_Flash"); the look itself is an
// art asset. Copyable: a copy is an independent instance.
class UiMaterial {
public:
    UiMaterial() = default;
    explicit UiMaterial(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    bool HasProperty(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }
    // 0 for a property never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

private:
    std::string m_name;
    std::map<std::string, float, std::less<>> m_floats;
};

} // namespace ui
