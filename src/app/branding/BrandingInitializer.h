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
};

} // namespace Client::Branding
