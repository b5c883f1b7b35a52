/*
 * Puts four animal musicians with their instruments on the music room's stage, and plays animated
 * camera moves for a song. The band's constructor creates the musicians and props and notes each
 * one's spot, animations and bones; Instantiate then brings them into the scene, and the later
 * calls switch animations or change speed. The order in which members are added is shared
 * knowledge between the constructor and SetSpeed. The camera part needs its controller loaded
 * before it can run a move, and follows one move at a time, deleting the old one before starting
 * the next.
 */
#include "activities/songs/legacy/Band.h"

#include "AreaTables.h"
#include "animations/World/Physicals/Actors/Bulldog/BulldogController.h"
#include "animations/World/Physicals/Actors/Otter/OtterController.h"
#include "animations/World/Physicals/Actors/Squirrel/SquirrelController.h"
#include "animations/World/Physicals/Actors/Stork/StorkController.h"
#include "assets/Activities.h"
#include "assets/World.h"

#include "activities/ActivityMainLoop.h"
#include "world/actors/DummyNPC.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Future.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::Songs::Legacy {

namespace {

namespace Actors = Client::Assets::World::Physicals;
using Instruments = Client::Assets::Activities::Songs_::Common::Physicals::Instruments;
using Spots = Areas::Generated::MusicRoomAreaData::SongActivity;
namespace Anim = Animations::World::Physicals::Actors;

} // namespace

// Only creates objects and records roles; nothing is placed or animated until Instantiate. Members
// must be added in the order stork, squirrel, bulldog, otter, because SetSpeed matches its
// arguments to them by index.
Band::Band(ActivityMainLoop& activity) : ActivityBeat(activity) {
    const auto& spots = Spots::Get();
    // Makes a new object on each call, so the otter's two drumsticks are separate props although
    // they share a key.
    auto prop = [&](Instruments key) {
        return Engine::New<Tech::Vexel::PhysicalGeneric>(activity, Tech::Vexel::Assets::AssetKey(key));
    };
    auto member = [&](Actors::Actors actor, Engine::Ref<EditorWorldData::RuntimeObject> spot,
                      const Animation& playing, const Animation& outro,
                      std::vector<std::pair<Instruments, std::string>> props) {
        // The role stores the addresses of both animations, not copies, so the ones passed in must
        // outlive the band.
        BandRole role{std::move(spot), &playing, &outro, {}};
        for (auto& [key, bone] : props)
            role.PropAndBoneList.emplace_back(prop(key), std::move(bone));
        _members.emplace_back(
            Engine::New<Physicals::DummyNPC>(Tech::Vexel::Assets::AssetKey(actor), activity, true),
            std::move(role));
    };
    // Spots are handed out in descending order, from Musician4 for the stork to Musician1 for the
    // otter. Each bone path starts below the musician's own transform and must match its rig name
    // for name.
    member(Actors::Actors::Stork, spots.Musician4,
           Anim::Stork::StorkController::StorkControllerAnimations::SongsFluteIdle,
           Anim::Stork::StorkController::StorkControllerAnimations::SongsFluteEnd,
           {{Instruments::Recorder, "stork_anim/RIG_GROUP/skin_joint_group/skin_prop_1_jnt"}});
    member(Actors::Actors::Squirrel, spots.Musician3,
           Anim::Squirrel::SquirrelController::SquirrelControllerAnimations::SongsGuitarIdle,
           Anim::Squirrel::SquirrelController::SquirrelControllerAnimations::SongsGuitarEnd,
           {{Instruments::Guitar, "squirrel_anim_default/RIG_GROUP/skin_joint_group/skin_prop_jnt_1"}});
    member(Actors::Actors::Bulldog, spots.Musician2,
           Anim::Bulldog::BulldogController::BulldogControllerAnimations::SongsBassIdle,
           Anim::Bulldog::BulldogController::BulldogControllerAnimations::SongsBassEnd,
           {{Instruments::DoubleBass, "bulldog_anim_default/RIG_GROUP/skin_joint_group/skin_prop_jnt_1"}});
    member(Actors::Actors::Otter, spots.Musician1,
           Anim::Otter::OtterController::OtterControllerAnimations::SongsDrumsIdle,
           Anim::Otter::OtterController::OtterControllerAnimations::SongsDrumsEnd,
           {{Instruments::DrumStick, "otter_anim_default/RIG_GROUP/skin_joint_group/skin_prop_jnt_1"},
            {Instruments::DrumStick, "otter_anim_default/RIG_GROUP/skin_joint_group/skin_prop_jnt_2"},
            {Instruments::Drum, "otter_anim_default/RIG_GROUP/skin_joint_group/skin_prop_jnt_3"}});
}

// The musician is instantiated before its props, since they are hung on joints looked up in its
// hierarchy.
void Band::Instantiate() {
    for (auto& [musician, role] : _members) {
        musician->Instantiate();
        // A role without a spot leaves the musician where instantiation put it.
        if (role.Position) {
            musician->SetPosition(role.Position->Position());
            musician->SetRotation(role.Position->Rotation());
        }
        musician->PlayAnimation(role.PlayingAnim->Name, 0, std::nullopt, std::nullopt);
        for (auto& [prop, bone] : role.PropAndBoneList) {
            auto* hand = musician->GetTransform().Find(bone);
            // When the path finds no joint, that prop is never instantiated, and the musician
            // plays on without it.
            if (!hand)
                continue;
            prop->Instantiate();
            // Parenting first and then clearing the local pose puts the prop exactly on the joint,
            // with no offset, turn or scale of its own.
            prop->SetParent(hand->Owner(), false);
            prop->SetLocalPosition(glm::vec3(0));
            // glm takes w first, so this is the identity rotation.
            prop->SetLocalRotation(glm::quat(1, 0, 0, 0));
            prop->SetLocalScale(glm::vec3(1));
        }
    }
}

// Puts every musician back to its playing animation, for instance after Ends. Those without a
// scene node are passed over, so a call before Instantiate does nothing.
void Band::ResetAnimations() {
    for (auto& [musician, role] : _members)
        if (musician->HasSceneNode())
            musician->PlayAnimation(role.PlayingAnim->Name, 0, 0.0f, 0.2f);
}

// A musician already in its outro is left alone, so calling this twice does not start the outro
// again from the beginning.
void Band::Ends(const std::string&) {
    for (auto& [musician, role] : _members)
        if (musician->HasSceneNode() && !musician->IsPlayingAnimation(role.OutroAnim->Name))
            musician->PlayAnimation(role.OutroAnim->Name, 0, 0.0f, 0.2f);
}

// Sets each musician's animator speed separately: SetSpeed(1, 1, 1, 0.5) gives the otter 0.5 and
// the others 1. Musicians without an animator are skipped, and the value is not kept for them.
void Band::SetSpeed(float stork, float squirrel, float bulldog, float otter) {
    const float speeds[] = {stork, squirrel, bulldog, otter};
    for (size_t i = 0; i < _members.size() && i < 4; ++i)
        if (auto* animator = _members[i].first->Animator())
            animator->SetSpeed(speeds[i]);
}

SongsCamera::SongsCamera(ActivityMainLoop& activity, Engine::EnumKey animationControllerAsset)
    : ActivityBeat(activity), _animationControllerAsset(std::move(animationControllerAsset)) {}

// Has to finish before Run can start a move. If the asset does not become available the controller
// stays unset, and Run then plays nothing.
Tech::Flow::Routine SongsCamera::Load() {
    auto* activity = Activity.Get();
    if (!activity)
        co_return;
    auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
        Tech::Vexel::Assets::AssetKey(_animationControllerAsset), activity);
    co_yield load;
    if (load->Available())
        _controller = load->Value();
}

// The weak reference may still reach a move that has been deleted; that counts as no move.
Tech::Flow::Transient* SongsCamera::Current() const {
    auto* move = _camTransient.Get();
    return move && !move->IsDeleted() ? move : nullptr;
}

// Ends the current move first, even if the new one turns out not to be possible. Without a camera
// or a loaded controller it returns an already deleted transient instead of null, so the caller
// gets a valid object that is already over.
Engine::Ref<Tech::Flow::Transient> SongsCamera::Run(const std::string& animation, bool revert) {
    if (auto* move = Current())
        move->Delete();
    auto* activity = Activity.Get();
    auto* camera = activity ? activity->ActivityCamera.Get() : nullptr;
    if (!camera || !_controller)
        return Tech::Flow::Transient::DeletedTransient();
    auto move = camera->PlayAnimation(_controller, animation, revert);
    // Held weakly, so remembering the move here does not prolong its life.
    _camTransient = Engine::Weak<Tech::Flow::Transient>(move.Get());
    return move;
}

// Deletes the current move and starts no other; does nothing when none is running.
void SongsCamera::BackToArea() {
    if (auto* move = Current())
        move->Delete();
}

} // namespace Client::Activities::Songs::Legacy
