#pragma once

#include "engine/pooled_storage.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A handle to a subscription or any other thing that can be undone once. Copies share one token, so disposing
// through any copy disposes them all. Dropping a handle does not dispose it: most subscriptions live as long as
// what they observe, and their owners keep nothing. A default-constructed Disposable is empty and already disposed.
class Disposable {
public:
    Disposable() = default;

    // The action is any callable, a std::function included; it and the shared token are held in pooled storage.
    template <class F> static Disposable Create(F&& on_dispose) {
        auto token = MakePooled<Token>();
        token->on_dispose = InlineCallback<void()>(std::forward<F>(on_dispose));
        return Disposable(std::move(token));
    }

    // Runs the dispose action the first time only.
    void Dispose() const;
    bool IsDisposed() const;

private:
    struct Token {
        InlineCallback<void()> on_dispose;
        bool disposed = false;
    };

    explicit Disposable(std::shared_ptr<Token> token);

    std::shared_ptr<Token> m_token;
};

// Collects disposables to dispose them together, for example everything a window subscribed to. Like Disposable it
// does nothing when destroyed; call Dispose() from the owner's teardown.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    CompositeDisposable(CompositeDisposable&&) = default;
    CompositeDisposable& operator=(CompositeDisposable&&) = default;
    ~CompositeDisposable() = default;

    // After Dispose(), whatever is added is disposed at once.
    void Add(Disposable disposable);
    // Disposes everything held and everything added later.
    void Dispose();
    // Disposes everything held but stays open for new additions.
    void Clear();
    // Held disposables that are not disposed yet.
    std::size_t Count() const;
    bool IsDisposed() const { return m_disposed; }

private:
    std::vector<Disposable> m_disposables;
    bool m_disposed = false;
};

// Owns one disposable and disposes it when destroyed or replaced, for code that wants its subscription tied to a
// scope or an object.
class ScopedDisposable {
public:
    ScopedDisposable() = default;
    explicit ScopedDisposable(Disposable disposable);
    ScopedDisposable(const ScopedDisposable&) = delete;
    ScopedDisposable& operator=(const ScopedDisposable&) = delete;
    ScopedDisposable(ScopedDisposable&& other) noexcept;
    ScopedDisposable& operator=(ScopedDisposable&& other) noexcept;
    ~ScopedDisposable();

    // Disposes the current one and holds the new one.
    void Reset(Disposable disposable = {});
    // Gives the disposable up without disposing it.
    Disposable Release();
    const Disposable& Get() const { return m_disposable; }

private:
    Disposable m_disposable;
};

} // namespace engine
