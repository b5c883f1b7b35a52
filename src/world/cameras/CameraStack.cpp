/*
 * Keeps a list of virtual cameras and makes the brain it adds to the render camera show the newest
 * live one. Push and Pop change the list and, for a new top, call NewBlendDestination, which
 * copies the present view into a separate source camera and opens an override on the brain. Step
 * keeps feeding that override, also after the blend has finished. An empty _blendId means that no
 * override is held and Step has nothing to do.
 */
#include "world/cameras/CameraStack.h"

#include "framework/scene/Scope.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Client::Cinecameras {

using Engine::CameraBlendDefinition;
using Engine::CameraBlendStyle;
using Engine::VirtualCamera;

CameraStack::CameraStack(Tech::Vexel::Scope& scope, Engine::Camera& renderCamera)
    : Service("service"), _renderCamera(&renderCamera) {
    DependsOn(&scope);
    auto& brain = renderCamera.Owner().AddComponent<Engine::CameraBrain>();
    // The brain's own blending is reduced to a cut, as the blends here come from the override
    // weights.
    brain.DefaultBlend = CameraBlendDefinition(CameraBlendStyle::Cut, 0);
    brain.CustomBlends.clear();
    brain.UpdateMethod = Engine::CameraUpdateMethod::LateUpdate;
    _brain = Engine::Weak<Engine::CameraBrain>(&brain);
    auto& source = scope.NewSceneNode("Blend Source Camera");
    _blendSource = Engine::Weak<VirtualCamera>(&source.AddComponent<VirtualCamera>());
    source.SetActive(false);
    Deleted.Add(this, &CameraStack::OnStackDeleted);
}

void CameraStack::OnStackDeleted(Tech::Flow::Transient&) {
    ReleaseOverride();
    if (auto* brain = _brain.Get(); Engine::Exists(brain))
        Engine::SceneObject::Destroy(*brain);
}

void CameraStack::Push(VirtualCamera& camera, std::optional<CameraBlendDefinition> blend) {
    if (IsDeleted())
        return;
    _stack.emplace_back(&camera);
    NewBlendDestination(camera, std::move(blend));
}

// A camera pushed twice loses both entries. With A, B, C on the stack, popping B leaves C on top
// and blends nothing, while popping C blends to B. If no camera is left, the present override
// stays until Step finds its destination gone.
void CameraStack::Pop(VirtualCamera& camera, std::optional<CameraBlendDefinition> blend) {
    if (IsDeleted())
        return;
    // Asked before the erase, since afterwards Peek would already give the next camera.
    bool wasTop = Peek() == &camera;
    std::erase_if(_stack, [&](const Engine::Weak<VirtualCamera>& entry) {
        return entry.Get() == &camera || !entry.IsAlive();
    });
    if (wasTop)
        if (auto* top = Peek())
            NewBlendDestination(*top, std::move(blend));
}

VirtualCamera* CameraStack::Peek() const {
    if (IsDeleted())
        return nullptr;
    // Entries whose camera has died are passed over here but stay in the list, and in Count, until
    // a Pop clears them.
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
        if (auto* camera = it->Get())
            return camera;
    return nullptr;
}

void CameraStack::ReleaseOverride() {
    if (!_blendId)
        return;
    if (auto* brain = _brain.Get(); Engine::Exists(brain))
        brain->ReleaseCameraOverride(*_blendId);
    _blendId.reset();
}

void CameraStack::NewBlendDestination(VirtualCamera& destination,
                                      std::optional<CameraBlendDefinition> blend) {
    // The snapshot comes before ReleaseOverride, so a blend begun halfway through another starts
    // from the view on screen.
    auto* source = _blendSource.Get();
    auto* render = _renderCamera.Get();
    if (Engine::Exists(source) && Engine::Exists(render)) {
        source->Owner().SetActive(true);
        auto& transform = render->GetTransform();
        source->ForceCameraPosition(transform.Position(), transform.Rotation());
        source->Lens = Engine::LensSettings::FromCamera(*render);
    }
    ReleaseOverride();
    _blend = blend ? *blend : CameraBlendDefinition(CameraBlendStyle::Cut, 0);
    _blendDestination = Engine::Weak<VirtualCamera>(&destination);
    _blendDuration = 0;
    auto* brain = _brain.Get();
    if (!Engine::Exists(brain))
        return;
    float dt = DeltaTimeSeconds();
    if (_blend.Style == CameraBlendStyle::Cut) {
        if (Engine::Exists(source))
            source->Owner().SetActive(false);
        // An id of -1 asks the brain for a new override; the returned id lets Step update the same
        // one.
        _blendId = brain->SetCameraOverride(-1, &destination, &destination, 1.0f, dt);
    } else {
        _blendId = brain->SetCameraOverride(-1, source, &destination, _blend.Weight(0), dt);
    }
}

void CameraStack::Step() {
    Service::Step();
    if (!_blendId)
        return;
    auto* destination = _blendDestination.Get();
    auto* brain = _brain.Get();
    if (!Engine::Exists(destination) || !Engine::Exists(brain)) {
        ReleaseOverride();
        return;
    }
    float dt = DeltaTimeSeconds();
    _blendDuration += dt;
    // The curve runs over one second whatever the definition's own time says.
    if (_blend.Style == CameraBlendStyle::Cut)
        brain->SetCameraOverride(*_blendId, destination, destination, 1.0f, dt);
    else
        brain->SetCameraOverride(*_blendId, _blendSource.Get(), destination, _blend.Weight(_blendDuration),
                                 dt);
}

} // namespace Client::Cinecameras
