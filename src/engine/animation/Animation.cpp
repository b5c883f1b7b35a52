/*
 * Registers the two animation components under their template names, then the controller and clip
 * asset kinds; LegacyAnimation is the one known as "Animation".
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationClipFile.h"
#include "engine/animation/Animator.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/scene/TemplateReader.h"

namespace Engine {

void RegisterControllerAssets();

void Animation::RegisterComponentKinds() {
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<LegacyAnimation>("Animation");
    RegisterControllerAssets();
    AnimationClipFile::RegisterAssetKind();
}

} // namespace Engine
