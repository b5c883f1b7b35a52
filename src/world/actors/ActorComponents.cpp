#include "world/actors/ActorComponents.h"

#include "world/actors/Blink.h"

namespace Client::Physicals {

void RegisterActorComponents() { Blink::Register(); }

} // namespace Client::Physicals
