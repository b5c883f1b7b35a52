/*
 * Implements the animal actors: construction from an asset key, cloning, and access to bones and
 * meshes through a layout bound to the scene node. PostInstantiate runs the base step and then
 * binds the layout, so the bone getters work only after it. Robot also loads a screen canvas and
 * attaches it to its head, Monkey picks one of two meshes, and Stork adds sitting, art class and
 * jump routines. Two static hooks, PlayerIsBoy and ArtChestOpener, let other code supply answers
 * without these actors depending on it.
 */
#include "world/npcs/Animals.h"

#include "animations/World/Physicals/Actors/Bat/BatController.h"
#include "animations/World/Physicals/Actors/Mole/MoleController.h"
#include "animations/World/Physicals/Actors/Otter/OtterController.h"
#include "animations/World/Physicals/Actors/Squirrel/SquirrelController.h"
#include "animations/World/Physicals/Actors/Stork/StorkController.h"

#include "world/npcs/RobotBody.h"
#include "world/npcs/RobotDisplay.h"
#include "world/npcs/RobotWorldCanvas.h"
#include "world/npcs/StorkArtClassBehaviour.h"

#include "world/actors/ActorController.h"
#include "world/areas/StaticAreaData.h"

#include "world/areas/Area.h"

#include "AreaTables.h"
#include "app/animation/AnimationUtility.h"
#include "assets/World.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"
#include "framework/scene/Screen.h"
#include "layouts/WorldPhysicals.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Client::Physicals {

using Tech::Vexel::Assets::AssetKey;
namespace Keys = Client::Assets::World::Physicals;
namespace L = Client::Layouts::World::Physicals::Actors;

namespace {

/// The bone a layout bound, or a clear error when the model lacks it.
Engine::Transform& Bone(const Engine::Weak<Engine::Transform>& bone, const Actor& actor, const char* what) {
    // Get gives a null pointer when the bone was not found or has since gone, and that is turned
    // into an error here instead of a null dereference in the caller.
    if (auto* transform = bone.Get())
        return *transform;
    // The text in what completes the sentence, so a missing bone on the bat reads as its name
    // followed by "has no prop bone yet".
    throw Engine::InvalidOperationError(actor.ToString() + " has no " + what + " yet");
}

// The layout type is deduced from the pointer passed in. Inside this template L means that type
// and hides the namespace alias L above. Binding again builds the new layout first and then
// destroys the old one.
template <class L>
void Bind(std::unique_ptr<L>& layout, Engine::SceneObject& node) {
    layout = std::make_unique<L>(node);
}

using BatAnimations = Animations::World::Physicals::Actors::Bat::BatController::BatControllerAnimations;
using MoleAnimations = Animations::World::Physicals::Actors::Mole::MoleController::MoleControllerAnimations;
using OtterAnimations =
    Animations::World::Physicals::Actors::Otter::OtterController::OtterControllerAnimations;
using SquirrelAnimations =
    Animations::World::Physicals::Actors::Squirrel::SquirrelController::SquirrelControllerAnimations;
using StorkAnimations =
    Animations::World::Physicals::Actors::Stork::StorkController::StorkControllerAnimations;

} // namespace

// ---- Bat ----

Bat::Bat(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Bat, AssetKey(Keys::Actors::Bat)) {}
// The layout is not copied: a clone has its own scene node, so it stays without a layout until its
// own PostInstantiate binds one.
Bat::Bat(const Bat& other) : CloneableWrapper(other) {}
// Defined in the source file because unique_ptr needs the complete layout type to delete it; the
// same holds for the other animals.
Bat::~Bat() = default;
void Bat::PostInstantiate() {
    AnimalActor::PostInstantiate();
    // SceneNode() has to be there by now, since the layout looks up its parts from that node.
    Bind(_layout, SceneNode());
}
const Animation* Bat::GetDialogueAcceptAnimation() const { return &BatAnimations::Exit; }
// Call only after PostInstantiate. The layout is dereferenced before Bone can check anything, so
// the error from Bone covers a missing bone, not a missing layout.
Engine::Transform& Bat::PropBone() const { return Bone(_layout->PropBone, *this, "prop bone"); }
Engine::Transform& Bat::PropBone2() const { return Bone(_layout->PropBone2, *this, "second prop bone"); }

// ---- Bulldog ----

Bulldog::Bulldog(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Bulldog, AssetKey(Keys::Actors::Bulldog)) {}
Bulldog::Bulldog(const Bulldog& other) : CloneableWrapper(other) {}
Bulldog::~Bulldog() = default;
void Bulldog::PostInstantiate() {
    AnimalActor::PostInstantiate();
    Bind(_layout, SceneNode());
}
Engine::Transform& Bulldog::PropBone() const {
    return Bone(_layout->SkinPropJnt1Transform, *this, "prop bone");
}

// ---- Mole ----

Mole::Mole(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Mole, AssetKey(Keys::Actors::Mole)) {}
Mole::Mole(const Mole& other) : CloneableWrapper(other) {}
Mole::~Mole() = default;
void Mole::PostInstantiate() {
    AnimalActor::PostInstantiate();
    Bind(_layout, SceneNode());
}
// Chosen anew on each call, so two calls in a row can give different animations; keep the pointer
// if the same one is needed twice.
const Animation* Mole::GetDialogueTalkAnimation() const {
    return Tech::General::Rand::NextBool() ? &MoleAnimations::SpeechNeutral : &MoleAnimations::SpeechNeutral2;
}
const Animation* Mole::GetDialogueEndAnimation() const { return &MoleAnimations::Idle; }
Engine::Transform& Mole::PropBone() const { return Bone(_layout->SkinProp3JntTransform, *this, "prop bone"); }

// ---- Monkey ----

Monkey::Monkey(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Monkey, AssetKey(Keys::Actors::Monkey)) {}
Monkey::Monkey(const Monkey& other) : CloneableWrapper(other) {}
Monkey::~Monkey() = default;
// One function object shared by all monkeys, created on first use. It is returned by reference so
// that other code can assign the check at startup.
std::function<bool()>& Monkey::PlayerIsBoy() {
    static std::function<bool()> isBoy;
    return isBoy;
}
// Without an installed check the answer is true, so the boy mesh is the default.
bool Monkey::IsBoy() { return !PlayerIsBoy() || PlayerIsBoy()(); }
void Monkey::PostInstantiate() {
    AnimalActor::PostInstantiate();
    Bind(_layout, SceneNode());
    // Has to follow Bind because SetGender reads the layout. The choice is made once here; if the
    // answer changes later, SetGender must be called again.
    SetGender(IsBoy());
}
void Monkey::SetGender(bool boy) {
    // Exactly one mesh is meant to show: true turns the boy on and the girl off, false the
    // reverse. A mesh missing from the model is skipped.
    if (auto boyMesh = _layout->MonkeyBoyMeshSceneNode.Lock())
        boyMesh->SetActive(boy);
    if (auto girlMesh = _layout->MonkeyGirlMeshSceneNode.Lock())
        girlMesh->SetActive(!boy);
}
// The conditional yields a float, so this calls the float overload and does not recurse. Pass a
// real bool or float: an int argument would be ambiguous between the two.
void Monkey::SetLightProbesInfluence(bool on) { SetLightProbesInfluence(on ? 1.0f : 0.0f); }
void Monkey::SetLightProbesInfluence(float value) {
    // Both meshes are updated, including the hidden one, so a later SetGender shows the same
    // influence. The value is written to shared materials, so another renderer holding the same
    // material object changes with it.
    for (auto* renderer :
         {_layout->MonkeyBoySkinnedMeshRenderer.Get(), _layout->MonkeyGirlSkinnedMeshRenderer.Get()})
        if (renderer)
            for (auto& material : renderer->SharedMaterials())
                if (material)
                    material->SetFloat("_LightProbeInfluence", value);
}
Engine::Transform& Monkey::PropBone() const {
    return Bone(_layout->SkinProp1JntTransform, *this, "prop bone");
}

// ---- Otter ----

Otter::Otter(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Otter, AssetKey(Keys::Actors::Otter)) {}
Otter::Otter(const Otter& other) : CloneableWrapper(other) {}
Otter::~Otter() = default;
void Otter::PostInstantiate() {
    AnimalActor::PostInstantiate();
    Bind(_layout, SceneNode());
}
const Animation* Otter::GetDialogueTalkAnimation() const { return &OtterAnimations::TalkExcited; }
Engine::Transform& Otter::PropBone() const { return Bone(_layout->PropBone, *this, "prop bone"); }
Engine::Transform& Otter::PropBone2() const { return Bone(_layout->PropBone2, *this, "second prop bone"); }
// Uses the head joint as the mouth. Unlike the bone getters it can be called before the layout is
// bound, and then falls back to the actor's own position.
glm::vec3 Otter::MouthPosition() const {
    auto head = _layout ? _layout->SkinHeadJntSceneNode.Lock() : nullptr;
    return head ? head->GetTransform().Position() : Position();
}

// ---- Robot ----

Robot::Robot(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Robot, AssetKey(Keys::Actors::Robot)),
      Display(std::make_shared<Activities::RobotTalk::RobotDisplay>(scope)),
      Body(std::make_shared<Activities::RobotTalk::RobotBody>(scope)),
      WorldCanvas(Engine::New<RobotWorldCanvas>(scope)) {}
// Copies the handles, not the objects, so a clone uses the same display, body and canvas as the
// robot it was copied from.
Robot::Robot(const Robot& other)
    : CloneableWrapper(other), Display(other.Display), Body(other.Body), WorldCanvas(other.WorldCanvas) {}
Robot::~Robot() = default;

Tech::Flow::Routine Robot::LoadInternal() {
    // The base load finishes before the canvas load starts. The canvas is loaded only from the
    // NotLoaded state, so a clone sharing an already loaded canvas does not load it twice.
    co_yield AnimalActor::LoadInternal();
    // The screen is in before the robot stands, so it is always on its head once it does.
    if (WorldCanvas && WorldCanvas->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield WorldCanvas->Load();
}

void Robot::PostInstantiate() {
    AnimalActor::PostInstantiate();
    Bind(_layout, SceneNode());
    // Without a loaded canvas the robot still has its layout and prop bones, but the body and
    // display are left unset.
    if (!WorldCanvas || !WorldCanvas->IsLoaded())
        return;
    // The canvas must be instantiated before it can be parented to the head or hand out the layout
    // that Display needs below.
    WorldCanvas->Instantiate();
    if (auto* head = _layout->HeadBoneTransform.Get())
        WorldCanvas->SetParent(head->Owner(), false);
    Body->PostInstantiate(*this);
    if (auto* canvas = WorldCanvas->GetLayout())
        Display->PostInstantiate(*canvas);
    // The activity display starts hidden; an activity has to switch it on.
    SetActivityDisplayEnabled(false);
}

void Robot::SetActivityDisplayEnabled(bool enable) {
    // Canvas, layout and node are checked in turn, so calling this before the canvas exists simply
    // does nothing.
    auto* canvas = WorldCanvas ? WorldCanvas->GetLayout() : nullptr;
    if (auto* display = canvas ? canvas->ActivityDisplaySceneNode.Get() : nullptr)
        display->SetActive(enable);
}
Engine::Transform& Robot::PropBone() const {
    return Bone(_layout->SkinProp1JntTransform, *this, "prop bone");
}
Engine::Transform& Robot::PropBone2() const {
    return Bone(_layout->SkinProp2JntTransform, *this, "second prop bone");
}

// ---- Squirrel ----

Squirrel::Squirrel(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Squirrel, AssetKey(Keys::Actors::Squirrel)) {}
Squirrel::Squirrel(const Squirrel& other) : CloneableWrapper(other) {}
Squirrel::~Squirrel() = default;
void Squirrel::PostInstantiate() {
    AnimalActor::PostInstantiate();
    Bind(_layout, SceneNode());
}
// Interaction passes through with zero or one screen; from the second screen on it is ignored, so
// a tap cannot start it behind an open screen.
void Squirrel::Interact(Actor& actor) {
    if (Tech::Vexel::ScreenManager::Count() < 2)
        AnimalActor::Interact(actor);
}
// Does nothing before the layout is bound or when the renderer or material is absent, so a texture
// set too early is not remembered and has to be set again.
void Squirrel::SetTexture(const Engine::Ref<Engine::Texture>& texture) {
    if (auto renderer = _layout ? _layout->SquirrelMeshSkinnedMeshRenderer.Lock() : nullptr)
        if (auto material = renderer->GetMaterial())
            material->SetMainTexture(texture);
}
const Animation* Squirrel::GetDialogueTalkAnimation() const { return &SquirrelAnimations::TalkExcited; }
Engine::Transform& Squirrel::PropBone() const {
    return Bone(_layout->SkinPropJnt1Transform, *this, "prop bone");
}

// ---- Stork ----

Stork::Stork(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, Stories::ActorNames::Stork, AssetKey(Keys::Actors::Stork)) {}
// ArtClassBehaviour is left out of the copy, so a clone does not share a running art class.
Stork::Stork(const Stork& other)
    : CloneableWrapper(other), IsSuspended(other.IsSuspended), _canInteract(other._canInteract) {}
Stork::~Stork() = default;
void Stork::PostInstantiate() {
    AnimalActor::PostInstantiate();
    Bind(_layout, SceneNode());
}
const Animation* Stork::GetDialogueTalkAnimation() const { return &StorkAnimations::TalkSitting; }
// Asking for this animation also seats the stork, so the call is not a pure query. The cast is
// needed because the method is const while SetSitting is not.
const Animation* Stork::GetDialogueEndAnimation() const {
    const_cast<Stork*>(this)->SetSitting(true);
    return &ActorAnimations::Default();
}
Engine::Transform& Stork::PropBone() const { return Bone(_layout->PropBone, *this, "prop bone"); }
Engine::Transform& Stork::PropBone2() const { return Bone(_layout->PropBone2, *this, "second prop bone"); }
// Seats the stork on each activation, after the base class has switched it on; deactivating leaves
// the parameter alone.
void Stork::SetActive(bool active) {
    AnimalActor::SetActive(active);
    if (active)
        SetSitting(true);
}
// "Sitting" is a float parameter, 1 for seated and 0 for standing. With no animator or no such
// parameter the call is ignored.
void Stork::SetSitting(bool isSitting) {
    if (auto* animator = Animator(); animator && animator->HasParameter("Sitting"))
        animator->SetFloat("Sitting", isSitting ? 1.0f : 0.0f);
}
void Stork::Suspend() {
    AnimalActor::Suspend();
    IsSuspended = true;
}
void Stork::Resume() {
    AnimalActor::Resume();
    IsSuspended = false;
}
void Stork::MoveToDefaultLocation() {
    // The warp needs both the hotspot and its NPC position. If either is missing the stork stays
    // where it is, but is still seated and reset below.
    const auto& garden = Areas::Generated::Formal_GardenAreaData::Global::Get();
    if (garden.StorkHotspot && garden.StorkHotspot->NpcPosition)
        Controller().Warp(garden.StorkHotspot->NpcPosition->Transform);
    SetSitting(true);
    if (auto* animator = Animator(); animator && animator->HasState(0, "Default"))
        animator->Play("Default", 0);
}
// Pair this with EndArtClassActivity, which is where the behaviour's Delete is called.
void Stork::StartArtClassActivity(Tech::Vexel::Scope& activity) {
    ArtClassBehaviour = Engine::New<Activities::Drawing::StorkArtClassBehaviour>(*this, activity);
}

// Clearing the handle after Delete makes a second call do nothing.
void Stork::EndArtClassActivity() {
    if (ArtClassBehaviour)
        ArtClassBehaviour->Delete();
    ArtClassBehaviour = nullptr;
}

void Stork::StopViewingPaintings() {
    EndArtClassActivity();
    _canInteract = true;
}

// Shared by all storks and empty until other code assigns it; JumpOffBox then has nothing to wait
// for.
std::function<Engine::Ref<Tech::Flow::Transient>(Tech::Vexel::Scope&)>& Stork::ArtChestOpener() {
    static std::function<Engine::Ref<Tech::Flow::Transient>(Tech::Vexel::Scope&)> opener;
    return opener;
}

// Ends when the chest opening ends, not when the stork has landed. The scope is held by value so
// that it outlives the suspension.
Tech::Flow::Routine Stork::JumpOffBox(Engine::Ref<Tech::Vexel::Scope> scope) {
    SetSitting(false);
    PlayAnimation(StorkAnimations::ArtclassJumpOffBox);
    // Runs alongside this routine, so the stork moves while the chest opens. Yielding to it here
    // would delay the opening until the jump was over.
    scope->NewCoroutine(&Stork::MoveStorkForwards, this, scope);
    if (auto& open = ArtChestOpener())
        if (auto opening = open(*scope))
            co_yield opening;
}

Tech::Flow::Routine Stork::MoveStorkForwards(Engine::Ref<Tech::Vexel::Scope> scope) {
    constexpr float Delay = 0.375f;
    co_yield Delay;
    // The stork may have been deleted or lost its node during the wait, so this is checked before
    // anything touches the transform.
    if (IsDeleted() || !HasSceneNode())
        co_return;
    // The agent is switched off before the position is set directly, so that the two do not both
    // move the stork.
    Controller().SetAgentActive(false);
    glm::vec3 start = GetTransform().Position();
    // Five units along the stork's own forward axis: unrotated at (1, 0, 2) it ends at (1, 0, 7).
    glm::vec3 end = start + 5.0f * (GetTransform().Rotation() * glm::vec3(0, 0, 1));
    auto* animator = Animator();
    // The clip is measured after the delay, which is then subtracted from it, so a 2 second clip
    // leaves a 1.625 second move. Short clips, or no animator at all, give the minimum of 1
    // second.
    float length = animator ? AnimationUtility::GetCurrentClipLengthSeconds(*animator) : 0.0f;
    // The callback holds a weak handle, so it neither keeps the stork alive nor touches it once it
    // is gone.
    Engine::Weak<Stork> self(this);
    co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::ValueTo(
        &SceneNode(), 0.0f, 1.0f, std::max(length - Delay, 1.0f), [self, start, end](float share) {
            // The clamp keeps an overshooting share from carrying the stork past the end point; a
            // share of 0.5 puts it 2.5 units along.
            if (auto* stork = self.Get(); stork && stork->HasSceneNode())
                stork->GetTransform().SetPosition(glm::mix(start, end, std::clamp(share, 0.0f, 1.0f)));
        });
    if (IsDeleted() || !HasSceneNode())
        co_return;
    // Lands exactly on the end point, whatever share the last step delivered, before the node is
    // hidden.
    GetTransform().SetPosition(end);
    Controller().SetIsStatic(false);
    SceneNode().SetActive(false);
}
// Entries are used without a null check, so Colliders must hold only live colliders.
// EnableCollision undoes this for the same list.
void Stork::DisableCollision() {
    for (auto* collider : Colliders)
        collider->SetEnabled(false);
}
void Stork::EnableCollision() {
    for (auto* collider : Colliders)
        collider->SetEnabled(true);
}

} // namespace Client::Physicals
