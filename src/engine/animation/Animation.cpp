#include "engine/animation/Animation.h"

#include "engine/animation/Animator.h"
#include "engine/scene/TemplateReader.h"

namespace Engine {

void RegisterControllerAssets();

void Animation::RegisterComponentKinds() {
    ComponentTypes::Register<Animator>("Animator");
    RegisterControllerAssets();
}

} // namespace Engine
