#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Client::UiExtensions {

/// How the child answers an interactive world object: an animation of the child's table, by
/// member name, and a sound. Data only; the interactive reads it when it loads.
class PlayerReaction : public Engine::Cloneable<PlayerReaction, Engine::Component> {
public:
    std::string PlayerAnimation;
    /// The key of the reaction's sound, localised when loaded.
    std::string LocalisedSoundReference;

protected:
    void Read(Engine::TemplateReader& reader) override;
};

} // namespace Client::UiExtensions
