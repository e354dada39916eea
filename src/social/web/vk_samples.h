#pragma once

#include "engine/component.h"

#include <optional>
#include <string>

namespace social {

// Small components that ship in the VK client's folder beside it. Nothing in the game uses them.

// Once created, shows the signed-in user's e-mail address in its own text label, or "Email is uknown" when VK
// gave none.
class GetEmailIfAvailable : public engine::Component {
public:
    static constexpr const char* UNKNOWN = "Email is uknown";

protected:
    void Start() override;
};

// Turns its object about the up axis each frame.
class RotateCube : public engine::Component {
public:
    int Degree_per_second = 0;

protected:
    void Update() override;
};

// Keeps its rectangle at most the screen and its margins in size, placed the top margin up from its anchor.
class BasePopupLayout : public engine::Component {
public:
    // Pixels.
    float desiredWithd = 0.0f;
    float desiredHeight = 0.0f;
    float xMargins = 0.0f;
    float yMargins = 0.0f;

protected:
    void Update() override;
};

// Holds no behaviour of its own.
class MainThreadDispatcher : public engine::Component {};

struct Extentions {
    // The text, or an empty text for none.
    static std::string safe(const std::optional<std::string>& text) { return text.value_or(std::string()); }
};

} // namespace social
