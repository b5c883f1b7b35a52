/*
 * Registers the camera component types with ComponentTypes, each under a text name.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/TemplateReader.h"

namespace Engine {

// Each name is spelled exactly like its class. The list covers the components and extensions that
// sit on objects; helpers such as CameraImpulseManager, which has only static functions, are not
// registered. A component type added to this list also needs its header included above.
void RegisterCameraKinds() {
    ComponentTypes::Register<VirtualCamera>("VirtualCamera");
    ComponentTypes::Register<VirtualCameraPipeline>("VirtualCameraPipeline");
    ComponentTypes::Register<CameraBrain>("CameraBrain");
    ComponentTypes::Register<CameraConfiner>("CameraConfiner");
    ComponentTypes::Register<CameraTargetGroup>("CameraTargetGroup");
    ComponentTypes::Register<GroupComposer>("GroupComposer");
    ComponentTypes::Register<Transposer>("Transposer");
    ComponentTypes::Register<CameraNoise>("CameraNoise");
    ComponentTypes::Register<CameraImpulseSource>("CameraImpulseSource");
    ComponentTypes::Register<CameraImpulseListener>("CameraImpulseListener");
}

} // namespace Engine
