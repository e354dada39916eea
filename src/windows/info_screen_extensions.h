#pragma once

namespace windows {

// Ready-made notices.
namespace InfoScreenExtensions {

// "no_free_space" under "attention", closable, with one "ok" button. The free-space check opens it at most once per
// run of the game.
void OfNoFreeSpace();

} // namespace InfoScreenExtensions

} // namespace windows
