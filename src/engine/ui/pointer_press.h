#pragma once

#include "engine/math_types.h"

#include <optional>

namespace engine {

class GameObject;
class Input;

// Presses on the screen through the input stand-in as a person's mouse or finger would: the one road of every
// scripted tap (the UI test driver and the program's auto-pilot).
class PointerPress {
public:
    enum class Kind { Mouse, Touch };

    explicit PointerPress(Input& input, Kind kind = Kind::Mouse) : m_input(input), m_kind(kind) {}
    void SetKind(Kind kind) { m_kind = kind; }

    void PressAt(Vector2 point);
    void MoveTo(Vector2 point);
    void ReleaseAt(Vector2 point);

    // Where the object's rect centre is on the screen (canvases brought up to date first); empty without a rect.
    static std::optional<Vector2> ScreenCenter(const GameObject& object);

private:
    Input& m_input;
    Kind m_kind = Kind::Mouse;
};

} // namespace engine
