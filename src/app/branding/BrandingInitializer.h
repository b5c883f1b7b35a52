#pragma once

#include "framework/flow/Transient.h"

#include <string>

namespace Client::Branding {

/// Chooses the brand, loads its package and applies it.
class BrandingInitializer {
public:
    static constexpr const char* StandardBranding = "Wrenfold";
    /// Empty `brandName`: detect it. The routine is the scope's when a scope is given.
    static Engine::Ref<Tech::Flow::Transient> Initialise(std::string brandName, Tech::Flow::Transient* scope);
    static bool ShouldInitialise(const std::string& brand);
    /// How long, in seconds of frame time, the routine waits for a partner's package. Past it,
    /// our own brand is applied and the download goes on behind; the partner's package is
    /// applied when it arrives, unless another brand was asked for meanwhile.
    static inline double PartnerPackageWaitSeconds = 4.0;
    /// The brand whose package is still downloading behind; empty when none is.
    static const std::string& BrandDownloadingBehind();
};

} // namespace Client::Branding
