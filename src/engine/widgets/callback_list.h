#pragma once

#include "engine/pooled_storage.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The listeners of one widget event (a click, a changed value, a track event). Listeners may add
// or remove listeners, or destroy the widget that owns the list, while they are being called:
// Invoke works on a snapshot, listeners added during it wait for the next Invoke, and listeners
// removed during it are skipped if their turn has not come yet.
template <class... Args> class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() : m_state(MakePooled<State>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Returns an id for RemoveListener; an empty function is refused with 0.
    int AddListener(Callback callback) {
        if (!callback) {
            return 0;
        }
        int id = m_state->next_id++;
        m_state->listeners.push_back({id, MakePooled<Callback>(std::move(callback))});
        return id;
    }

    void RemoveListener(int id) {
        std::erase_if(m_state->listeners, [id](const Entry& e) { return e.id == id; });
    }

    void RemoveAllListeners() { m_state->listeners.clear(); }

    size_t ListenerCount() const { return m_state->listeners.size(); }

    void Invoke(Args... args) const {
        // The state and each callback are held for the whole call, so neither the list's owner
        // going away nor a listener removing itself frees what is running. The outermost call copies
        // the listeners into a buffer the list keeps, so a tap or a scroll step allocates nothing;
        // a call from inside a listener copies into a buffer of its own.
        std::shared_ptr<State> state = m_state;
        if (state->invoking) {
            std::vector<Entry> snapshot = state->listeners;
            Run(*state, snapshot.data(), snapshot.size(), args...);
            return;
        }
        struct Depth {
            State& state;
            explicit Depth(State& s) : state(s) { state.invoking = true; }
            ~Depth() {
                state.invoking = false;
                state.scratch.clear();
            }
        } depth(*state);
        state->scratch.assign(state->listeners.begin(), state->listeners.end());
        Run(*state, state->scratch.data(), state->scratch.size(), args...);
    }

private:
    struct Entry {
        int id = 0;
        std::shared_ptr<Callback> callback;
    };
    struct State {
        std::vector<Entry> listeners;
        std::vector<Entry> scratch;
        bool invoking = false;
        int next_id = 1;
        // Ids only grow and removals keep the order, so the listeners are sorted by id.
        bool Contains(int id) const {
            auto it = std::lower_bound(listeners.begin(), listeners.end(), id,
                                       [](const Entry& e, int value) { return e.id < value; });
            return it != listeners.end() && it->id == id;
        }
    };
    static void Run(const State& state, const Entry* snapshot, size_t count, Args... args) {
        for (size_t i = 0; i < count; ++i) {
            if (!state.Contains(snapshot[i].id)) {
                continue;
            }
            std::shared_ptr<Callback> callback = snapshot[i].callback;
            (*callback)(args...);
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace engine
