/*
 * Turns a button kind into a live object: the path stored for the kind is looked up, instantiated
 * under a parent, and the result is filled with text and icon. The InstantiateButton overloads
 * that take text differ only in how the icon is given, and both end in Fill. Failures come back as
 * null, so callers must check the result.
 */
#include "core/buttons_dictionary.h"

#include "core/game_logger.h"
#include "engine/engine.h"

#include <fmt/format.h>

namespace core {

engine::GameObject* ButtonsDictionary::InstantiateObject(ButtonPrefab kind, engine::GameObject* parent) const {
    const std::string* path = TryGet(kind);
    if (path == nullptr) {
        GameLogger::error(fmt::format("[ButtonsDictionary] no template for button kind {}", ButtonPrefabName(kind)));
        return nullptr;
    }
    // A parent decides the engine, so the new object lands in the same one; Engine::Current() is
    // consulted only for objects without a parent.
    engine::Engine* engine = parent != nullptr ? &parent->GetEngine() : engine::Engine::Current();
    if (engine == nullptr) {
        GameLogger::error(fmt::format("[ButtonsDictionary] no engine to build button kind {}", ButtonPrefabName(kind)));
        return nullptr;
    }
    return engine->Instantiate(*path, parent);
}

ButtonFace* ButtonsDictionary::InstantiateButton(ButtonPrefab kind, const std::optional<std::string>& text,
                                                 const std::string& icon_path, engine::GameObject* parent) const {
    // Passes exactly one icon source and null for the other, which is how Fill knows which form
    // was asked for.
    return Fill(kind, InstantiateObject(kind, parent), text, &icon_path, nullptr);
}

ButtonFace* ButtonsDictionary::InstantiateButton(ButtonPrefab kind, const std::optional<std::string>& text,
                                                 const SpriteAsset& sprite, engine::GameObject* parent) const {
    return Fill(kind, InstantiateObject(kind, parent), text, nullptr, &sprite);
}

ButtonFace* ButtonsDictionary::InstantiateTextButton(ButtonPrefab kind, const std::string& text,
                                                     engine::GameObject* parent) const {
    // A template without a ButtonFace gives null here with no log entry, unlike the route through
    // Fill.
    ButtonFace* button = InstantiateButton<ButtonFace>(kind, parent);
    if (button != nullptr) {
        button->SetText(text);
    }
    return button;
}

ButtonFace* ButtonsDictionary::Fill(ButtonPrefab kind, engine::GameObject* object,
                                    const std::optional<std::string>& text, const std::string* icon_path,
                                    const SpriteAsset* sprite) const {
    if (object == nullptr) {
        return nullptr;
    }
    ButtonFace* face = object->GetComponent<ButtonFace>();
    // A missing face counts as having neither part. Any icon or text requested is then logged as
    // an error below, and null is returned at the end.
    const bool has_icon = face != nullptr && face->HasIcon();
    const bool has_text = face != nullptr && face->HasText();

    if (icon_path != nullptr && !icon_path->empty()) {
        if (has_icon) {
            face->LoadIconFromAssets(*icon_path);
        } else {
            // Not fatal: the text is still applied afterwards, so a kind without an icon part
            // yields a usable button with its label.
            GameLogger::error(fmt::format("Trying to create button with sprite from non icon type : {} | inst : {} | "
                                          "sprite {}",
                                          ButtonPrefabName(kind), object->Name(), *icon_path));
        }
    }
    if (sprite != nullptr && !sprite->IsEmpty()) {
        if (has_icon) {
            face->SetIconSprite(*sprite);
        } else {
            GameLogger::error(fmt::format("Trying to create button with sprite from non icon type : {} | inst : {} | "
                                          "sprite {}",
                                          ButtonPrefabName(kind), object->Name(), sprite->Path));
        }
    }
    // Tests only whether a text was given. An empty string is applied and blanks the label, while
    // nullopt keeps the template's own.
    if (text) {
        if (has_text) {
            face->SetText(*text);
        } else {
            GameLogger::error(fmt::format("Trying to create button with text from non text type : {} | inst : {} | "
                                          "text {}",
                                          ButtonPrefabName(kind), object->Name(), *text));
        }
    }
    return face;
}

} // namespace core
