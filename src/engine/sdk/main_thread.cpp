#include "engine/sdk/main_thread.h"

#include <mutex>
#include <utility>

namespace engine::sdk {

namespace {

std::mutex& PosterLock() {
    static std::mutex lock;
    return lock;
}

MainThreadPoster& Poster() {
    static MainThreadPoster poster;
    return poster;
}

} // namespace

void SetMainThreadPoster(MainThreadPoster poster) {
    std::lock_guard guard(PosterLock());
    Poster() = std::move(poster);
}

void PostToMainThread(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    MainThreadPoster poster;
    {
        std::lock_guard guard(PosterLock());
        poster = Poster();
    }
    if (poster) {
        poster(std::move(callback));
    } else {
        callback();
    }
}

} // namespace engine::sdk
