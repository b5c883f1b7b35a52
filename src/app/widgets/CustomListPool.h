#pragma once

#include "engine/core/Diagnostics.h"

#include <functional>
#include <memory>
#include <stack>
#include <vector>

namespace Client::UiExtensions {

/// A stack of free objects, with optional work on taking and on returning one, so that code
/// run on every rebuild reuses what it made before instead of allocating.
template <class T>
class CustomObjectPool {
public:
    using Action = std::function<void(T&)>;
    CustomObjectPool(Action onGet = {}, Action onRelease = {})
        : _onGet(std::move(onGet)), _onRelease(std::move(onRelease)) {}

    int countAll = 0;
    int countActive() const { return countAll - countInactive(); }
    int countInactive() const { return static_cast<int>(_free.size()); }

    std::unique_ptr<T> Get() {
        std::unique_ptr<T> item;
        if (_free.empty()) {
            item = std::make_unique<T>();
            ++countAll;
        } else {
            item = std::move(_free.top());
            _free.pop();
        }
        if (_onGet)
            _onGet(*item);
        return item;
    }

    void Release(std::unique_ptr<T> item) {
        if (!_free.empty() && _free.top().get() == item.get())
            Engine::Diagnostics::Report(
                Engine::Severity::Error, "ui",
                "Internal error. Trying to destroy object that is already released to pool.");
        if (_onRelease)
            _onRelease(*item);
        _free.push(std::move(item));
    }

private:
    std::stack<std::unique_ptr<T>> _free;
    Action _onGet;
    Action _onRelease;
};

/// Pooled lists; a returned list is cleared and keeps its capacity.
template <class T>
class CustomListPool {
public:
    static std::unique_ptr<std::vector<T>> Get() { return Pool().Get(); }
    static void Release(std::unique_ptr<std::vector<T>> list) { Pool().Release(std::move(list)); }
    static CustomObjectPool<std::vector<T>>& Pool() {
        static CustomObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

} // namespace Client::UiExtensions
