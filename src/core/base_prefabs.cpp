/*
 * Fills the shared record with its default paths and colours, lists the template paths it names,
 * and registers a simple code-built template for each. The constructor fills the dictionaries that
 * TemplatePaths and RegisterTemplates later walk, while the single path fields are listed by hand
 * in both methods. A new template field must therefore be added to both lists to stay in step.
 * Registration stores builders only; child objects are created when a builder runs on an instance.
 */
#include "core/base_prefabs.h"

#include "engine/engine.h"

#include <utility>

namespace core {

namespace {

using Children = std::vector<std::string>;

engine::Engine::TemplateBuilder WithChildren(Children children) {
    // The closure owns the names because it runs after this function has returned. It takes the
    // engine from the object it is given, so it holds no engine reference of its own.
    return [children = std::move(children)](engine::GameObject& object) {
        for (const auto& name : children) {
            object.GetEngine().CreateObject(name, &object);
        }
    };
}

bool ButtonHasIcon(ButtonPrefab kind) {
    return kind == ButtonPrefab::GreenSquareButtonWithIconAndText ||
           kind == ButtonPrefab::RedSquareButtonWithIconAndText;
}

engine::Engine::TemplateBuilder ButtonTemplate(ButtonPrefab kind) {
    // Decided once, so the icon child and the flag given to ButtonFace cannot disagree. Child
    // names come from ButtonFace's constants, so a rename there reaches the template too.
    const bool has_icon = ButtonHasIcon(kind);
    return [has_icon](engine::GameObject& object) {
        engine::Engine& engine = object.GetEngine();
        engine.CreateObject("Background", &object);
        if (has_icon) {
            engine.CreateObject(ButtonFace::ICON_CHILD, &object);
        }
        engine.CreateObject(ButtonFace::TEXT_CHILD, &object);
        object.AddComponent<ButtonFace>(has_icon, true);
    };
}

} // namespace

const std::vector<std::string>& BasePrefabs::UnitTypeCodes() {
    // Built on first use and kept for the rest of the program, so the returned reference stays
    // valid. The order matters: the constructor pairs these codes with colours by index.
    static const std::vector<std::string> codes = {"Common", "Rare", "Epic", "Legend", "Mythical"};
    return codes;
}

BasePrefabs::BasePrefabs() {
    // One colour per unit type code, in the same order. The loop below runs to the number of
    // codes, so a new code needs a colour here as well.
    const engine::Color32 colors[] = {
        {176, 176, 176, 255}, {70, 150, 255, 255}, {178, 86, 236, 255}, {255, 176, 32, 255}, {238, 64, 64, 255}};
    const auto& codes = UnitTypeCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        UnitTypeColors.Set(codes[i], colors[i]);
        // Paths are derived from the code: index 1, "Rare", gives Prefabs/Particles/UpgradeRare
        // and Prefabs/Particles/MergeRare.
        UpgradeParticles.Set(codes[i], "Prefabs/Particles/Upgrade" + codes[i]);
        MergeParticles.Set(codes[i], "Prefabs/Particles/Merge" + codes[i]);
    }
    for (ButtonPrefab kind : ALL_BUTTON_PREFABS) {
        buttons.Set(kind, "Prefabs/Buttons/" + std::string(ButtonPrefabName(kind)));
    }
}

std::vector<std::string> BasePrefabs::TemplatePaths() const {
    std::vector<std::string> paths = {PreloaderScreen,
                                      DropItemCount,
                                      PrefabFloatingText,
                                      PrefabFloatingTextDark,
                                      TutorDialogPrefab,
                                      TutorTaskViewPrefab,
                                      TutorHandAnimPrefab,
                                      PlayfieldPrefab,
                                      LifeChangeText,
                                      DropOnPlayfieldPrefab,
                                      StanEffect,
                                      DefenceDecreaseEffect,
                                      UnitSummonParticles,
                                      UniversalUnitMeleePrefab,
                                      UniversalUnitRangedPrefab};
    // Paths are appended as they stand, so empty or repeated ones stay in the list, unlike in
    // RegisterTemplates.
    for (const auto& [kind, path] : buttons.Entries()) {
        paths.push_back(path);
    }
    for (const ParticlesDictionary* particles : {&UpgradeParticles, &MergeParticles}) {
        for (const auto& [code, path] : particles->Entries()) {
            paths.push_back(path);
        }
    }
    return paths;
}

void BasePrefabs::RegisterTemplates(engine::Engine& engine) const {
    // Pointers to the fields, so each template is registered under the path the field holds now,
    // even if it was changed from its default. The table lives only for this call; the builders
    // get their own copies of the child names.
    const std::pair<const std::string*, Children> shapes[] = {
        {&PreloaderScreen, {"Background", "Progress", "TestMark", "EditorMark"}},
        {&DropItemCount, {"Icon", "Count", "Name"}},
        {&PrefabFloatingText, {"Text"}},
        {&PrefabFloatingTextDark, {"Text"}},
        {&TutorDialogPrefab, {"Portrait", "Text"}},
        {&TutorTaskViewPrefab, {"Text", "Progress"}},
        {&TutorHandAnimPrefab, {"Hand"}},
        {&PlayfieldPrefab, {"PlayerSide", "PartnerSide", "Monsters"}},
        {&LifeChangeText, {"Text"}},
        {&DropOnPlayfieldPrefab, {"Icon", "Count"}},
        {&StanEffect, {"Effect"}},
        {&DefenceDecreaseEffect, {"Effect"}},
        {&UnitSummonParticles, {"Particles"}},
        {&UniversalUnitMeleePrefab, {"Body", "Weapon"}},
        {&UniversalUnitRangedPrefab, {"Body", "Weapon"}},
    };
    auto add = [&engine](const std::string& path, engine::Engine::TemplateBuilder builder) {
        // The first registration of a path wins, so two fields sharing a path yield one template
        // and a repeated call adds nothing. A cleared field is skipped.
        if (!path.empty() && !engine.HasTemplate(path)) {
            engine.RegisterTemplate(path, std::move(builder));
        }
    };
    for (const auto& [path, children] : shapes) {
        add(*path, WithChildren(children));
    }
    for (const auto& [kind, path] : buttons.Entries()) {
        add(path, ButtonTemplate(kind));
    }
    // With the five default codes the two dictionaries add up to ten paths, each given the same
    // single-child shape.
    for (const ParticlesDictionary* particles : {&UpgradeParticles, &MergeParticles}) {
        for (const auto& [code, path] : particles->Entries()) {
            add(path, WithChildren({"Particles"}));
        }
    }
}

} // namespace core
