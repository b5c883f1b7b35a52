#pragma once

#include "app/branding/BrandingConsumer.h"
#include "app/localisation/Localisation.h"

#include "framework/flow/Transient.h"

#include <string>

namespace Client::Branding::Localisation {

/// A text with "[BRAND]" in it: it reads as written until a branding package is applied, and
/// with the brand's display name in every placeholder from then on.
class BrandingLocalisation : public Tech::Flow::Transient,
                             public Client::Localisation::ILocalisation,
                             public IBrandingConsumer {
public:
    static constexpr const char* ReplacementKey = "[BRAND]";

    explicit BrandingLocalisation(std::string unbranded);

    const std::string& Text() const override;
    Tech::Flow::Transient& GetRepresentativeTransient() override { return *this; }
    void UpdateBranding(const Packaging::BrandingPackage* package) override;

private:
    std::string _originalLocalisation;
    std::optional<std::string> _brandifiedLocalisation;
};

} // namespace Client::Branding::Localisation
