#pragma once

#include "app/branding/BrandingConsumer.h"
#include "app/branding/BrandingPackage.h"

#include <memory>
#include <string>

namespace Client::Branding {

/// The brand applied now, its package, and everything that shows it.
class BrandingService {
public:
    static const std::string& BrandName();
    /// Null before the first package is applied.
    static const Packaging::BrandingPackage* Package();

    /// Stores the package and the name, then tells every consumer, in registration order.
    static void ApplyBranding(std::shared_ptr<const Packaging::BrandingPackage> package,
                              std::string brandName);
    /// The consumer stays until its representative transient is deleted; it is told at once
    /// when a package is applied already.
    static void Register(IBrandingConsumer& consumer);
    static Engine::Ref<SimpleBrandingConsumer> Register(SimpleBrandingConsumer::Action updateBranding,
                                                        Tech::Flow::Transient& transient);
    /// The consumers registered now; for tests.
    static size_t ConsumerCount();
    static void Reset();
};

} // namespace Client::Branding
