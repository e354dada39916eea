#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class SkeletonComponent;
}

namespace core {

// Whether a skeleton is still updated while it is off-screen.
enum class SkeletonUpdateMode { NoUpdate, FullUpdate };

// A drawing slot of a skeleton: it holds the attachments of one bone and has its own tint.
struct SkeletonSlot {
    std::string name;
    std::string bone;
    engine::Color setup_color = engine::Color::White();
    engine::Color color = engine::Color::White();
};

// A skin made by combining skins of the skeleton's data.
struct SkeletonSkin {
    std::string name;
    std::vector<std::string> parts; // in the order they were added
    bool operator==(const SkeletonSkin&) const = default;
};

// A named material the skeleton is drawn with, and the shader it is bound to (both by name: the
// drawing side maps them to its own).
struct SkeletonMaterial {
    std::string name;
    std::string shader;
    bool operator==(const SkeletonMaterial&) const = default;
};

// The materials of one texture atlas of the skeleton's data.
struct SkeletonAtlas {
    std::string name;
    std::vector<SkeletonMaterial> materials;
};

// A material the skeleton is drawn with instead of one of its atlas materials.
struct SkeletonMaterialOverride {
    SkeletonMaterial original;
    SkeletonMaterial replacement;
};

// How a skeleton is drawn, beside the bones and timing the skeleton components keep: the tints of the
// skeleton, its renderers and its slots, the combined skin on show, the materials and whether it
// updates off-screen. It sits on the skeleton's object; Refresh stands for posing the skeleton and
// rebuilding its mesh at once, and counts the rebuilds so that tests can see them.
class SkeletonLook : public engine::Component {
public:
    // The look of the skeleton's object, added when it has none.
    static SkeletonLook& Of(engine::SkeletonComponent& skeleton);
    // The look of the skeleton's object; null while it has none (everything at its default).
    static const SkeletonLook* Find(const engine::SkeletonComponent& skeleton);

    // The tint of the whole skeleton.
    engine::Color Color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }
    // The tint set on every renderer that draws the skeleton (those of a UI skeleton).
    engine::Color RendererColor() const { return m_renderer_color; }
    void SetRendererColor(engine::Color color) { m_renderer_color = color; }

    SkeletonUpdateMode UpdateWhenInvisible() const { return m_update_when_invisible; }
    void SetUpdateWhenInvisible(SkeletonUpdateMode mode) { m_update_when_invisible = mode; }

    // Refuses (false) an empty or taken slot name.
    bool AddSlot(std::string name, std::string bone, engine::Color setup_color = engine::Color::White());
    SkeletonSlot* FindSlot(std::string_view name);
    std::vector<SkeletonSlot>& Slots() { return m_slots; }
    const std::vector<SkeletonSlot>& Slots() const { return m_slots; }
    void SetSlotsToSetupPose();

    // The combined skin on show; none while the data's own skin is.
    const std::optional<SkeletonSkin>& CustomSkin() const { return m_custom_skin; }
    void SetCustomSkin(SkeletonSkin skin) { m_custom_skin = std::move(skin); }

    // The material a UI skeleton's graphic is drawn with; empty: its atlases' own.
    const std::string& Material() const { return m_material; }
    void SetMaterial(std::string material) { m_material = std::move(material); }

    // The atlases the skeleton's data names; a null entry is one that did not load.
    const std::vector<std::shared_ptr<const SkeletonAtlas>>& Atlases() const { return m_atlases; }
    void SetAtlases(std::vector<std::shared_ptr<const SkeletonAtlas>> atlases) { m_atlases = std::move(atlases); }
    // In the order they were entered.
    std::vector<SkeletonMaterialOverride>& MaterialOverrides() { return m_material_overrides; }
    const std::vector<SkeletonMaterialOverride>& MaterialOverrides() const { return m_material_overrides; }

    // Advances the skeleton's animation by no time (delivering what its state has queued) and rebuilds
    // the mesh, so that a change shows in this frame.
    void Refresh(engine::SkeletonComponent& skeleton);
    int MeshBuilds() const { return m_mesh_builds; }

private:
    engine::Color m_color = engine::Color::White();
    engine::Color m_renderer_color = engine::Color::White();
    SkeletonUpdateMode m_update_when_invisible = SkeletonUpdateMode::FullUpdate;
    std::vector<SkeletonSlot> m_slots;
    std::optional<SkeletonSkin> m_custom_skin;
    std::string m_material;
    std::vector<std::shared_ptr<const SkeletonAtlas>> m_atlases;
    std::vector<SkeletonMaterialOverride> m_material_overrides;
    int m_mesh_builds = 0;
};

} // namespace core
