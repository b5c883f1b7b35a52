/*
 * Turns the pointer's place on the screen into a call on the object beneath it: a point test finds
 * a collider, and the listener on its owner hears this frame's button state. Nothing is kept
 * between calls, so a release goes to whatever lies under the pointer at that moment, even if the
 * press went elsewhere.
 */
#include "activities/activities2d/InputController2D.h"

#include "app/services/Layers.h"
#include "app/widgets/ClientExtensions.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/OrvaneInput.h"
#include "framework/scene/PhysicalCollisionListener2D.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace Client::Activities::Activities2D {

using Tech::Vexel::OrvaneInput;

std::optional<Engine::RaycastHit2D> InputController2D::GetRaycastHit(Engine::Camera* camera) {
    if (!camera)
        camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        camera = Engine::Camera::Main();
    glm::vec2 pointer = OrvaneInput::MousePosition();
    if (!camera || ClientExtensions::IsOutsideScreenSpace(pointer))
        return std::nullopt;
    // What the canvas takes stays on the canvas: a tap on a button over the board must not
    // count as a tap on the board as well.
    if (auto* events = Engine::UI::EventSystem::Current();
        events && events->IsScreenPointOverGameObject(pointer))
        return std::nullopt;
    // The 10 is the depth in front of the camera; a perspective camera gives another x and y for
    // another depth.
    glm::vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 10});
    // The zero direction keeps the ray on one point, so this finds what covers that point.
    return Engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, RayDistance,
                                      LayersUtility::ToMask(Layers::N2DActivities));
}

Engine::Collider2D* InputController2D::GetRayCastHitCollider(Engine::Camera* camera) {
    auto hit = GetRaycastHit(camera);
    return hit ? hit->GetCollider() : nullptr;
}

void InputController2D::HandleMouseInput(Engine::Camera* camera) {
    auto* collider = GetRayCastHitCollider(camera);
    if (!collider)
        return;
    auto* listener = collider->Owner().GetComponent<Tech::Vexel::PhysicalCollisionListener2D>();
    if (!listener)
        return;
    // A frame that reports both a press and a release sends just the press.
    if (OrvaneInput::GetMouseButtonDown(0))
        listener->OnClickDown();
    else if (OrvaneInput::GetMouseButtonUp(0))
        listener->OnClickUp();
    else
        listener->OnMouseHover();
}

} // namespace Client::Activities::Activities2D
