#pragma once

#include "core/buttons_dictionary.h"
#include "core/color32_dictionary.h"
#include "core/particles_dictionary.h"
#include "engine/component.h"
#include "engine/math_types.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace core {

class BuildSettings;

// The shared templates, materials and colours that many parts of the game instantiate or apply, on one object of
// the first scene. Templates are engine template paths; RegisterTemplates builds them in code. Materials and the
// shader are named looks that the drawing code maps to its own. Code reads this record and never writes it.
class BasePrefabs : public engine::Component {
public:
    static const std::vector<std::string>& UnitTypeCodes();

    BasePrefabs();

    engine::Color TextGreenColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color TextRedColor{1.0f, 0.0f, 0.0f, 1.0f};
    // The build-settings record; not read through this one.
    BuildSettings* Settings = nullptr;
    std::string PreloaderScreen = "Prefabs/UI/PreloaderScreen";
    std::string DisableMaterial = "Materials/Disabled";
    std::string DisableMaterialIOS = "Materials/DisabledIOS";
    std::string DisableMaterialAlpha = "Materials/DisabledAlpha";
    std::string DefaultSpineMaterial = "Materials/SkeletonDefault";
    std::string TintBlackSpineMaterial = "Materials/SkeletonTintBlack";
    std::string DefaultSpineOutlineMaterial = "Materials/SkeletonOutline";
    std::string DefaultSpineSkeletonShader = "Shaders/Skeleton";
    std::string DefaultSpriteMaterial = "Materials/SpriteDefault";
    std::string DropItemCount = "Prefabs/UI/DropItemCount";
    std::string PrefabFloatingText = "Prefabs/UI/FloatingText";
    std::string PrefabFloatingTextDark = "Prefabs/UI/FloatingTextDark";
    std::string TutorDialogPrefab = "Prefabs/Tutor/TutorDialog";
    std::string TutorTaskViewPrefab = "Prefabs/Tutor/TutorTaskView";
    std::string TutorHandAnimPrefab = "Prefabs/Tutor/TutorHandAnim";
    Color32Dictionary UnitTypeColors;
    ButtonsDictionary buttons;
    std::string PlayfieldPrefab = "Prefabs/Battle/Playfield";
    std::string LifeChangeText = "Prefabs/Battle/LifeChangeText";
    std::string DropOnPlayfieldPrefab = "Prefabs/Battle/DropOnPlayfield";
    engine::Color LifeChangeCommonColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color LifeChangeMagicColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color LifeChangeCritColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::string StanEffect = "Prefabs/Effects/StanEffect";
    std::string DefenceDecreaseEffect = "Prefabs/Effects/DefenceDecreaseEffect";
    ParticlesDictionary UpgradeParticles;
    ParticlesDictionary MergeParticles;
    std::string UnitSummonParticles = "Prefabs/Effects/UnitSummon";
    std::string UniversalUnitMeleePrefab = "Prefabs/Units/UniversalUnitMelee";
    std::string UniversalUnitRangedPrefab = "Prefabs/Units/UniversalUnitRanged";

    const ButtonsDictionary& Buttons() const { return buttons; }

    // Every template path this record names, buttons and particle effects included.
    std::vector<std::string> TemplatePaths() const;

    // Registers a code-built template at every path this record names that the engine does not have yet, so a
    // higher layer that registered its own template for a path keeps it (and one registered later replaces
    // ours). Each template has the named child objects its views look for; buttons carry a ButtonFace.
    void RegisterTemplates(engine::Engine& engine) const;
};

} // namespace core
