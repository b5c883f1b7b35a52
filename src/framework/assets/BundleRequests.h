#pragma once

#include "framework/assets/AssetRequest.h"
#include "framework/flow/Flow.h"

#include "engine/assets/AssetStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::Vexel::Assets {

/// The list of remote bundles, read from the JSON text asset of the bundle manifest key.
struct BundleManifest {
    struct BundleInfo {
        std::string Name;
        std::string DownloadLabel;
        std::string GroupGuid;
    };
    struct LabeledBundleInfo {
        std::vector<std::string> Labels;
        BundleInfo Info;
    };
    std::vector<BundleInfo> Bundles;
    std::vector<LabeledBundleInfo> LabeledBundles;

    /// Throws InvalidArgumentError on text that is not a manifest.
    static BundleManifest FromJson(std::string_view text);
};

/// Follows one bundle request: its progress each frame, and its end by its deletion.
class RequestTracker : public Flow::Transient {
public:
    RequestTracker() : Flow::Transient("transient") {}

    Engine::DownloadStatus DownloadStatus() const noexcept { return _downloadStatus; }
    /// How the request's main operation ended; None while it runs. Set whenever the request
    /// ends with its operation, whichever of the frame step and the completion sees it first.
    Engine::AsyncStatus CompletionStatus() const noexcept;
    float Progress() const noexcept { return _downloadStatus.Percent(); }

private:
    friend class BundleRequestBase;
    Engine::DownloadStatus _downloadStatus;
    Engine::AsyncStatus _completionStatus = Engine::AsyncStatus::None;
    Ref<Engine::AssetOperation> _operation;
};

/// A request over the bundles of some labels: find their locations, then run one operation on
/// them. It deletes itself (and its tracker) when that operation ends.
class BundleRequestBase : public Flow::Service {
public:
    /// No labels: every bundle of the manifest.
    void Start(std::optional<std::vector<std::string>> labels);
    /// Releases the main operation's handle.
    void Release();
    void Step() override;

protected:
    BundleRequestBase(BundleManifest manifest, RequestTracker& tracker);
    virtual Flow::Routine StartInternal(std::optional<std::vector<std::string>> labels);
    /// The operation on the found locations.
    virtual Ref<AsyncOperationHandleWrapper> StartOperation(const Engine::LocationList& locations) = 0;
    void SetRequestHandle(Ref<AsyncOperationHandleWrapper> handle);
    Ref<AsyncOperationHandleWrapper> LoadResourceLocations() const;
    static Ref<AsyncOperationHandleWrapper> LoadResourceLocations(std::vector<std::string> labels);

private:
    void Complete();

    BundleManifest _manifest;
    Engine::Weak<RequestTracker> _tracker;
    Ref<AsyncOperationHandleWrapper> _downloadHandle;
};

/// Measures the bytes that the bundles still need; read DownloadSize once the tracker is gone.
class AssetBundleDependenciesNeedDownloadingCheckRequest : public BundleRequestBase {
public:
    AssetBundleDependenciesNeedDownloadingCheckRequest(BundleManifest manifest, RequestTracker& tracker)
        : BundleRequestBase(std::move(manifest), tracker) {}
    int64_t DownloadSize() const noexcept { return _downloadSize; }

protected:
    Ref<AsyncOperationHandleWrapper> StartOperation(const Engine::LocationList& locations) override;

private:
    int64_t _downloadSize = 0;
};

class AssetBundleCacheClearRequest : public BundleRequestBase {
public:
    AssetBundleCacheClearRequest(BundleManifest manifest, RequestTracker& tracker)
        : BundleRequestBase(std::move(manifest), tracker) {}

protected:
    Ref<AsyncOperationHandleWrapper> StartOperation(const Engine::LocationList& locations) override;
};

class AssetBundleDependencyDownloadRequest : public BundleRequestBase {
public:
    AssetBundleDependencyDownloadRequest(BundleManifest manifest, RequestTracker& tracker)
        : BundleRequestBase(std::move(manifest), tracker) {}

protected:
    Ref<AsyncOperationHandleWrapper> StartOperation(const Engine::LocationList& locations) override;
};

} // namespace Tech::Vexel::Assets
