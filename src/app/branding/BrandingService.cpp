/*
 * Keeps the current brand in one process-wide state and passes it to registered consumers. One
 * that registers after a brand was applied is told at once, and the others on the next
 * ApplyBranding, so screens and branding may start in either order. An entry leaves the list when
 * its transient is deleted. The state has no lock, so calls must not overlap across threads.
 */
#include "app/branding/BrandingService.h"

#include "engine/core/StaticReset.h"

#include <algorithm>
#include <vector>

namespace Client::Branding {

namespace {

// The consumer pointer owns nothing; the weak transient tells whether it may still be called.
struct Registration {
    IBrandingConsumer* Consumer;
    Engine::Weak<Tech::Flow::Transient> Transient;
    Engine::Ref<Engine::Object> Keep; // the simple consumers live here
};

struct State {
    std::string BrandName;
    std::shared_ptr<const Packaging::BrandingPackage> Package;
    std::vector<std::shared_ptr<Registration>> Consumers;
};

State& TheState() {
    static State state;
    return state;
}

const bool ResetRegistered =
    (Engine::StaticReset::Register("BrandingService", [] { BrandingService::Reset(); }), true);

// Matches by address without dereferencing, and does nothing when Reset has already emptied the
// list.
void Unregister(const Registration* registration) {
    auto& consumers = TheState().Consumers;
    consumers.erase(std::remove_if(consumers.begin(), consumers.end(),
                                   [&](const auto& entry) { return entry.get() == registration; }),
                    consumers.end());
}

void Add(IBrandingConsumer& consumer, Engine::Ref<Engine::Object> keep) {
    auto& transient = consumer.GetRepresentativeTransient();
    if (transient.IsDeleted())
        return;
    auto registration = std::make_shared<Registration>(Registration{&consumer, &transient, std::move(keep)});
    TheState().Consumers.push_back(registration);
    // Captures a raw pointer because a shared one would keep the entry, and any consumer in Keep,
    // alive for as long as the handler.
    transient.Deleted.Add([raw = registration.get()](Tech::Flow::Transient&) { Unregister(raw); });
    if (auto& package = TheState().Package)
        consumer.UpdateBranding(package.get());
}

} // namespace

const std::string& BrandingService::BrandName() { return TheState().BrandName; }
const Packaging::BrandingPackage* BrandingService::Package() { return TheState().Package.get(); }

void BrandingService::ApplyBranding(std::shared_ptr<const Packaging::BrandingPackage> package,
                                    std::string brandName) {
    auto& state = TheState();
    state.Package = std::move(package);
    state.BrandName = std::move(brandName);
    // A copy, so consumers that register or leave while being told change only the next walk.
    auto consumers = state.Consumers;
    // The package is read afresh for each consumer: if one applies another brand while being told,
    // those after it get the newer package. Applying null replaces the state but tells nobody.
    for (const auto& registration : consumers) {
        auto* transient = registration->Transient.Get();
        if (transient && !transient->IsDeleted() && state.Package)
            registration->Consumer->UpdateBranding(state.Package.get());
    }
}

void BrandingService::Register(IBrandingConsumer& consumer) { Add(consumer, nullptr); }

Engine::Ref<SimpleBrandingConsumer> BrandingService::Register(SimpleBrandingConsumer::Action updateBranding,
                                                              Tech::Flow::Transient& transient) {
    auto consumer = Engine::New<SimpleBrandingConsumer>(std::move(updateBranding), transient);
    // The entry holds its own reference, so the caller may drop the returned one and still be
    // told.
    Add(*consumer, consumer);
    return consumer;
}

size_t BrandingService::ConsumerCount() { return TheState().Consumers.size(); }

void BrandingService::Reset() {
    auto& state = TheState();
    state.BrandName.clear();
    state.Package.reset();
    state.Consumers.clear();
}

} // namespace Client::Branding
