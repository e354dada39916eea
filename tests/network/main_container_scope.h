#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "foundation/utils_timing.h"

namespace network::testing {

// The object the timing helpers run their waits on, as the root object is in the game.
class MainContainerScope {
public:
    explicit MainContainerScope(engine::Engine& engine) {
        foundation::Utils::SetMainContainer(&engine.CreateObject("Main").AddComponent<Host>());
    }
    ~MainContainerScope() { foundation::Utils::SetMainContainer(nullptr); }
    MainContainerScope(const MainContainerScope&) = delete;
    MainContainerScope& operator=(const MainContainerScope&) = delete;

private:
    class Host : public engine::Component {};
};

} // namespace network::testing
