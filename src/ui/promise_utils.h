#pragma once

#include "engine/error.h"
#include "engine/promise.h"

#include <optional>
#include <vector>

// Collecting promises to cancel the pending ones, swallowing a rejection, and a wait as a promise. Each operation
// serves plain promises and promises of a value alike. Main thread only.
namespace ui::PromiseUtils {

inline constexpr const char* CANCELED = "Canceled";

// Appends the promise to the list when there is one; returns the promise, so the call can wrap it where it is made.
template <class T> engine::Promise<T> AddToList(engine::Promise<T> p, std::vector<engine::Promise<T>>* list) {
    if (list != nullptr) {
        list->push_back(p);
    }
    return p;
}
template <class T>
engine::Promise<T> AddToList(engine::Promise<T> p, std::vector<std::optional<engine::Promise<T>>>* list) {
    if (list != nullptr) {
        list->emplace_back(p);
    }
    return p;
}

namespace detail {
template <class T> const engine::Promise<T>* Entry(const engine::Promise<T>& p) {
    return &p;
}
template <class T> const engine::Promise<T>* Entry(const std::optional<engine::Promise<T>>& p) {
    return p ? &*p : nullptr;
}
} // namespace detail

// Rejects every entry that is still pending, in list order, with the error "Canceled"; settled and missing entries
// are left alone and the list is not changed. Handlers of the cancelled promises run during the call.
template <class List> List* CancelAll(List* list) {
    if (list == nullptr) {
        return nullptr;
    }
    // A copy: a handler may add to the list while it is walked.
    const List entries = *list;
    for (const auto& entry : entries) {
        if (const auto* promise = detail::Entry(entry); promise != nullptr && promise->IsPending()) {
            promise->Reject(engine::Error(CANCELED, CANCELED));
        }
    }
    return list;
}

// Attaches a rejection handler that does nothing, so a rejection is not reported as unhandled; returns p itself.
template <class T> engine::Promise<T> CatchException(engine::Promise<T> p) {
    p.Catch([](const engine::Error&) {});
    return p;
}
template <class T> std::optional<engine::Promise<T>> CatchException(std::optional<engine::Promise<T>> p) {
    if (p) {
        CatchException(*p);
    }
    return p;
}

// Resolved at once for a time of exactly 0; otherwise after `time` seconds by a delayed call of the current
// engine's tweens, in unscaled time when ignore_time_scale. Without an engine it rejects.
engine::Promise<void> WaitPromise(float time, bool ignore_time_scale = false);

} // namespace ui::PromiseUtils
