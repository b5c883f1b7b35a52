#include "support/world/WorldCommands.h"

#include "support/drive/Driver.h"

#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/areas/CloudController.h"
#include "world/cameras/Cinecamera.h"
#include "world/interactives/NewInteractiveObject.h"
#include "world/interactives/NewInteractiveObjects.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"
#include "world/stories/StoryThread.h"
#include "world/stories/StoryThreads.h"
#include "world/trail/BreadCrumbs.h"
#include "world/trail/WorldTutorial.h"

#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Drive {

namespace {

using Client::InteractiveWorld::NewInteractiveObject;
using Client::InteractiveWorld::NewInteractiveObjects;

/// A script names an object by its name, or by its name written without spaces ("ClawMachine"
/// for "Claw Machine").
NewInteractiveObject& Interactive(const std::string& name) {
    auto* manager = Client::Areas::AreaManager::Instance();
    auto* objects = NewInteractiveObjects::Of(manager ? manager->Current() : nullptr);
    auto* object = objects ? objects->Find(name) : nullptr;
    if (!object && objects)
        for (const auto& candidate : objects->Objects()) {
            std::string joined = candidate->Data().Name;
            std::erase(joined, ' ');
            if (joined == name)
                object = candidate.Get();
        }
    if (!object)
        throw Failure("no interactive object " + name + " stands here");
    return *object;
}

/// The middle of what is tapped on the object: its first collider's box.
glm::vec3 TapPoint(NewInteractiveObject& object) {
    if (object.HasSceneNode())
        for (auto* collider : object.SceneNode().GetComponentsInChildren<Engine::Collider>(true))
            return collider->GetBounds().center;
    return object.Position();
}

Client::BreadCrumbs& Trail() {
    auto* trail = Client::BreadCrumbs::Instance();
    if (!trail)
        throw Failure("the child has no trail");
    return *trail;
}

} // namespace

void RegisterInteractiveCommands() {
    // `interactive-tap NAME`: taps the world object where it shows on screen, as a child would.
    Commands::Register("interactive-tap", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("interactive-tap NAME");
        auto point = OnScreen(TapPoint(Interactive(a[0])));
        if (!point)
            throw Failure(a[0] + " is not in view");
        c.Tap(*point);
    });
    // `interacting NAME [no]`: the child is using that object (or no longer is).
    Commands::RegisterCondition("interacting", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("interacting NAME [no]");
        bool using_ = Interactive(a[0]).IsInteracting();
        return a.size() == 2 ? !using_ : using_;
    });
    // `interactive-state NAME STATE`: the object's own animator is in that state (the lamp lit).
    Commands::RegisterCondition("interactive-state", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("interactive-state NAME STATE");
        auto* animator = Interactive(a[0]).Animator();
        return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(a[1]);
    });
    // `child-up-on NAME [no]`: the child is up where it uses that object, off the walkable floor
    // (lying in the bed), or (with `no`) back on the floor, walking again.
    Commands::RegisterCondition("child-up-on", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("child-up-on NAME [no]");
        auto& object = Interactive(a[0]);
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetPlayerController() : nullptr;
        if (!controller)
            return false;
        auto* agent = controller->Agent();
        if (a.size() == 2)
            return !controller->IsOffTheFloor() && agent && agent->Enabled() && agent->IsOnNavMesh();
        return controller->IsOffTheFloor() &&
               glm::distance(player->Position(), object.InteractionPoint()) < 0.05f;
    });
    // `interacted-camera NAME`: the object's own camera frames the child.
    Commands::RegisterCondition("interacted-camera", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("interacted-camera NAME");
        auto* camera = Interactive(a[0]).CurrentCamera();
        return camera && (!camera->BlendInCoro || camera->BlendInCoro->IsDeleted());
    });
    // `holding NAME COUNT`: the child holds that many props of the object.
    Commands::RegisterCondition("holding", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("holding NAME COUNT");
        size_t held = 0;
        for (const auto& prop : Interactive(a[0]).PropInstances())
            held += prop && !prop->IsDeleted() ? 1 : 0;
        return held == std::stoul(a[1]);
    });
    // `effect NAME [on JOINT]`: a particle effect whose name ends in NAME has live particles
    // on show, the effect fastened to a joint of that name when one is given.
    Commands::RegisterCondition("effect", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 && !(a.size() == 3 && a[1] == "on"))
            throw Failure("effect NAME [on JOINT]");
        for (auto* system : Engine::SceneManager::FindComponents<Engine::ParticleSystem>()) {
            if (!system->Owner().ActiveInHierarchy() || !system->IsAlive())
                continue;
            // The system is on the effect's own object or on one of its children.
            auto* effect = &system->Owner();
            while (effect && !effect->Name().ends_with(a[0]))
                effect = effect->Parent();
            if (effect && (a.size() == 1 || (effect->Parent() && effect->Parent()->Name() == a[2])))
                return true;
        }
        return false;
    });
    // `interactives COUNT`: that many data-driven objects stand in the area.
    Commands::RegisterCondition("interactives", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("interactives COUNT");
        auto* manager = Client::Areas::AreaManager::Instance();
        auto* objects = NewInteractiveObjects::Of(manager ? manager->Current() : nullptr);
        return objects && objects->Objects().size() == std::stoul(a[0]);
    });
    // `crumbs COUNT`: at least that many crumbs of the trail are on screen.
    Commands::RegisterCondition("crumbs", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("crumbs COUNT");
        return Trail().VisibleCrumbs.size() >= std::stoul(a[0]);
    });
    // `story-unstarted`: every story thread under way goes back to its start, as before the story
    // began, so no character waits for the child; the trail chooses its target again.
    Commands::Register("story-unstarted", [](Context& c, const std::vector<std::string>&) {
        for (auto* thread : Client::Stories::StoryThread::GetActiveStoryThreads())
            thread->Reset();
        Trail().ForceNewPath();
        c.Frame();
    });
    // `tap-hint`: the world tutorial's tapping circle shows on the trail.
    Commands::RegisterCondition("tap-hint", [](Context&, const std::vector<std::string>&) {
        return Client::Areas::Tutorials::TappingToWalk::HintShown();
    });
    // `clouds [off]`: cloud shadows are drawn (or not) over the area.
    Commands::RegisterCondition("clouds", [](Context&, const std::vector<std::string>& a) {
        bool on = Client::CloudController::CloudsEnabled();
        return a.size() == 1 && a[0] == "off" ? !on : on;
    });
}

} // namespace Drive
