/*
 * Chooses the entry type for a text by searching it for the brand placeholder, and gets the common
 * text interface back from the untyped object that the table stores.
 */
#include "app/localisation/Localisation.h"

#include "app/branding/BrandingService.h"
#include "app/localisation/BrandingLocalisation.h"

namespace Client::Localisation {

Engine::Ref<Engine::Object> LocalisationFactory::Create(const std::string& localisation,
                                                        Tech::Flow::Transient* parentDependent) {
    if (localisation.find(Branding::Localisation::BrandingLocalisation::ReplacementKey) == std::string::npos)
        return Engine::New<Localisation>(localisation);
    auto branded = Engine::New<Branding::Localisation::BrandingLocalisation>(localisation);
    // The owner is attached before registration, so the entry already has its lifetime bound when
    // the branding service first sees it.
    branded->DependsOn(parentDependent);
    Branding::BrandingService::Register(*branded);
    return branded;
}

const ILocalisation& LocalisationFactory::AsLocalisation(const Engine::Object& entry) {
    if (auto* plain = dynamic_cast<const Localisation*>(&entry))
        return *plain;
    // The reference cast throws std::bad_cast for an object that is neither kind of entry.
    return dynamic_cast<const Branding::Localisation::BrandingLocalisation&>(entry);
}

} // namespace Client::Localisation
