#include "app/branding/BrandingInitializer.h"

#include "app/branding/BrandingDelivery.h"
#include "app/branding/BrandingDetection.h"
#include "app/branding/BrandingService.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"

namespace Client::Branding {

namespace {

/// The initialisation routine's owner while no scope is given.
class Initialisation : public Tech::Flow::Transient {
public:
    Initialisation() : Tech::Flow::Transient("branding") {}

    Tech::Flow::Routine Run(std::string brand, Engine::Weak<Tech::Flow::Transient> scope) {
        if (brand.empty())
            brand = Detection::BrandingDetection::GetDetectedBrandName();
        // A partner whose package cannot be asked for (a name that is not a plain name, or no
        // content network) is our own brand.
        if (brand != BrandingInitializer::StandardBranding &&
            !Delivery::BrandingDelivery::ConstructUri(brand)) {
            if (!Delivery::BrandingDelivery::IsSafeBrandName(brand))
                Tech::General::Log::Warning(
                    "#Branding#[Branding] A brand name that is not a plain name was refused");
            brand = BrandingInitializer::StandardBranding;
        }
        if (!BrandingInitializer::ShouldInitialise(brand))
            co_return;
        auto loader = Delivery::BrandingDelivery::GetLoader(brand);
        auto future = loader->LoadPackage(scope.Get());
        co_yield future;
        if (future->Available() && future->Value()) {
            BrandingService::ApplyBranding(future->Value(), brand);
            co_return;
        }
        brand = BrandingInitializer::StandardBranding;
        auto fallback = Delivery::BrandingDelivery::GetFallbackBranding()->LoadPackage(scope.Get());
        co_yield fallback;
        if (fallback->Available() && fallback->Value())
            BrandingService::ApplyBranding(fallback->Value(), brand);
    }
};

} // namespace

bool BrandingInitializer::ShouldInitialise(const std::string& brand) {
    return BrandingService::BrandName().empty() || BrandingService::BrandName() != brand;
}

Engine::Ref<Tech::Flow::Transient> BrandingInitializer::Initialise(std::string brandName,
                                                                   Tech::Flow::Transient* scope) {
    auto owner = Engine::New<Initialisation>();
    owner->DependsOn(scope);
    auto routine = owner->NewCoroutine(&Initialisation::Run, owner.Get(), std::move(brandName),
                                       Engine::Weak<Tech::Flow::Transient>(scope));
    routine->Deleted.Add([weak = Engine::Weak<Tech::Flow::Transient>(owner.Get())](Tech::Flow::Transient&) {
        if (auto* alive = weak.Get(); alive && !alive->IsDeleted())
            alive->Delete();
    });
    return owner;
}

} // namespace Client::Branding
