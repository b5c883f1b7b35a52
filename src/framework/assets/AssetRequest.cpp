#include "framework/assets/AssetRequest.h"
#include "framework/assets/AssetNames.h"

#include "engine/scene/Scene.h"

#include <unordered_map>
#include <unordered_set>

namespace Tech::Vexel::Assets {

AsyncOperationHandleWrapper::AsyncOperationHandleWrapper(Ref<Engine::AssetOperation> handle)
    : Flow::Service(handle ? handle->DebugName() : std::string("operation")), _handle(std::move(handle)) {}

void AsyncOperationHandleWrapper::OnConstructed() {
    _handle->OnCompleted([self = Engine::Weak<AsyncOperationHandleWrapper>(this)](Engine::AsyncOperation&) {
        if (auto* wrapper = self.Get())
            wrapper->HandleCompleted();
    });
}

void AsyncOperationHandleWrapper::HandleCompleted() {
    if (IsDeleted())
        return;
    Result = _handle->Result();
    OperationException = _handle->Exception();
    if (AutoRelease())
        Release();
    Delete();
}

void AsyncOperationHandleWrapper::Step() {
    Service::Step();
    OperationStatus = _handle->Status();
    DownloadStatus = _handle->Download();
}

void AsyncOperationHandleWrapper::Release() {
    if (IsValid())
        _handle->Release();
}

Ref<Engine::Object> AsyncOperationHandleWrapper::WaitForCompletion() {
    try {
        _handle->WaitForCompletion();
    } catch (...) {
        // The failure is in the handle's exception, which the caller reads.
    }
    HandleCompleted();
    return Result;
}

std::string AsyncOperationHandleWrapper::ExceptionText() const {
    if (!OperationException)
        return "null";
    try {
        std::rethrow_exception(OperationException);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

OwnedOperationWrapper::OwnedOperationWrapper(Ref<Engine::AssetOperation> handle, Flow::Transient* owner)
    : AsyncOperationHandleWrapper(std::move(handle)) {
    // The owner keeps the handle until it is deleted, long after this wrapper has gone.
    if (owner)
        owner->Deleted.Add([handle = Handle()](Flow::Transient&) {
            if (handle->IsValid())
                handle->Release();
        });
}

namespace {
const char* StatusName(Engine::AsyncStatus status) {
    switch (status) {
    case Engine::AsyncStatus::Succeeded: return "Succeeded";
    case Engine::AsyncStatus::Failed: return "Failed";
    default: return "None";
    }
}
} // namespace

std::string AddressableLoadException::Message(const AsyncOperationHandleWrapper& w,
                                              const std::string& referenceName,
                                              const std::string& typeToLoad) {
    auto field = [](const char* label, const std::string& value) {
        return std::string(" | ") + label + ": \"" + value + "\"";
    };
    Engine::DownloadStatus download = w.Handle() ? w.Handle()->Download() : Engine::DownloadStatus{};
    return "No result after loading " + w.Name + field("Reference", referenceName) +
           field("TypeToLoad", typeToLoad) + field("IsValid", w.IsValid() ? "True" : "False") +
           field("OperationStatus", StatusName(w.Handle() ? w.Handle()->Status() : w.OperationStatus)) +
           field("DownloadStatus.IsDone", download.IsDone ? "True" : "False") +
           field("DownloadStatus.Percent", Engine::ToText(download.Percent())) +
           field("OperationException", w.ExceptionText());
}

AddressableLoadException::AddressableLoadException(const AsyncOperationHandleWrapper& w,
                                                   const std::string& referenceName,
                                                   const std::string& typeToLoad)
    : Engine::Error(Message(w, referenceName, typeToLoad)) {
    _data["TypeToLoad"] = typeToLoad;
    _data["DebugName"] = w.Name;
    _data["OperationStatus"] = StatusName(w.Handle() ? w.Handle()->Status() : w.OperationStatus);
    _data["DownloadStatus"] = "DownloadStatus";
    _data["DownloadPercent"] = Engine::ToText(w.Handle() ? w.Handle()->Download().Percent() : 0.0f);
    _data["IsValid"] = w.IsValid() ? "True" : "False";
    _data["OperationException"] = w.ExceptionText();
}

AssetRequestAddressables::AssetRequestAddressables(std::string address, const std::type_info& type,
                                                   AssetOwner* scope)
    : _address(General::AsciiLower(std::move(address))), _type(&type), _scope(scope),
      _owned(scope != nullptr) {}

AssetRequestAddressables::AssetRequestAddressables(AssetReference reference, const std::type_info& type,
                                                   AssetOwner* scope)
    : _reference(std::move(reference)), _type(&type), _scope(scope), _owned(scope != nullptr) {}

namespace {

/// The addresses each live owner holds a store count on, so that it holds one an address.
std::unordered_map<const AssetOwner*, std::unordered_set<std::string>>& CountedAddresses() {
    static std::unordered_map<const AssetOwner*, std::unordered_set<std::string>> counted;
    return counted;
}

/// Whether the owner already holds a count on the address; asked the first time, it answers no
/// and counts the address as held until the owner is deleted.
bool HoldsCountOn(AssetOwner& owner, const std::string& address) {
    auto& counted = CountedAddresses();
    auto [entry, first] = counted.try_emplace(&owner);
    if (first)
        owner.Deleted.Add([key = &owner](Flow::Transient&) { CountedAddresses().erase(key); });
    return !entry->second.insert(address).second;
}

} // namespace

std::string AssetRequestAddressables::GetReferenceName() const {
    if (_reference && !_reference->ToString().empty())
        return _reference->ToString();
    return _address;
}

Ref<AsyncOperationHandleWrapper> AssetRequestAddressables::CreateLoadHandle() {
    std::string address = _reference ? General::AsciiLower(_reference->RuntimeKey) : _address;
    auto handle = Engine::AssetStore::LoadAsync(address);
    if (_readOnce) {
        _readOnceHandle = Engine::New<OwnedOperationWrapper>(handle, nullptr);
        return _readOnceHandle;
    }
    // An owner holds one count an address however often it loads it: a load into an owner that
    // already counts on the address gives its own count back once it completes.
    auto* owner = _scope.Get();
    if (owner && !owner->IsDeleted() && HoldsCountOn(*owner, address))
        return Engine::New<AsyncOperationHandleWrapper>(handle);
    return Engine::New<OwnedOperationWrapper>(handle, owner);
}

void AssetRequestAddressables::GiveBackReadOnceCount() {
    if (auto handle = std::move(_readOnceHandle))
        handle->Release();
}

Flow::Routine AssetRequestAddressables::Load() {
    auto wrapper = CreateLoadHandle();
    co_yield wrapper;
    Ref<Engine::Object> result = wrapper->Result;
    if (wrapper->OperationStatus == Engine::AsyncStatus::Failed || wrapper->OperationException || !result) {
        AddressableLoadException failure(*wrapper, GetReferenceName(), Engine::FullTypeName(*_type));
        Engine::Diagnostics::Report(Engine::Severity::Error, "Asset", failure.what());
        _failed = true;
        co_return;
    }
    _asset = result;
    _isDone = true;
}

Ref<Engine::Object> AssetRequestAddressables::RunSynchronous() {
    auto wrapper = CreateLoadHandle();
    Ref<Engine::Object> result = wrapper->WaitForCompletion();
    // With no owner nobody would ever give the count back: the caller's reference keeps the
    // object, and the store forgets it once no one else holds a count on it.
    if (!_owned)
        wrapper->Release();
    if (wrapper->OperationException || !result)
        throw AddressableLoadException(*wrapper, GetReferenceName(), Engine::FullTypeName(*_type));
    _asset = result;
    _isDone = true;
    return result;
}

AssetRequestScene::AssetRequestScene(std::string address, Engine::LoadSceneMode mode)
    : _address(General::AsciiLower(std::move(address))), _mode(mode) {}

Ref<Flow::Future<Ref<Engine::Scene>>> AssetRequestScene::Run() {
    auto future = Engine::New<Flow::Future<Ref<Engine::Scene>>>();
    auto loading = Engine::New<Flow::Coroutine>(
        [self = Ref<AssetRequestScene>(this)] { return self->Load(); }, std::string(), false);
    loading->Deleted.Add([self = Ref<AssetRequestScene>(this), future](Flow::Transient&) {
        if (self->_isDone)
            future->SetValue(self->_scene);
        else
            future->Delete();
    });
    return future;
}

Flow::Routine AssetRequestScene::Load() {
    auto wrapper =
        Engine::New<AsyncOperationHandleWrapper>(Engine::AssetStore::LoadSceneAsync(_address, _mode));
    co_yield wrapper;
    auto scene = Engine::Cast<Engine::Scene>(wrapper->Result);
    if (wrapper->OperationException || !scene) {
        AddressableLoadException failure(*wrapper, _address, "Scene");
        Engine::Diagnostics::Report(Engine::Severity::Error, "Asset", failure.what());
        co_return;
    }
    _scene = scene;
    _isDone = true;
}

} // namespace Tech::Vexel::Assets
