#pragma once

#include <functional>

namespace engine::sdk {

// How the phone and store services hand their callbacks to the game's main thread. The root object installs its
// main-thread queue; until then (and in tests that install nothing) a callback runs where it arrives.
using MainThreadPoster = std::function<void(std::function<void()>)>;

void SetMainThreadPoster(MainThreadPoster poster);
// Runs the callback whole on the main thread, in the order posted.
void PostToMainThread(std::function<void()> callback);

} // namespace engine::sdk
