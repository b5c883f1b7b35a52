/*
 * Swings a placed door between its resting angle and an open one. PostInstantiate places the door,
 * records the resting angle and, unless the door is locked, starts AutomateDoor, which keeps
 * checking who is near and runs the open or close routine when the answer changes. Those two
 * routines can also be run from outside, and both measure from the recorded rest.
 */
#include "world/props/DoorPhysical.h"

#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "world/areas/AreaManager.h"

#include "framework/engine/Extensions.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <cmath>

namespace Client::Physicals {

using EditorWorldData::RuntimeObjectTriggerDoorWay;

namespace {
glm::vec3 Normalised(glm::vec3 euler) {
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so a negative angle needs a full turn added: -90 becomes 270, and
        // 450 becomes 90.
        euler[i] = std::fmod(euler[i], 360.0f);
        if (euler[i] < 0)
            euler[i] += 360.0f;
    }
    return euler;
}

Engine::TweenOptions Linear(float seconds) {
    Engine::TweenOptions options;
    options.Time = seconds;
    // The resting angle is a local one, so the tween has to work in local space too.
    options.IsLocal = true;
    options.Ease = Engine::EaseType::Linear;
    return options;
}
/// Ends when the tween has ended, so a routine can wait for it.
Engine::Ref<Tech::Flow::Transient> Until(Engine::Ref<Engine::Tween> tween) {
    return Engine::New<Tech::Flow::Sentry>([tween] { return tween->IsDone(); });
}
} // namespace

DoorPhysical::DoorPhysical(Tech::Vexel::Scope& scope, Engine::Ref<RuntimeObjectTriggerDoorWay> data)
    : Physical(scope), _data(std::move(data)) {}

std::optional<Tech::Vexel::Assets::AssetKey> DoorPhysical::DoorMould(DoorType type) {
    switch (type) {
    case DoorType::GenericDoor:
        return Tech::Vexel::Assets::AssetKey("assets/internalassets/world/doors/genericdoor.mould");
    case DoorType::TinyDoor:
        return Tech::Vexel::Assets::AssetKey("assets/internalassets/world/doors/tinydoor.mould");
    case DoorType::None: return std::nullopt;
    }
    return std::nullopt;
}

std::function<std::vector<glm::vec3>()>& DoorPhysical::OtherWalkers() {
    static std::function<std::vector<glm::vec3>()> walkers;
    return walkers;
}

DoorType DoorPhysical::Type() const { return _data->DoorType; }

bool DoorPhysical::IsLocked() const {
    return _data->TargetArea == Areas::AreaNames::Undefined || _data->TargetTriggerName.empty();
}

std::optional<Tech::Vexel::Assets::AssetKey> DoorPhysical::MouldKey() const { return DoorMould(Type()); }

Engine::SceneObject& DoorPhysical::Leaf() const {
    // The leaf turns on its hinge inside the placed door; a door without one turns whole.
    auto* hinge = SceneNode().Find("Hinge");
    return hinge ? *hinge : SceneNode();
}

void DoorPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    if (_data->DoorTransform) {
        auto& transform = SceneNode().GetTransform();
        transform.SetPosition(_data->DoorTransform->Position());
        transform.SetRotation(_data->DoorTransform->Rotation());
        transform.SetLocalScale(_data->DoorTransform->LocalScale());
    }
    // Read after placing: with no hinge the leaf is the door itself, and the placement above sets
    // its rotation.
    _intialRotation = Normalised(Leaf().GetTransform().LocalEulerAngles());
    if (!IsLocked())
        NewCoroutine(&DoorPhysical::AutomateDoor, this);
}

bool DoorPhysical::SomebodyIsNear() const {
    glm::vec3 door = SceneNode().GetTransform().Position();
    auto near = [&](glm::vec3 p) { return Tech::Vexel::Extensions::Distance2D(p, door) <= DistanceToOpen; };
    if (auto* player = Player::Current(); player && player->IsInstatiated() && player->HasSceneNode() &&
                                          near(player->SceneNode().GetTransform().Position()))
        return true;
    if (auto& walkers = OtherWalkers())
        for (glm::vec3 p : walkers())
            if (near(p))
                return true;
    return false;
}

Tech::Flow::Routine DoorPhysical::AutomateDoor() {
    bool wasNear = false;
    for (;;) {
        auto* manager = Areas::AreaManager::Instance();
        // wasNear is left alone while the automation is held, so afterwards presence is compared
        // with the last swing made here.
        if (!manager || !manager->Current() || AutomateDoorDisabled) {
            co_yield nullptr;
            continue;
        }
        bool isNear = SomebodyIsNear();
        if (isNear != wasNear) {
            // Each swing is waited for, 0.5 s, and another 0.5 s passes before the next look, so
            // somebody hovering at the edge can turn the door at most about once a second. A
            // change during that time is picked up after it.
            if (isNear)
                co_yield OpenTheDoorFunc(AutomaticOpenAngle);
            else
                co_yield CloseTheDoorFunc(AutomaticOpenAngle);
            wasNear = isNear;
            co_yield 0.5f;
        } else {
            co_yield nullptr;
        }
    }
}

glm::vec3 DoorPhysical::OpenRotation(float customOpenAngle) const {
    // Zero stands for the default offset of 20 degrees, so it cannot ask for no swing. With a rest
    // of 270, an angle of -90 gives 180.
    glm::vec3 offset =
        customOpenAngle != 0.0f ? glm::vec3(0.0f, customOpenAngle, 0.0f) : DoorOpenRotationOffset;
    return _intialRotation + offset;
}

Tech::Flow::Routine DoorPhysical::OpenTheDoorFunc(float customOpenAngle) {
    auto& leaf = Leaf();
    leaf.GetTransform().SetLocalEulerAngles(_intialRotation);
    _open = true;
    co_yield Until(Engine::Tweener::RotateTo(leaf, OpenRotation(customOpenAngle), Linear(DoorOpenDuration)));
}

Tech::Flow::Routine DoorPhysical::CloseTheDoorFunc(float customOpenAngle) {
    // Puts the leaf at the open angle first, so the swing starts there whatever its present angle;
    // pass the angle it was opened with or it jumps.
    KeepDoorOpen(customOpenAngle);
    _open = false;
    if (HasSceneNode())
        co_yield Until(Engine::Tweener::RotateTo(Leaf(), _intialRotation, Linear(DoorOpenDuration)));
}

void DoorPhysical::KeepDoorOpen(float customOpenAngle) {
    // Sets the angle at once, with no swing, and leaves IsOpen() as it was.
    Leaf().GetTransform().SetLocalEulerAngles(OpenRotation(customOpenAngle));
}

} // namespace Client::Physicals
