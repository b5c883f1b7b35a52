/*
 * Runs one use of a world object from start to end. The constructors prepare prop templates from
 * the record, loading gives a wrapped object its place, light and name tag, and Interact then sets
 * up the camera, props and animations. EndInteraction undoes this, called either by the handler on
 * the avatar's animation or from outside. The `_interacting` flag joins the two: Interact raises
 * it, and an end that finds it down does nothing.
 */
#include "world/interactives/NewInteractiveObject.h"

#include "app/animation/Animation.h"
#include "world/actors/Actor.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/interactives/NewInteractiveProp.h"
#include "world/npcs/NameTags.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "framework/assets/AssetNames.h"
#include "framework/engine/Extensions.h"
#include "framework/general/Rand.h"
#include "services/accounts/Analytics.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::InteractiveWorld {

using Tech::Flow::Routine;
using Tech::Flow::Transient;

NewInteractiveObject::NewInteractiveObject(Engine::Ref<Entry> entry, Areas::Area& area)
    : CloneableWrapper(area) {
    AssignCtorValues(std::move(entry), area);
}

NewInteractiveObject::NewInteractiveObject(Engine::Ref<Entry> entry, Areas::Area& area,
                                           Engine::SceneObject& sceneNode)
    : CloneableWrapper(sceneNode, area, false) {
    AssignCtorValues(std::move(entry), area);
}

NewInteractiveObject::~NewInteractiveObject() = default;

void NewInteractiveObject::AssignCtorValues(Engine::Ref<Entry> entry, Areas::Area& area) {
    _area = Engine::Weak<Areas::Area>(&area);
    _data = std::move(entry);
    PropLifetime = _data->PropLifetime;
    UsesLoopingAnimation = _data->UsesLoopingAnimation;
    // Made in the area's scope, the props' templates load with the area; they are copied at
    // each use and never shown themselves.
    if (_data->PropTypes) {
        // Types and bones are matched by index. With three types and one bone, the first prop gets
        // that bone and the other two get DefaultBone. When this list is present, the single
        // PropType is not looked at.
        const auto& keys = *_data->PropTypes;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string bone =
                i < _data->PropBones.size() ? _data->PropBones[i] : NewInteractiveProp::DefaultBone;
            Props.push_back(Engine::New<NewInteractiveProp>(keys[i], bone, area));
        }
    } else if (!_data->PropType.empty()) {
        Props.push_back(Engine::New<NewInteractiveProp>(_data->PropType, area));
    }
}

// The area is held weakly, so a caller gets either a reference or an exception and need not test
// for null.
Areas::Area& NewInteractiveObject::OwnArea() const {
    auto* area = _area.Get();
    if (!area)
        throw Engine::NullReferenceError("The area of " + ToString() + " is gone");
    return *area;
}

std::optional<Tech::Vexel::Assets::AssetKey> NewInteractiveObject::MouldKey() const {
    if (_data->MouldType.empty())
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(_data->MouldType);
}

glm::vec3 NewInteractiveObject::ApproachPoint() const {
    glm::vec3 point = InteractionPoint();
    // The search keeps to the areas the current player's agent may walk; without a player,
    // controller or agent it covers all of them.
    int mask = Engine::NavMesh::AllAreas;
    if (auto* player = Physicals::Player::Current())
        if (auto* controller = player->GetActorController(); controller && controller->Agent())
            mask = controller->Agent()->AreaMask();
    // Only a point up on something (a bed) is reached from the floor beside it; a point on the
    // ground, or a little off the walkable part of it, is walked to as it is.
    Engine::NavMeshHit hit;
    // For a point at height 1.0 over floor at 0.2, the gap of 0.8 is above 0.35 and the floor
    // position is returned. Over floor at 0.8 the gap is 0.2 and the point itself is returned, as
    // it is when no floor lies within 3.0.
    if (!Engine::NavMesh::SamplePosition(point, hit, MaxApproachDistance, mask) ||
        point.y - hit.Position.y <= ArrivalTolerance)
        return point;
    return hit.Position;
}

bool NewInteractiveObject::IsCloseEnough(const Physicals::Actor& actor) const {
    // The distance is taken to the approach point, as the actor may be standing on the floor
    // beside a raised interaction point. With InteractRange at 0, it may be at most 0.35.
    glm::vec3 point = ApproachPoint();
    glm::vec3 at = actor.Position();
    return Tech::Vexel::Extensions::Distance2D(point, at) <= InteractRange() + ArrivalTolerance;
}

Routine NewInteractiveObject::LoadInternal() {
    co_yield Interactable::LoadInternal();
    // A wrapped object stands from the start: it takes its place and name now.
    if (HasSceneNode() && !_placed)
        PostInstantiate();
    if (!_data->CustomNameTag.empty() && HasSceneNode()) {
        _nameTag = Engine::New<Physicals::InteractiveObjectNameTag>(OwnArea());
        co_yield _nameTag->Load();
        if (_nameTag->IsLoaded())
            CreateNameTag(_data->CustomNameTag);
    }
}

void NewInteractiveObject::CreateNameTag(const std::string& text) {
    if (!_nameTag || !HasSceneNode())
        return;
    _nameTag->Instantiate();
    _nameTag->SetSceneNodeName(text + "_NameTag");
    _nameTag->Initialise(text);
    glm::vec3 at = Position();
    // The tag stands over the object's origin, 0.38 above its highest renderer: a top at 1.5 puts
    // it at 1.88.
    _nameTag->SetPosition(glm::vec3(at.x, GetTallestPoint() + NameTagHeightOffset, at.z));
    _nameTag->SetParent(SceneNode(), true);
    SetDependant(*_nameTag);
}

float NewInteractiveObject::GetTallestPoint() const {
    float tallest = 0;
    if (!HasSceneNode())
        return tallest;
    for (auto* renderer : SceneNode().GetComponentsInChildren<Engine::Renderer>(true)) {
        // A particle effect can reach far above the object and would carry the name tag up with
        // it.
        if (dynamic_cast<Engine::ParticleSystemRenderer*>(renderer))
            continue;
        tallest = std::max(tallest, renderer->Bounds().Max().y);
    }
    return tallest;
}

void NewInteractiveObject::PostInstantiate() {
    Interactable::PostInstantiate();
    _placed = true;
    SetSceneNodeName("InteractiveObject_" + _data->Name);
    SetPosition(_data->Position());
    SetRotation(_data->Rotation());
    SetLocalScale(_data->LocalScale());
    ApplyLightmap();
}

void NewInteractiveObject::ApplyLightmap() {
    if (!HasSceneNode())
        return;
    // The record counts its lightmap from its area's first one. The object's models put their
    // meshes under it and share one place in the lightmap, so every mesh takes it.
    const auto& baked = _data->LightmapScaleOffset;
    const auto& realtime = _data->RealtimeLightmapScaleOffset;
    const glm::vec4 place{baked[0], baked[1], baked[2], baked[3]};
    // For example, a record with index 2 in an area whose lightmaps begin at 5 takes lightmap 7.
    // The real-time index below is used as recorded, without this shift.
    const int index = _data->LightmapIndex + OwnArea().LightMapIndex;
    for (auto* model : SceneNode().GetComponentsInChildren<Engine::ModelInstance>(true))
        model->SetLightmap(index, place); // for a model that has not woken yet
    std::vector<Engine::Renderer*> renderers;
    if (auto* own = SceneNode().GetComponent<Engine::Renderer>())
        renderers.push_back(own);
    // The object's own renderer may turn up in this search as well; the check keeps it from being
    // listed twice.
    for (auto* mesh : SceneNode().GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (std::ranges::find(renderers, mesh) == renderers.end())
            renderers.push_back(mesh);
    for (auto* renderer : renderers) {
        renderer->SetLightmapIndex(index);
        renderer->SetLightmapScaleOffset(place);
        renderer->SetRealtimeLightmapIndex(_data->RealtimeLightmapIndex);
        renderer->SetRealtimeLightmapScaleOffset({realtime[0], realtime[1], realtime[2], realtime[3]});
    }
}

void NewInteractiveObject::Step() {
    auto* player = Physicals::Player::Current();
    if (HasSceneNode() && _nameTag && _nameTag->IsInstatiated() && player && player->IsInstatiated() &&
        player->HasSceneNode()) {
        // One blocker that still lives is enough to block; null and deleted entries in the list do
        // not count.
        bool blocked = false;
        if (auto* controller = player->GetPlayerController())
            blocked = std::ranges::any_of(controller->InteractBlockers,
                                          [](const auto& t) { return t && !t->IsDeleted(); });
        _nameTag->SetVisibleByDistanceAndBlockers(glm::distance(player->Position(), Position()), blocked);
    }
    Interactable::Step();
}

Cinecameras::Cinecamera* NewInteractiveObject::CurrentCamera() const {
    return _interactedCamera && !_interactedCamera->IsDeleted() ? _interactedCamera.Get() : nullptr;
}

// The members hold a single use at a time, so the camera, props and animation handler of the last
// one are cleared before new ones are stored. The base runs first, and the flag is raised before
// the animation whose end will test it.
void NewInteractiveObject::Interact(Physicals::Actor& actor) {
    Interactable::Interact(actor);
    _interacting = true;
    if (_data->InteractedCamera) {
        // A camera of an earlier use that still lives goes at once.
        if (auto* previous = CurrentCamera())
            previous->Delete();
        _interactedCamera = Engine::New<Cinecameras::Cinecamera>(
            GetScope(), "Interacted Camera", *_data->InteractedCamera, _data->InteractedCameraLerpMode);
    }
    if (_nameTag)
        _nameTag->SetNameTagEnabled(false);
    for (auto& prop : _propInstances)
        if (prop && !prop->IsDeleted())
            prop->Delete();
    _propInstances.clear();
    // Only loaded templates are cloned, so a prop that is not ready is left out of this use
    // without holding it up.
    for (auto& prop : Props)
        if (prop->IsLoaded())
            _propInstances.push_back(prop->CloneInstantiate());
    // The previous use's animation no longer ends anything.
    if (_animationWait && !_animationWait->IsDeleted())
        _animationWait->Deleted.Remove(_animationEnded);
    _animationWait = nullptr;
    if (!_data->PlayerAnimation.empty()) {
        // A looping animation gets no end handler, so that use lasts until EndInteraction is
        // called from outside.
        _animationWait = actor.NewAnimation(Animation(_data->PlayerAnimation));
        if (!UsesLoopingAnimation && _animationWait)
            _animationEnded = _animationWait->Deleted.Add(this, [this](Transient&) {
                _animationWait = nullptr;
                if (!_interacting)
                    return;
                // The call is virtual, so a derived object's own ending runs here too. The props'
                // lifetime starts after it.
                EndInteraction();
                StartLifetime();
            });
    }
    if (auto* animator = Animator()) {
        // The number is drawn even when the animator has no such parameter, and it is set before
        // Enter so that it is in place when the trigger fires.
        _lastRandomInteraction = Tech::General::Rand::NextInt(0, 100);
        if (animator->HasParameter("RandomInteraction"))
            animator->SetInteger("RandomInteraction", _lastRandomInteraction);
        if (animator->HasParameter("Enter"))
            animator->SetTrigger("Enter");
    }
    std::string areaName;
    if (auto* manager = Areas::AreaManager::Instance(); manager && manager->Current())
        areaName = Areas::ToString(manager->Current()->AreaName());
    Tech::Fernwick::InteractiveWorldObserver::Report(
        Tech::Fernwick::InteractiveWorldObserver::Action::InteractWith,
        areaName + "/" + Tech::General::AssetHelper::SanitizeMemberName(_data->Name));
}

void NewInteractiveObject::EndInteraction() {
    // The end comes once a use: from the animation, or from the child tapping elsewhere.
    if (!_interacting)
        return;
    // Lowered before the rest, so that a call arriving while the ending still runs turns back at
    // the test above.
    _interacting = false;
    Interactable::EndInteraction();
    if (auto* animator = Animator(); animator && animator->HasParameter("Exit"))
        animator->SetTrigger("Exit");
    if (auto* camera = CurrentCamera()) {
        // The delayed close is bound to this camera and not to the member, which may hold the next
        // use's camera by then. If Interact has already deleted this one, the close does nothing.
        Engine::Weak<Cinecameras::Cinecamera> weak(camera);
        auto mode = _data->InteractedCameraLerpMode;
        NewScheduleOncef(_data->InteractedCameraExitDelay, [weak, mode] {
            if (auto* closing = weak.Get(); closing && !closing->IsDeleted())
                closing->Delete(mode);
        });
    }
    // A looping use has no end handler to start the lifetime, so it starts here; for the other
    // kind, the handler set in Interact does it.
    if (UsesLoopingAnimation)
        StartLifetime();
    if (_nameTag)
        _nameTag->SetNameTagEnabled(true);
}

void NewInteractiveObject::StartLifetime() {
    // The timer takes the props that exist now as its dependants, so clones made by a later use
    // are not tied to it.
    auto timer = NewTimerf(PropLifetime);
    for (auto& prop : _propInstances)
        if (prop && !prop->IsDeleted())
            timer->SetDependant(*prop);
}

} // namespace Client::InteractiveWorld
