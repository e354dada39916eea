#include "engine/disposable.h"

#include <utility>

namespace engine {

Disposable::Disposable(std::shared_ptr<Token> token) : m_token(std::move(token)) {}

void Disposable::Dispose() const {
    if (!m_token || m_token->disposed) {
        return;
    }
    // The action may drop the last other handle to the token, or this handle itself.
    const std::shared_ptr<Token> token = m_token;
    token->disposed = true;
    InlineCallback<void()> on_dispose = std::move(token->on_dispose);
    if (on_dispose) {
        on_dispose();
    }
}

bool Disposable::IsDisposed() const {
    return !m_token || m_token->disposed;
}

void CompositeDisposable::Add(Disposable disposable) {
    if (m_disposed) {
        disposable.Dispose();
        return;
    }
    // Subscriptions that ended on their own would otherwise pile up in a long-lived composite.
    if (m_disposables.size() == m_disposables.capacity()) {
        std::erase_if(m_disposables, [](const Disposable& held) { return held.IsDisposed(); });
    }
    m_disposables.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose() {
    m_disposed = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // Taken out first: a dispose action may add to this composite or destroy its owner.
    const std::vector<Disposable> disposables = std::exchange(m_disposables, {});
    for (const Disposable& disposable : disposables) {
        disposable.Dispose();
    }
}

std::size_t CompositeDisposable::Count() const {
    std::size_t count = 0;
    for (const Disposable& disposable : m_disposables) {
        if (!disposable.IsDisposed()) {
            ++count;
        }
    }
    return count;
}

ScopedDisposable::ScopedDisposable(Disposable disposable) : m_disposable(std::move(disposable)) {}

ScopedDisposable::ScopedDisposable(ScopedDisposable&& other) noexcept
    : m_disposable(std::exchange(other.m_disposable, Disposable())) {}

ScopedDisposable& ScopedDisposable::operator=(ScopedDisposable&& other) noexcept {
    if (this != &other) {
        Reset(std::exchange(other.m_disposable, Disposable()));
    }
    return *this;
}

ScopedDisposable::~ScopedDisposable() {
    m_disposable.Dispose();
}

void ScopedDisposable::Reset(Disposable disposable) {
    const Disposable previous = std::exchange(m_disposable, std::move(disposable));
    previous.Dispose();
}

Disposable ScopedDisposable::Release() {
    return std::exchange(m_disposable, Disposable());
}

} // namespace engine
