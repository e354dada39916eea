#pragma once

#include "engine/error.h"
#include "engine/promise.h"
#include "engine/tween.h"

#include <string>

namespace engine {
class GameObject;
}

namespace tutorials {

class ITutorRoot;

// The rejection of a play on a widget that is gone; it carries no error.
inline engine::Promise<void> GonePromise() {
    return engine::Promise<void>::Rejected(engine::Error::None());
}

// Resolved when the tween completes; pending for ever when it is killed first (its object went).
template <class TweenT> engine::Promise<void> WhenComplete(TweenT tween) {
    engine::Promise<void> done;
    tween.OnComplete([done] { done.Resolve(); });
    return done;
}

// The template at the path instantiated under the parent, or null with an error line in the tag's name saying what
// was missing (the root, the template path, the parent or the template itself).
engine::GameObject* InstantiateTutorTemplate(const char* tag, const std::string& path, engine::GameObject* parent);

} // namespace tutorials
