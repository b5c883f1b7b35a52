/*
 * Registers the 3D and 2D collider and body kinds under the names that template documents use, and
 * hooks both physics worlds into the application's update event.
 */
#include "engine/core/FrameParts.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

namespace Engine {

void Physics::RegisterComponentKinds() {
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    ComponentTypes::Register<SphereCollider>("SphereCollider");
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
    ComponentTypes::Register<MeshCollider>("MeshCollider");
    ComponentTypes::Register<Rigidbody>("Rigidbody");
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<CircleCollider2D>("CircleCollider2D");
    ComponentTypes::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentTypes::Register<Rigidbody2D>("Rigidbody2D");
}

void Physics::AttachToFrameLoop() {
    // Guards against a second handler, which would step both worlds twice a frame.
    static bool attached = false;
    if (attached)
        return;
    attached = true;
    Application::Updated().Add([] {
        FrameParts::Time("Physics", [] {
            // Both worlds step by the same frame time, 3D first, and are timed together as one
            // part of the frame.
            float dt = Time::DeltaTime();
            Physics::Simulate(dt);
            Physics2D::Simulate(dt);
        });
    });
    // A reset clears the loop's handlers: attach again after it.
    StaticReset::Register("physics.loop", [] { attached = false; });
}

} // namespace Engine
