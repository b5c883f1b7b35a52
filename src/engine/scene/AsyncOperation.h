#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <atomic>
#include <exception>
#include <string>

namespace Engine {

enum class AsyncStatus { None = 0, Succeeded = 1, Failed = 2 };

/// A piece of work that ends later: a load, an unload, a download.
///
/// Its outcome is delivered on the main thread through MainThread's queue, so `Completed`
/// never runs inside the call that started the work, not even when the work was already
/// done. A handler added after completion runs at once.
class AsyncOperation : public Object {
public:
    explicit AsyncOperation(std::string debugName = {}) : _debugName(std::move(debugName)) {}

    const std::string& DebugName() const noexcept { return _debugName; }
    AsyncStatus Status() const noexcept { return _status; }
    bool IsDone() const noexcept { return _status != AsyncStatus::None; }
    /// 0 to 1; 1 once done.
    float Progress() const noexcept { return IsDone() ? 1.0f : _progress.load(std::memory_order_relaxed); }
    /// The error of a failed operation, or null.
    std::exception_ptr Exception() const noexcept { return _exception; }
    /// The error's text, or empty.
    std::string ErrorText() const;
    /// The result of a successful operation; empty otherwise.
    Ref<Object> Result() const noexcept { return _result; }
    template <class T>
    Ref<T> ResultAs() const {
        return Cast<T>(_result);
    }

    /// Calls `handler` on completion, on the main thread; at once when already done.
    void OnCompleted(std::function<void(AsyncOperation&)> handler);

    /// Blocks the calling (main) thread until the work is done, delivering its completion
    /// first, and returns the result; the error of a failed operation is thrown.
    Ref<Object> WaitForCompletion();

    /// Sets the outcome; called on the main thread by the worker's delivery.
    void Succeed(Ref<Object> result);
    void Fail(std::exception_ptr error);
    void SetProgress(float progress) noexcept { _progress.store(progress, std::memory_order_relaxed); }

protected:
    /// Lets WaitForCompletion run the outstanding work of this operation on the calling
    /// thread; the default waits for the main-thread queue to deliver it.
    virtual void RunToCompletion();

private:
    void Finish();

    std::string _debugName;
    AsyncStatus _status = AsyncStatus::None;
    std::atomic<float> _progress{0.0f};
    std::exception_ptr _exception;
    Ref<Object> _result;
    std::vector<std::function<void(AsyncOperation&)>> _handlers;
};

} // namespace Engine
