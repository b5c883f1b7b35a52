#include "framework/assets/BundleRequests.h"
#include "framework/assets/AssetNames.h"

#include "framework/assets/Asset.h"

#include "engine/core/Diagnostics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Tech::Vexel::Assets {

namespace {
BundleManifest::BundleInfo ReadInfo(const nlohmann::json& json) {
    return {json.value("Name", std::string()), json.value("DownloadLabel", std::string()),
            json.value("GroupGuid", std::string())};
}
} // namespace

BundleManifest BundleManifest::FromJson(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw Engine::InvalidArgumentError("The bundle manifest is not a JSON object");
    BundleManifest manifest;
    for (const auto& bundle : json.value("Bundles", nlohmann::json::array()))
        manifest.Bundles.push_back(ReadInfo(bundle));
    for (const auto& labeled : json.value("LabeledBundles", nlohmann::json::array()))
        manifest.LabeledBundles.push_back({labeled.value("Labels", std::vector<std::string>()),
                                           ReadInfo(labeled.value("BundleInfo", nlohmann::json::object()))});
    return manifest;
}

Engine::AsyncStatus RequestTracker::CompletionStatus() const noexcept {
    if (_completionStatus == Engine::AsyncStatus::None && IsDeleted() && _operation)
        return _operation->Status();
    return _completionStatus;
}

BundleRequestBase::BundleRequestBase(BundleManifest manifest, RequestTracker& tracker)
    : Flow::Service("service"), _manifest(std::move(manifest)), _tracker(&tracker) {
    tracker.DependsOn(this);
}

void BundleRequestBase::Start(std::optional<std::vector<std::string>> labels) {
    NewCoroutine(&BundleRequestBase::StartInternal, this, std::move(labels));
}

Flow::Routine BundleRequestBase::StartInternal(std::optional<std::vector<std::string>> labels) {
    auto locations = labels ? LoadResourceLocations(std::move(*labels)) : LoadResourceLocations();
    co_yield locations;
    auto found = Engine::Cast<Engine::LocationList>(locations->Result);
    if (!found)
        found = Engine::New<Engine::LocationList>();
    SetRequestHandle(StartOperation(*found));
}

Ref<AsyncOperationHandleWrapper> BundleRequestBase::LoadResourceLocations() const {
    std::vector<std::string> labels;
    for (const auto& bundle : _manifest.Bundles)
        labels.push_back(bundle.DownloadLabel);
    return LoadResourceLocations(std::move(labels));
}

Ref<AsyncOperationHandleWrapper> BundleRequestBase::LoadResourceLocations(std::vector<std::string> labels) {
    // Never released: the locations stay valid for the operation that follows.
    return Engine::New<OwnedOperationWrapper>(Engine::AssetStore::LocationsForLabels(std::move(labels)),
                                              nullptr);
}

void BundleRequestBase::SetRequestHandle(Ref<AsyncOperationHandleWrapper> handle) {
    _downloadHandle = handle;
    if (auto* tracker = _tracker.Get())
        tracker->_operation = handle->Handle();
    DependsOn(handle.Get());
    // A failed operation is reported; the caller learns it from CompletionStatus.
    handle->Deleted.Add([name = std::string(ClassName()), operation = handle->Handle()](Flow::Transient&) {
        if (operation->Status() == Engine::AsyncStatus::Failed)
            Engine::Diagnostics::Report(Engine::Severity::Error, name,
                                        "#" + name + "#[" + name +
                                            "] The bundle operation failed: " + operation->ErrorText());
    });
}

void BundleRequestBase::Step() {
    Service::Step();
    if (!_downloadHandle || _downloadHandle->IsDeleted())
        return;
    if (_downloadHandle->OperationStatus != Engine::AsyncStatus::None) {
        Complete();
        return;
    }
    if (auto* tracker = _tracker.Get())
        tracker->_downloadStatus = _downloadHandle->DownloadStatus;
}

void BundleRequestBase::Complete() {
    if (auto* tracker = _tracker.Get())
        tracker->_completionStatus = _downloadHandle->OperationStatus;
    Delete();
}

void BundleRequestBase::Release() {
    if (_downloadHandle)
        _downloadHandle->Release();
}

Ref<AsyncOperationHandleWrapper>
AssetBundleDependenciesNeedDownloadingCheckRequest::StartOperation(const Engine::LocationList& locations) {
    auto wrapper = Engine::New<OwnedOperationWrapper>(Engine::AssetStore::DownloadSize(locations), nullptr);
    wrapper->Deleted.Add([self = Engine::Weak<AssetBundleDependenciesNeedDownloadingCheckRequest>(this),
                          w = Engine::Weak<AsyncOperationHandleWrapper>(wrapper)](Flow::Transient&) {
        auto* request = self.Get();
        auto* operation = w.Get();
        if (!request || !operation)
            return;
        if (auto size = Engine::Cast<Engine::Boxed<int64_t>>(operation->Result))
            request->_downloadSize = size->Value;
    });
    return wrapper;
}

Ref<AsyncOperationHandleWrapper>
AssetBundleCacheClearRequest::StartOperation(const Engine::LocationList& locations) {
    return Engine::New<AsyncOperationHandleWrapper>(Engine::AssetStore::ClearCache(locations));
}

Ref<AsyncOperationHandleWrapper>
AssetBundleDependencyDownloadRequest::StartOperation(const Engine::LocationList& locations) {
    return Engine::New<AsyncOperationHandleWrapper>(Engine::AssetStore::DownloadBundles(locations));
}

namespace {
template <class R>
Ref<RequestTracker> Run(const BundleManifest& manifest, std::optional<std::vector<std::string>> labels) {
    auto tracker = Engine::New<RequestTracker>();
    auto request = Engine::New<R>(manifest, *tracker);
    request->Start(std::move(labels));
    return tracker;
}
} // namespace

Ref<RequestTracker> Asset::ClearBundleCache(const BundleManifest& manifest) {
    return Run<AssetBundleCacheClearRequest>(manifest, std::nullopt);
}

Ref<RequestTracker> Asset::DownloadBundles(const BundleManifest& manifest) {
    return Run<AssetBundleDependencyDownloadRequest>(manifest, std::nullopt);
}

Ref<RequestTracker> Asset::DownloadBundles(const BundleManifest& manifest, std::string_view language) {
    std::string label = General::AsciiLower(language);
    return Run<AssetBundleDependencyDownloadRequest>(manifest, std::vector<std::string>{label});
}

} // namespace Tech::Vexel::Assets
