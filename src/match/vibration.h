#pragma once

namespace match {

// The phone's vibration: a short pulse for a plain summon and a stronger one for a rare summon. Linux has none, so
// the headless build plugs in nothing or a recorder.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void Pop() = 0;
    virtual void Peek() = 0;
};

} // namespace match
