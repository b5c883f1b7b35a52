#include "world/actors/ActorComponents.h"

#include "world/actors/Blink.h"
#include "world/actors/StudentOutfitSpecifier.h"

#include "AnimationTables.h"

#include "app/services/Layers.h"

namespace Client::Physicals {

void RegisterActorComponents() {
    Blink::Register();
    StudentOutfitSpecifier::Register();
    // The characters' templates carry the sound tables of their clips' events.
    FMOD::RegisterAnimationTables();
    // Names again after a restart's static reset cleared them.
    Client::LayersUtility::DefineNames();
}

} // namespace Client::Physicals
