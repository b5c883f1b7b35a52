#pragma once

#include "framework/general/Log.h"
#include "framework/scene/Physical.h"

#include <algorithm>
#include <vector>

namespace Tech::Vexel {

/// Implemented by wrappers that a PhysicalPool hands out and takes back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void ReleasedFromPool() = 0;
    virtual void ReturnedToPool() = 0;
};

/// Reuses clones of one loaded master so that list screens recycle their rows. Clones are
/// dependants of the master's scope and, once returned, of the pool's owner too: the pool
/// only refers to them, and deleting either owner deletes them.
template <class physicalT>
class PhysicalPool : public Engine::Object {
public:
    PhysicalPool(Flow::Transient& scope, physicalT& master, int32_t initialSize)
        : Scope(&scope), _initialSize(initialSize), _master(&master) {
        if (master.State() != PhysicalState::Loaded)
            throw Engine::InvalidOperationError("Load the master of the physical pool before providing it");
        std::vector<Engine::Ref<physicalT>> created;
        for (int32_t i = 0; i < _initialSize; ++i)
            created.push_back(Get());
        for (auto& physical : created)
            Release(*physical);
    }

    Engine::Weak<Flow::Transient> Scope;

    int32_t CountAll() const noexcept { return _countAll; }
    int32_t CountInactive() const noexcept { return static_cast<int32_t>(_stack.size()); }
    int32_t CountActive() const noexcept { return _countAll - CountInactive(); }

    /// The wrapper released last, or a new clone of the master when none waits.
    Engine::Ref<physicalT> Get() {
        Engine::Ref<physicalT> physical;
        if (!_stack.empty()) {
            physical = std::move(_stack.back());
            _stack.pop_back();
        } else {
            physical = Engine::Cast<physicalT>(_master->CloneInstantiate());
            ++_countAll;
        }
        if (!physical->IsActive())
            physical->SetActive(true);
        physical->ReleasedFromPool();
        return physical;
    }

    /// Puts a wrapper back. A wrapper that is already in the pool is logged and left where it
    /// is, so that two later Get calls never hand out the same wrapper.
    void Release(physicalT& physical) {
        if (std::ranges::any_of(_stack, [&](const auto& p) { return p.Get() == &physical; })) {
            General::Log::Error("Internal error. Trying to release object that is already released to pool.");
            return;
        }
        physical.SetActive(false);
        physical.ReturnedToPool();
        physical.DependsOn(Scope.Get());
        _stack.emplace_back(&physical);
    }

private:
    int32_t _initialSize;
    std::vector<Engine::Ref<physicalT>> _stack;
    int32_t _countAll = 0;
    Engine::Ref<physicalT> _master;
};

} // namespace Tech::Vexel
