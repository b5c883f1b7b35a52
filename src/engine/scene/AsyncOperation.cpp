/*
 * Settles an operation once, as succeeded or failed, and hands it to the waiting handlers. Succeed
 * and Fail store the outcome and then share Finish, while a blocking wait pumps the main-thread
 * queue until one of them has run.
 */
#include "engine/scene/AsyncOperation.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/scene/MainThread.h"

namespace Engine {

std::string AsyncOperation::ErrorText() const {
    if (!_exception)
        return {};
    try {
        std::rethrow_exception(_exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (IsDone()) {
        handler(*this);
        return;
    }
    _handlers.push_back(std::move(handler));
}

void AsyncOperation::Succeed(Ref<Object> result) {
    if (IsDone())
        return;
    _result = std::move(result);
    _status = AsyncStatus::Succeeded;
    Finish();
}

void AsyncOperation::Fail(std::exception_ptr error) {
    if (IsDone())
        return;
    _exception = std::move(error);
    _status = AsyncStatus::Failed;
    Finish();
}

void AsyncOperation::Finish() {
    // Keeps the operation alive if a handler drops the last outside reference to it.
    Ref<AsyncOperation> keep(this);
    // Moving the handlers out gives the loop a list that no handler can change. One added
    // meanwhile runs at once, since the status is already set.
    auto handlers = std::move(_handlers);
    _handlers.clear();
    for (auto& handler : handlers) {
        try {
            handler(*this);
        } catch (...) {
            Diagnostics::ReportException("AsyncOperation " + _debugName, std::current_exception());
        }
    }
}

void AsyncOperation::RunToCompletion() {
    while (!IsDone()) {
        MainThread::WaitForWork(std::chrono::milliseconds(50));
        MainThread::Drain();
    }
}

Ref<Object> AsyncOperation::WaitForCompletion() {
    RunToCompletion();
    if (_exception)
        std::rethrow_exception(_exception);
    return _result;
}

} // namespace Engine
