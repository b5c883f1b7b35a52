/*
 * Keeps the text as written beside a branded copy, which is made anew from the original at each
 * branding update. Text returns the copy once there is one.
 */
#include "app/localisation/BrandingLocalisation.h"

#include "app/branding/BrandingPackage.h"

namespace Client::Branding::Localisation {

BrandingLocalisation::BrandingLocalisation(std::string unbranded)
    : Tech::Flow::Transient("transient"), _originalLocalisation(std::move(unbranded)) {}

const std::string& BrandingLocalisation::Text() const {
    return _brandifiedLocalisation ? *_brandifiedLocalisation : _originalLocalisation;
}

void BrandingLocalisation::UpdateBranding(const Packaging::BrandingPackage* package) {
    // A package without a configuration has no display name: the placeholder then reads empty.
    std::string name = package && package->Config ? package->Config->DisplayName : std::string();
    // Starting from the original keeps the placeholders available when another package is applied
    // later.
    std::string text = _originalLocalisation;
    const std::string key = ReplacementKey;
    // The search resumes after the inserted name, so a name that itself contains the placeholder
    // cannot loop forever.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + name.size()))
        text.replace(at, key.size(), name);
    _brandifiedLocalisation = std::move(text);
}

} // namespace Client::Branding::Localisation
