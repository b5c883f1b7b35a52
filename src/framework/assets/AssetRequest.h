#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/assets/ManagedAssets.h"
#include "framework/flow/Flow.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"

#include <map>
#include <string>

namespace Tech::Vexel::Assets {

using Engine::Ref;

/// Holds one operation of the asset store as a service that mirrors its status each frame
/// and deletes itself when the operation completes, so routines can wait on it.
class AsyncOperationHandleWrapper : public Flow::Service {
public:
    explicit AsyncOperationHandleWrapper(Ref<Engine::AssetOperation> handle);

    Engine::DownloadStatus DownloadStatus;
    Engine::AsyncStatus OperationStatus = Engine::AsyncStatus::None;
    std::exception_ptr OperationException;
    Ref<Engine::Object> Result;

    void Step() override;
    virtual bool AutoRelease() const { return true; }
    void Release();
    bool IsValid() const { return _handle && _handle->IsValid(); }
    Ref<Engine::Object> WaitForCompletion();
    const Ref<Engine::AssetOperation>& Handle() const noexcept { return _handle; }
    std::string ExceptionText() const;

protected:
    void OnConstructed() override;

private:
    void HandleCompleted();
    Ref<Engine::AssetOperation> _handle;
};

/// The wrapper of a load whose handle is released with its owner, not on completion.
class OwnedOperationWrapper : public AsyncOperationHandleWrapper {
public:
    OwnedOperationWrapper(Ref<Engine::AssetOperation> handle, Flow::Transient* owner);
    bool AutoRelease() const override { return false; }
};

/// A failed or empty load; the message names the asset.
class AddressableLoadException : public Engine::Error {
public:
    AddressableLoadException(const AsyncOperationHandleWrapper& wrapper, const std::string& referenceName,
                             const std::string& typeToLoad);
    const std::map<std::string, std::string>& Data() const noexcept { return _data; }

private:
    static std::string Message(const AsyncOperationHandleWrapper& wrapper, const std::string& referenceName,
                               const std::string& typeToLoad);
    std::map<std::string, std::string> _data;
};

/// One load of one asset from the store, by address or by reference.
class AssetRequestAddressables : public Engine::Object {
public:
    AssetRequestAddressables(std::string address, const std::type_info& type, AssetOwner* scope);
    AssetRequestAddressables(AssetReference reference, const std::type_info& type, AssetOwner* scope);

    /// Starts the load; the future arrives with the object, or without a value when the load
    /// failed (the failure is logged).
    template <class T>
    Ref<Flow::Future<Ref<T>>> Run();
    /// Blocks until the store has the object; a failure throws. The owner holds one count on the
    /// address, however often it loads it, until it is deleted; without an owner the count is
    /// given back before this returns.
    Ref<Engine::Object> RunSynchronous();
    /// Makes this an ownerless load that holds the store's count only until the future from Run()
    /// has been handed its object, so the store forgets it once its waiters have read it.
    void ReadOnce() noexcept { _readOnce = true; }

    bool IsDone() const noexcept { return _isDone; }
    const Ref<Engine::Object>& Asset() const noexcept { return _asset; }
    std::string GetReferenceName() const;

    Flow::Routine Load();

private:
    Ref<AsyncOperationHandleWrapper> CreateLoadHandle();
    /// Gives back the count a read-once load held while its future was handed the object.
    void GiveBackReadOnceCount();

    std::string _address;
    std::optional<AssetReference> _reference;
    const std::type_info* _type;
    Engine::Weak<AssetOwner> _scope;
    bool _owned; ///< made with an owner, which gives the count back when it is deleted
    bool _readOnce = false;
    Ref<AsyncOperationHandleWrapper> _readOnceHandle;
    Ref<Engine::Object> _asset;
    bool _isDone = false;
    bool _failed = false;
};

/// Adds a scene document to the running world.
class AssetRequestScene : public Engine::Object {
public:
    explicit AssetRequestScene(std::string address,
                               Engine::LoadSceneMode mode = Engine::LoadSceneMode::Additive);
    Ref<Flow::Future<Ref<Engine::Scene>>> Run();
    bool IsDone() const noexcept { return _isDone; }
    Flow::Routine Load();

private:
    std::string _address;
    Engine::LoadSceneMode _mode;
    Ref<Engine::Scene> _scene;
    bool _isDone = false;
};

template <class T>
Ref<Flow::Future<Ref<T>>> AssetRequestAddressables::Run() {
    auto future = Engine::New<Flow::Future<Ref<T>>>();
    auto loading = Engine::New<Flow::Coroutine>(
        [self = Ref<AssetRequestAddressables>(this)] { return self->Load(); }, std::string(), false);
    loading->Deleted.Add([self = Ref<AssetRequestAddressables>(this), future](Flow::Transient&) {
        if (!self->_isDone) {
            // The failure was logged by the load: end the future without a value so that
            // nobody waits for ever.
            future->Delete();
        } else if (auto typed = Engine::Cast<T>(self->_asset)) {
            future->SetValue(typed);
        } else {
            Engine::Diagnostics::Report(
                Engine::Severity::Error, "Asset",
                Engine::Format("Type loaded ({0}) doesn't match the type we expected ({1}) "
                               "while loading {2}",
                               std::string(self->_asset->ClassName()),
                               std::string(Engine::ShortTypeName(typeid(T))), self->GetReferenceName()));
            future->Delete();
        }
        // The future's subscribers have run by now: they found the object in the store.
        self->GiveBackReadOnceCount();
    });
    return future;
}

} // namespace Tech::Vexel::Assets
