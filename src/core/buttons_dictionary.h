#pragma once

#include "core/button_face.h"
#include "core/button_prefab.h"
#include "core/keyed_dictionary.h"
#include "core/sprite_asset.h"
#include "engine/game_object.h"

#include <optional>
#include <string>

namespace core {

// Button templates (their template paths) by kind, and the instantiation of standard buttons.
//
// A text of nullopt leaves the template's text and logs nothing; an empty icon path or sprite asks for no icon.
// A kind with no template, or no engine to build it in, gives null and an error in the log.
class ButtonsDictionary : public KeyedDictionary<ButtonPrefab, std::string> {
public:
    ButtonsDictionary() : KeyedDictionary("ButtonsDictionary") {}

    // Under `parent`, or at the top of the current engine's scene when it is null. An icon asked of a kind
    // without an icon part, or a text of one without a text part, is reported in the log and the rest is still
    // applied. Null when the template carries no ButtonFace (the object stays in the scene).
    ButtonFace* InstantiateButton(ButtonPrefab kind, const std::optional<std::string>& text,
                                  const std::string& icon_path, engine::GameObject* parent) const;
    ButtonFace* InstantiateButton(ButtonPrefab kind, const std::optional<std::string>& text, const SpriteAsset& sprite,
                                  engine::GameObject* parent) const;

    // The button as the requested class, or null when the template does not carry it (the instantiated object
    // stays in the scene).
    template <class T> T* InstantiateButton(ButtonPrefab kind, engine::GameObject* parent) const {
        engine::GameObject* object = InstantiateObject(kind, parent);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    ButtonFace* InstantiateTextButton(ButtonPrefab kind, const std::string& text, engine::GameObject* parent) const;

private:
    engine::GameObject* InstantiateObject(ButtonPrefab kind, engine::GameObject* parent) const;
    ButtonFace* Fill(ButtonPrefab kind, engine::GameObject* object, const std::optional<std::string>& text,
                     const std::string* icon_path, const SpriteAsset* sprite) const;
};

} // namespace core
