#pragma once

#include "framework/flow/Transient.h"

#include "engine/core/Ref.h"

#include <string>

namespace Client::Localisation {

/// One entry of the loaded interface-text table: the text to show.
class ILocalisation {
public:
    virtual ~ILocalisation() = default;
    virtual const std::string& Text() const = 0;
};

/// An entry whose text does not follow the co-branding.
class Localisation : public Engine::Object, public ILocalisation {
public:
    explicit Localisation(std::string text) : _text(std::move(text)) {}
    const std::string& Text() const override { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

/// Makes the entry of one text: brand-bound when it holds "[BRAND]", plain otherwise.
class LocalisationFactory {
public:
    /// A brand-bound entry becomes a dependant of `parentDependent` (none: no owner) and is
    /// registered with the branding service, which brands it at once when a package is applied.
    static Engine::Ref<Engine::Object> Create(const std::string& localisation,
                                              Tech::Flow::Transient* parentDependent);
    /// The entry interface of what Create made.
    static const ILocalisation& AsLocalisation(const Engine::Object& entry);
};

} // namespace Client::Localisation
