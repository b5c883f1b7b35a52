#pragma once

#include "services/client/AuthenticationError.h"
#include "services/models/ApiResult.h"
#include "services/net/MainThreadQueue.h"
#include "services/net/Task.h"

#include "framework/flow/Future.h"

#include "engine/core/Diagnostics.h"

#include <optional>

namespace Tech::Fernwick {

/// What a future receives when its task failed: a value that reads as a failure to every
/// caller, never an absent one.
template <class T>
struct TaskFailure;
template <class T>
struct TaskFailure<Orvane::Wrenfold::API::Models::Shared::APIResultModel<T>> {
    static auto Value() {
        return Orvane::Wrenfold::API::Models::Shared::APIResultModel<T>::Failed("Transmission");
    }
};
template <>
struct TaskFailure<bool> {
    static bool Value() { return false; }
};
template <>
struct TaskFailure<std::optional<AuthenticationError>> {
    static std::optional<AuthenticationError> Value() { return AuthenticationError::GetInternetError(); }
};

/// Joins tasks to the frame-stepped flow. The returned object is a root transient; its task's
/// completion reaches it through the main-thread queue, never inside the call.
struct TaskExtensions {
    template <class T>
    static Engine::Ref<Flow::Future<T>> AsFuture(Task<T> task) {
        auto future = Engine::New<Flow::Future<T>>("");
        task.OnDone([future, task] {
            MainThreadQueue::Post([future, task] {
                if (future->IsDeleted())
                    return;
                if (task.IsFailed()) {
                    Report(task.Error());
                    future->SetValue(TaskFailure<T>::Value());
                } else {
                    future->SetValue(task.Result());
                }
            });
        });
        return future;
    }

    /// The task's result, or none when it failed; the failure is the caller's to judge and is
    /// not reported.
    template <class T>
    static Engine::Ref<Flow::Future<std::optional<T>>> AsOptionalFuture(Task<T> task) {
        auto future = Engine::New<Flow::Future<std::optional<T>>>("task");
        task.OnDone([future, task] {
            MainThreadQueue::Post([future, task] {
                if (!future->IsDeleted())
                    future->SetValue(task.IsFailed() ? std::optional<T>() : std::optional<T>(task.Result()));
            });
        });
        return future;
    }

    template <class T>
    static Engine::Ref<Flow::Transient> AsTransient(Task<T> task) {
        auto transient = Engine::New<Flow::Transient>("transient");
        task.OnDone([transient] { MainThreadQueue::Post([transient] { transient->Delete(); }); });
        return transient;
    }

private:
    static void Report(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Engine::Diagnostics::Report(Engine::Severity::Warning, "Fernwick",
                                        std::string("Request failed: ") + e.what());
        } catch (...) {
            Engine::Diagnostics::Report(Engine::Severity::Warning, "Fernwick", "Request failed");
        }
    }
};

} // namespace Tech::Fernwick
