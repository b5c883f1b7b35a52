/*
 * Downloads the asset bundles labelled with an interface language and keeps the loading icon up to
 * date meanwhile. LoadManifestFile must have run, or SetManifest been called, before anything can
 * be fetched; without a manifest DownloadIfNeeded returns at once. With one, it first asks how
 * many bytes are missing and only then hands the label to DownloadBundle. Failures are logged, not
 * thrown, so the setup flow that waits on these routines can carry on.
 */
#include "screens/setupflow/LanguageBundleDownloader.h"

#include "assets/BundleManifest.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/general/FloatTools.h"
#include "framework/general/Log.h"
#include "framework/scene/LoadingIcon.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"

#include <cctype>
#include <cmath>

namespace Client::Screens::SetupFlow {

using Tech::General::Log;
using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::BundleManifest;
using Tech::Vexel::Assets::RequestTracker;

LanguageBundleDownloader::LanguageBundleDownloader(Tech::Vexel::Scope& scope)
    : Transient("LanguageBundleDownloader"), _scope(&scope) {}

std::string LanguageBundleDownloader::LabelOf(Tech::Localisation::Language language) {
    std::string label(Engine::EnumName(language));
    for (auto& c : label)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return label;
}

Tech::Flow::Routine LanguageBundleDownloader::LoadManifestFile() {
    auto text = Asset::LoadAsync<Engine::TextAsset>(
        Tech::Vexel::Assets::AssetKey(Client::Assets::BundleManifest::BundleManifest), _scope.Get());
    co_yield text;
    if (!text->Available() || !text->Value())
        co_return; // logged by the load; nothing is downloaded
    // Text that cannot be parsed throws; catching it here turns it into a warning and an empty
    // manifest, which the download step takes as nothing to do.
    try {
        _manifest = BundleManifest::FromJson(text->Value()->Text());
    } catch (const std::exception& e) {
        Log::Warning(std::string("#AssetBundles#[AssetBundles] The bundle manifest is not read: ") +
                     e.what());
        _manifest.reset();
    }
}

Tech::Flow::Routine LanguageBundleDownloader::DownloadIfNeeded(Tech::Localisation::Language language) {
    if (!_manifest)
        co_return;
    const std::string label = LabelOf(language);
    auto tracker = Engine::New<RequestTracker>();
    auto check = Engine::New<Tech::Vexel::Assets::AssetBundleDependenciesNeedDownloadingCheckRequest>(
        *_manifest, *tracker);
    check->Start(std::vector<std::string>{label});
    // Polled once per step until the request has ended; the size is read after that, and before
    // the request is released.
    while (!check->IsDeleted())
        co_yield nullptr;
    const int64_t size = check->DownloadSize();
    check->Release();
    if (size < 1)
        co_return;
    co_yield DownloadBundle(label);
}

// Dereferences the manifest without testing it, so a caller must make sure there is one, as
// DownloadIfNeeded does.
Tech::Flow::Routine LanguageBundleDownloader::DownloadBundle(std::string label) {
    auto* scope = _scope.Get();
    // The scope is held weakly and may be gone by now. While it exists, the blocking transient is
    // made its dependant.
    auto blocking = scope ? scope->SetDependant(Engine::New<Tech::Flow::Transient>("language bundles"))
                          : Engine::New<Tech::Flow::Transient>("language bundles");
    Tech::Vexel::LoadingIcon::Show(blocking.Get());
    Tech::Vexel::LoadingIcon::SetProgress(0, true);
    for (auto& c : label)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto tracker = Asset::DownloadBundles(*_manifest, label);
    float last = 0;
    while (tracker && !tracker->IsDeleted()) {
        float progress = tracker->Progress();
        // The displayed value moves only when progress differs noticeably from the last one shown.
        if (!Tech::General::FloatTools::IsApproximately(progress, last))
            last = progress;
        Tech::Vexel::LoadingIcon::SetProgress(last, true);
        co_yield nullptr;
    }
    // A download that failed is not taken for one that worked; the flow goes on all the same.
    if (tracker && tracker->CompletionStatus() == Engine::AsyncStatus::Failed)
        Log::Error("#AssetBundles#[AssetBundles] The bundles of \"" + label + "\" could not be downloaded");
    // Reached after a failed download too, so the icon is not left waiting on this transient.
    blocking->Delete();
}

} // namespace Client::Screens::SetupFlow
