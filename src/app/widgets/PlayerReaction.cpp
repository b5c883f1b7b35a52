/*
 * Reads the animation and sound names from a template, handing in the values already held as the
 * fallbacks.
 */
#include "app/widgets/PlayerReaction.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/TemplateReader.h"

namespace Client::UiExtensions {

void PlayerReaction::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    PlayerAnimation = String(reader, "animation", PlayerAnimation);
    LocalisedSoundReference = String(reader, "sound", LocalisedSoundReference);
}

} // namespace Client::UiExtensions
