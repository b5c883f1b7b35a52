/*
 * Does the template-independent work of a 2D main loop, as static functions that
 * ActivityMainLoop2D forwards to. LoadScene waits for the scene screen to become ready, moves the
 * loop's node into it and ties the loop's routines to its deletion. While the game runs, FlatHit
 * and PickFlat turn a screen point into an object, and TakeDownScene closes the screen at the end.
 * No state is kept here, so each function works from the loop, scene or camera it is handed.
 */
#include "activities/activities2d/ActivityMainLoop2D.h"

#include "app/config/ProductConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/services/Layers.h"
#include "app/widgets/ClientExtensions.h"

#include "engine/render/Material.h"
#include "world/areas/transitions/Transition.h"
#include "world/cameras/Cinecamera.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Physical2D.h"
#include "framework/scene/PhysicalCollisionListener2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Activities::Activities2D {

Tech::Flow::Routine ActivityLoop2DSupport::LoadScene(Engine::Ref<ActivityMainLoop> loop,
                                                     Engine::Ref<ActivityScene2D> scene) {
    // A scene screen that is quit while loading may never become ready, so deletion ends the wait
    // as well. The test after the loop tells the two endings apart.
    while (!scene->IsDeleted() && !scene->IsSceneReady())
        co_yield nullptr;
    if (scene->IsDeleted())
        co_return;
    scene->BringSceneNodeToScene(loop->GetParentSceneNode());
    EndRoutinesWithScene(*loop, *scene);
}

void ActivityLoop2DSupport::EndRoutinesWithScene(Tech::Vexel::Scope& loop, ActivityScene2D& scene) {
    // The handler sits on the scene and holds the loop weakly, so it neither keeps the loop alive
    // nor acts on one that has already gone.
    scene.Deleted.Add(&loop, [weak = Engine::Weak<Tech::Vexel::Scope>(&loop)](Tech::Flow::Transient&) {
        auto* loop = weak.Get();
        if (!loop || loop->IsDeleted())
            return;
        // Gathered before anything is deleted, so that the loading routine and all its dependants
        // can be recognised and spared in the last pass.
        std::vector<Engine::Ref<Tech::Flow::Transient>> loading;
        if (loop->IsLoading()) {
            loading = loop->Loading->GetDependantsRecursive();
            loading.push_back(loop->Loading);
        }
        // A copy of the list, since the deletions below change the loop's dependants while it is
        // being walked.
        auto below = loop->GetDependantsRecursive();
        // A part of the game that is a scope of its own (a round) and is still loading goes
        // whole: ending its loading alone would run its PostLoad, which lays it out.
        for (auto& transient : below)
            if (auto* part = dynamic_cast<Tech::Vexel::Scope*>(transient.Get());
                part && !part->IsDeleted() && part->IsLoading())
                part->Delete();
        for (auto& transient : below) {
            auto* service = transient.Get();
            if (!dynamic_cast<Tech::Flow::Coroutine*>(service) && !dynamic_cast<Tech::Flow::Timer*>(service))
                continue;
            // A routine may already have gone along with a part deleted in the pass above.
            if (!service->IsDeleted() && std::ranges::find(loading, transient) == loading.end())
                service->Delete();
        }
    });
}

Engine::Collider2D* ActivityLoop2DSupport::FlatHit(glm::vec2 screenPosition, Engine::Camera* camera) {
    // The camera is chosen in turn: the caller's, the canvas's main camera, then the engine's.
    // With none of them nothing can be hit.
    if (!camera)
        camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        camera = Engine::Camera::Main();
    if (!camera || ClientExtensions::IsOutsideScreenSpace(screenPosition))
        return nullptr;
    glm::vec3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 10});
    // The direction is zero, so the query stays on the one world point whatever the distance. Only
    // x and y of the converted point are used.
    auto hit = Engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, RayDistance,
                                          LayersUtility::ToMask(Layers::N2DActivities));
    return hit ? hit->GetCollider() : nullptr;
}

Engine::Ref<Tech::Vexel::Physical> ActivityLoop2DSupport::PickFlat(glm::vec2 screenPosition,
                                                                   Engine::Camera* camera) {
    auto* collider = FlatHit(screenPosition, camera);
    // A collider whose owner has no listener yields an empty reference, the same answer as hitting
    // nothing.
    auto* listener =
        collider ? collider->Owner().GetComponent<Tech::Vexel::PhysicalCollisionListener2D>() : nullptr;
    return listener ? Engine::Ref<Tech::Vexel::Physical>(listener->Target())
                    : Engine::Ref<Tech::Vexel::Physical>();
}

void ActivityLoop2DSupport::TakeSceneCamera(ActivityMainLoop& loop, ActivityScene2D* scene) {
    loop.ActivityCamera = scene && !scene->IsDeleted() ? scene->SceneCamera : nullptr;
}

void ActivityLoop2DSupport::TakeDownScene(ActivityScene2D* scene, const Tech::Flow::Transient& loop) {
    // Both Cleanup and the loop's Deleted handler come here, so a scene that is null or already
    // deleted is passed over.
    if (scene && !scene->IsDeleted()) {
        // Only the run's own screens go with it: another run's or a grown-up's screen above
        // the scene is not this game's to take down.
        if (Tech::Vexel::ScreenManager::Owns(*scene))
            Tech::Vexel::ScreenManager::RemoveWithOwnScreens(*scene, &loop);
        else
            scene->Delete();
    }
}

Engine::Ref<Areas::Transitions::Transition>
ActivityLoop2DSupport::EnterTransition(Tech::Vexel::Scope& scope) {
    auto& product = Config::WrenfoldApp::Product;
    if (product && product->FadeIn2DActivities())
        return Engine::New<Areas::Transitions::TransitionCircleFade>(scope);
    return {};
}

float ActivityLoop2DSupport::ViewHeight(const ActivityScene2D* scene) {
    if (!scene || !scene->SceneCamera || scene->SceneCamera->IsDeleted())
        return 0;
    // The orthographic size is half the view's height: a size of 5 gives a height of 10, and at an
    // aspect ratio of 1.6 ViewWidth gives 16. Without a live scene camera both are 0, which
    // callers must not divide by.
    return scene->SceneCamera->OrthographicSize() * 2;
}

float ActivityLoop2DSupport::ViewWidth(const ActivityScene2D* scene) {
    return ViewHeight(scene) * Tech::Vexel::GameCanvas::AspectRatio();
}

} // namespace Client::Activities::Activities2D
