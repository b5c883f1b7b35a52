#pragma once

#include "framework/assets/BundleRequests.h"
#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "framework/text/Language.h"

#include <optional>
#include <string>

namespace Tech::Vexel {
class Scope;
}

namespace Client::Screens::SetupFlow {

/// Fetches the remote bundles of the interface language just chosen, before the next question
/// can be answered, with the progress on the loading icon. The first-run screen owns one.
class LanguageBundleDownloader : public Tech::Flow::Transient {
public:
    explicit LanguageBundleDownloader(Tech::Vexel::Scope& scope);

    /// Reads the bundle manifest; a manifest that cannot be read leaves nothing to download.
    Tech::Flow::Routine LoadManifestFile();
    /// Sizes the language's bundles and downloads them when anything is missing.
    Tech::Flow::Routine DownloadIfNeeded(Tech::Localisation::Language language);
    /// Downloads the bundles of a label; a failure is logged and the flow goes on.
    Tech::Flow::Routine DownloadBundle(std::string label);

    /// The label of a language's bundles: its name in lower case ("englishus").
    static std::string LabelOf(Tech::Localisation::Language language);
    bool HasManifest() const noexcept { return _manifest.has_value(); }
    void SetManifest(std::optional<Tech::Vexel::Assets::BundleManifest> manifest) {
        _manifest = std::move(manifest);
    }

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::optional<Tech::Vexel::Assets::BundleManifest> _manifest;
};

} // namespace Client::Screens::SetupFlow
