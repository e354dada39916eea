#pragma once

#include <functional>

namespace core {

// A two-state switch around a subscribe and an unsubscribe action, so a callback can never be added twice or
// removed when it is not there.
class Subscriber {
public:
    Subscriber(std::function<void()> subscribe, std::function<void()> unsubscribe);

    // Runs the subscribe action only when not subscribed.
    void Subscribe();
    // Runs the unsubscribe action only when subscribed.
    void Unsubscribe();
    bool Subscribed() const { return m_subscribed; }

private:
    std::function<void()> m_subscribe;
    std::function<void()> m_unsubscribe;
    bool m_subscribed = false;
};

} // namespace core
