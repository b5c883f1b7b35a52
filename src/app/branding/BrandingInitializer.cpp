#include "app/branding/BrandingInitializer.h"

#include "app/branding/BrandingDelivery.h"
#include "app/branding/BrandingDetection.h"
#include "app/branding/BrandingService.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"

#include "engine/core/StaticReset.h"

namespace Client::Branding {

namespace {

/// The partner brand whose package the start stopped waiting for.
std::string& Behind() {
    static std::string brand;
    return brand;
}

const bool ResetRegistered =
    (Engine::StaticReset::Register("BrandingInitializer", [] { Behind().clear(); }), true);

/// Waits for a package the start has given up waiting for, and applies it when it comes.
Tech::Flow::Routine ApplyWhenItComes(PackageFuture future, std::string brand) {
    co_yield future;
    // Another brand was asked for meanwhile.
    if (Behind() != brand)
        co_return;
    Behind().clear();
    if (future->Available() && future->Value() && BrandingInitializer::ShouldInitialise(brand))
        BrandingService::ApplyBranding(future->Value(), brand);
}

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
        // The package is on its way already and is applied when it comes; asking for another
        // brand, our own included, drops it.
        if (!Behind().empty() && Behind() == brand)
            co_return;
        Behind().clear();
        if (!BrandingInitializer::ShouldInitialise(brand))
            co_return;
        auto loader = Delivery::BrandingDelivery::GetLoader(brand);
        auto future = loader->LoadPackage(scope.Get());
        // A network that takes the connection and never answers would hold the start through
        // every attempt of the download: counted in frame time, the wait is short.
        double waited = 0.0;
        while (!future->IsDeleted() && waited < BrandingInitializer::PartnerPackageWaitSeconds) {
            co_yield nullptr;
            waited += Tech::Flow::Transient::DeltaTimeMS / 1000.0;
        }
        if (!future->IsDeleted()) {
            Tech::General::Log::Warning(
                "#Branding#[Branding] The package of " + brand + " has not come in " +
                std::to_string(static_cast<int>(BrandingInitializer::PartnerPackageWaitSeconds)) +
                " seconds: our own brand serves until it does");
            Behind() = brand;
            auto late = Engine::New<Tech::Flow::Coroutine>(
                [future, brand] { return ApplyWhenItComes(future, brand); }, "branding behind", true);
            late->DependsOn(scope.Get());
        } else if (future->Available() && future->Value()) {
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

const std::string& BrandingInitializer::BrandDownloadingBehind() { return Behind(); }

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
