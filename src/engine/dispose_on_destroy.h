#pragma once

#include "engine/component.h"
#include "engine/disposable.h"

namespace engine {

class GameObject;

// Holds subscriptions that end with its object (see AddTo).
class DisposeOnDestroy : public Component {
public:
    void Add(Disposable disposable) { m_disposables.Add(std::move(disposable)); }
    size_t Count() const { return m_disposables.Count(); }
    // An object destroyed while it was never active gets no OnDestroy; its memory still goes at the
    // end of that frame, and the subscriptions with it.
    ~DisposeOnDestroy() override { m_disposables.Dispose(); }

protected:
    void OnDestroy() override { m_disposables.Dispose(); }

private:
    CompositeDisposable m_disposables;
};

// Ties the subscription's lifetime to the object: it is disposed when the object is destroyed
// (at once when the object is already gone). Returns the subscription for chaining.
Disposable AddTo(Disposable disposable, GameObject& object);
Disposable AddTo(Disposable disposable, Component& component);

} // namespace engine
