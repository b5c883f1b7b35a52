/*
 * Runs the bundle download as one routine: read the manifest, measure what is missing, clear the
 * cache, download. Progress turns each request's tracker into events and holds the routine until
 * that tracker is deleted. Each way out of the routine deletes the sequence, with or without
 * success, so whoever waits on it is released; failures are told in the log.
 */
#include "app/startup/AssetBundleDownloadSequence.h"

#include "framework/assets/Asset.h"
#include "framework/general/FloatTools.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"

namespace Client::App {

using Tech::General::Log;

namespace {
constexpr const char* BundleManifestAddress = "Assets/InternalAssets/BundleManifest/BundleManifest.json";
} // namespace

void AssetBundleDownloadSequence::StartDownload() {
    if (_started || IsDeleted())
        return;
    // Set before the routine is made, so that a second call finds the download started. The flag
    // is not cleared again.
    _started = true;
    NewCoroutine(&AssetBundleDownloadSequence::Download, this);
}

Tech::Flow::Routine AssetBundleDownloadSequence::Download() {
    using namespace Tech::Vexel::Assets;
    auto text = Asset::LoadAsync<Engine::TextAsset>(std::string(BundleManifestAddress), nullptr);
    co_yield text;
    if (!text->Available()) {
        Log::Error("#AssetBundles#[AssetBundles] The bundle manifest cannot be read; nothing is downloaded");
        Delete();
        co_return;
    }
    try {
        Manifest = BundleManifest::FromJson(text->Value()->Text());
    } catch (const std::exception& e) {
        Log::Error(std::string("#AssetBundles#[AssetBundles] The bundle manifest is damaged: ") + e.what());
        Delete();
        co_return;
    }
    // The text has been parsed into Manifest by now, so the loaded asset is no longer needed.
    Engine::AssetStore::Release(BundleManifestAddress);

    auto tracker = Engine::New<RequestTracker>();
    auto check = Engine::New<AssetBundleDependenciesNeedDownloadingCheckRequest>(Manifest, *tracker);
    check->Start(std::nullopt);
    co_yield Progress(tracker);
    // Unset until the check has ended, so a listener can tell "not measured yet" from a size of 0.
    TotalDownloadSize = static_cast<float>(check->DownloadSize());
    check->Release();
    // A size of 0 means that nothing is missing. Leaving here, before the clear below, keeps a
    // complete cache in place.
    if (TotalDownloadSize && *TotalDownloadSize <= 0) {
        Delete();
        co_return;
    }
    auto clear = Asset::ClearBundleCache(Manifest);
    co_yield Progress(clear);
    auto download = Asset::DownloadBundles(Manifest);
    co_yield Progress(download);
    // A failed download still falls through to Delete, so the start-up is not left waiting; the
    // log is where the difference shows.
    if (download->CompletionStatus() == Engine::AsyncStatus::Failed)
        Log::Error("#AssetBundles#[AssetBundles] The asset bundles could not be downloaded");
    Delete();
}

// Raises an event when the value differs from the last one told. As that starts at 0, a first
// reading of 0 is silent, and each of the three phases counts afresh, so a listener can see the
// value fall. The loop ends with the tracker's deletion without a last event, so a reading of 1 is
// not promised.
Tech::Flow::Routine
AssetBundleDownloadSequence::Progress(Engine::Ref<Tech::Vexel::Assets::RequestTracker> tracker) {
    float last = 0;
    while (tracker && !tracker->IsDeleted()) {
        float progress = tracker->Progress();
        if (!Tech::General::FloatTools::IsApproximately(progress, last)) {
            last = progress;
            ProgressChanged.Raise(progress);
        }
        // Yielding null gives up control until the routine's next step, so the tracker is polled
        // once a step.
        co_yield nullptr;
    }
}

} // namespace Client::App
