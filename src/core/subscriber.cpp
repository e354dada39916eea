/*
 * Passes a call on only when it changes the state. The flag flips after the action returns, so an
 * action that throws leaves it as it was; an empty action still flips it.
 */
#include "core/subscriber.h"

#include <utility>

namespace core {

Subscriber::Subscriber(std::function<void()> subscribe, std::function<void()> unsubscribe)
    : m_subscribe(std::move(subscribe)), m_unsubscribe(std::move(unsubscribe)) {}

void Subscriber::Subscribe() {
    if (m_subscribed) {
        return;
    }
    if (m_subscribe) {
        m_subscribe();
    }
    m_subscribed = true;
}

void Subscriber::Unsubscribe() {
    if (!m_subscribed) {
        return;
    }
    if (m_unsubscribe) {
        m_unsubscribe();
    }
    m_subscribed = false;
}

} // namespace core
