#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Storage for what per-frame paths make and free all the time (promise states, continuations, timers of a battle):
// the small blocks they take are kept per thread and handed out again instead of going back to the heap.
namespace engine {

// A block of at least `bytes`, from this thread's kept blocks of that size class when there is one. Blocks above the
// largest class come from the heap directly.
void* PoolAllocate(std::size_t bytes);
// Gives back a block that PoolAllocate(bytes) handed out (on any thread).
void PoolFree(void* block, std::size_t bytes) noexcept;
// Blocks this thread keeps for reuse, all classes together.
std::size_t PoolKeptBlocks() noexcept;

template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {} // NOLINT: rebinding is implicit
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "pooled blocks are aligned for max_align_t only");
        return static_cast<T*>(PoolAllocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { PoolFree(block, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

// A shared object whose control block and value share one pooled block.
template <class T, class... Args> std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

// A move-only callable of the signature `R(Args...)`: the callable is held in place when it is small, else in a
// pooled block.
template <class Signature> class InlineCallback;
template <class R, class... Args> class InlineCallback<R(Args...)> {
public:
    static constexpr std::size_t INLINE_BYTES = 48;

    InlineCallback() noexcept = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineCallback>) InlineCallback(F&& fn) { // NOLINT: like std::function
        using Fn = std::remove_cvref_t<F>;
        if constexpr (std::is_constructible_v<bool, const Fn&>) {
            // An empty function or a null pointer gives an empty callback.
            if (!static_cast<bool>(fn)) {
                return;
            }
        }
        if constexpr (sizeof(Fn) <= INLINE_BYTES && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            m_target = ::new (static_cast<void*>(m_buffer)) Fn(std::forward<F>(fn));
            m_ops = &InlineOps<Fn>;
        } else {
            void* block = PoolAllocate(sizeof(Fn));
            try {
                m_target = ::new (block) Fn(std::forward<F>(fn));
            } catch (...) {
                PoolFree(block, sizeof(Fn));
                throw;
            }
            m_ops = &PooledOps<Fn>;
        }
        m_call = [](void* target, Args... args) -> R {
            return (*static_cast<Fn*>(target))(std::forward<Args>(args)...);
        };
    }
    InlineCallback(InlineCallback&& other) noexcept { TakeFrom(other); }
    InlineCallback& operator=(InlineCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineCallback(const InlineCallback&) = delete;
    InlineCallback& operator=(const InlineCallback&) = delete;
    ~InlineCallback() { Reset(); }

    explicit operator bool() const noexcept { return m_target != nullptr; }
    R operator()(Args... args) { return m_call(m_target, std::forward<Args>(args)...); }

private:
    enum class Op { Destroy, MoveTo };
    using Ops = void (*)(Op, InlineCallback& self, InlineCallback* to) noexcept;

    template <class Fn> static void InlineOps(Op op, InlineCallback& self, InlineCallback* to) noexcept {
        Fn* fn = static_cast<Fn*>(self.m_target);
        if (op == Op::MoveTo) {
            to->m_target = ::new (static_cast<void*>(to->m_buffer)) Fn(std::move(*fn));
        }
        fn->~Fn();
    }
    template <class Fn> static void PooledOps(Op op, InlineCallback& self, InlineCallback* to) noexcept {
        Fn* fn = static_cast<Fn*>(self.m_target);
        if (op == Op::MoveTo) {
            to->m_target = fn;
            return;
        }
        fn->~Fn();
        PoolFree(fn, sizeof(Fn));
    }

    void TakeFrom(InlineCallback& other) noexcept {
        if (other.m_target == nullptr) {
            return;
        }
        other.m_ops(Op::MoveTo, other, this);
        m_ops = other.m_ops;
        m_call = other.m_call;
        other.m_target = nullptr;
    }
    void Reset() noexcept {
        if (m_target != nullptr) {
            m_ops(Op::Destroy, *this, nullptr);
            m_target = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char m_buffer[INLINE_BYTES];
    void* m_target = nullptr;
    Ops m_ops = nullptr;
    R (*m_call)(void*, Args...) = nullptr;
};

// A list that keeps its first entry in place: most promises get one continuation.
template <class T> class FirstInPlaceList {
public:
    FirstInPlaceList() = default;
    FirstInPlaceList(FirstInPlaceList&& other) noexcept
        : m_first(std::move(other.m_first)), m_rest(std::move(other.m_rest)),
          m_size(std::exchange(other.m_size, 0)) {}
    FirstInPlaceList& operator=(FirstInPlaceList&& other) noexcept {
        m_first = std::move(other.m_first);
        m_rest = std::move(other.m_rest);
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }

    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    T& operator[](std::size_t index) noexcept { return index == 0 ? m_first : m_rest[index - 1]; }
    void push_back(T&& value) {
        if (m_size == 0) {
            m_first = std::move(value);
        } else {
            m_rest.push_back(std::move(value));
        }
        ++m_size;
    }

private:
    T m_first;
    std::vector<T> m_rest;
    std::size_t m_size = 0;
};

} // namespace engine
