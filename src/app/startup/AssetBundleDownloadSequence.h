#pragma once

#include "framework/assets/BundleRequests.h"
#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "engine/core/Event.h"

#include <optional>

namespace Client::App {

/// Measures the remote asset bundles and, when some are missing, clears the cache and downloads
/// them with progress. Deleted when it has ended, which is what waiting for it waits for.
class AssetBundleDownloadSequence : public Tech::Flow::Transient {
public:
    AssetBundleDownloadSequence() : Tech::Flow::Transient("transient") {}
    Engine::Event<float> ProgressChanged;
    std::optional<float> TotalDownloadSize;
    Tech::Vexel::Assets::BundleManifest Manifest;

    /// Starts the download once; later calls change nothing.
    void StartDownload();
    bool Started() const { return _started; }

private:
    Tech::Flow::Routine Download();
    Tech::Flow::Routine Progress(Engine::Ref<Tech::Vexel::Assets::RequestTracker> tracker);
    bool _started = false;
};

} // namespace Client::App
