/*
 * Takes the stork's collision away for as long as this scope lives, and walks the stork to an
 * easel when asked. Construction ties the scope to the activity, and deletion gives the collision
 * back. The stork, the activity and the easel are held weakly, so this scope keeps none of them
 * alive between walks.
 */
#include "world/npcs/StorkArtClassBehaviour.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/npcs/Animals.h"

#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Drawing {

StorkArtClassBehaviour::StorkArtClassBehaviour(Physicals::Stork& stork, Tech::Vexel::Scope& activity)
    : Scope(false), _stork(&stork), _activity(&activity) {}

void StorkArtClassBehaviour::OnConstructed() {
    Scope::OnConstructed();
    auto* stork = _stork.Get();
    if (!stork)
        return;
    stork->DisableCollision();
    Engine::Weak<Physicals::Stork> weak(stork);
    // The stork may go before the scope does, so the handler looks it up again and leaves a
    // deleted one alone.
    Deleted.Add([weak](Tech::Flow::Transient&) {
        if (auto* gone = weak.Get(); gone && !gone->IsDeleted())
            gone->EnableCollision();
    });
    if (auto* activity = _activity.Get())
        DependsOn(activity);
    if (stork->HasSceneNode())
        stork->PlayAnimation(ActorAnimations::Default(), 0);
}

Tech::Flow::Routine StorkArtClassBehaviour::WalkToPainting(Engine::Weak<Engine::SceneObject> easel) {
    auto stork = Engine::Ref<Physicals::Stork>(_stork.Get());
    auto* target = easel.Get();
    if (!stork || !target || !stork->GetActorController())
        co_return;
    auto* spot = target->Find("TeacherSpot");
    if (!spot)
        spot = target;
    // Place and facing are read before the walk, so the easel is not touched during it.
    glm::vec3 position = spot->GetTransform().Position();
    // eulerAngles yields radians, so a quarter turn of about 1.57 becomes 90 degrees here.
    glm::vec3 facing = glm::degrees(glm::eulerAngles(spot->GetTransform().Rotation()));
    stork->Controller().SetAsMobile(true);
    Physicals::Journey::Options options;
    options.AllowPartialPath = true;
    co_yield stork->Controller().WalkToWorldPoint(position, options);
    // The stork can be deleted while it walks; leaving here keeps the easel remembered before.
    if (stork->IsDeleted() || !stork->HasSceneNode())
        co_return;
    co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(stork->SceneNode(), facing, 0.5f,
                                                                   Engine::EaseType::Linear);
    stork->Controller().SetAsStatic(true, true, 0.05f);
    _easel = easel;
}

} // namespace Client::Activities::Drawing
