/*
 * Builds the child figures on the kid model and keeps look, model and mouth tied together. Loading
 * fetches the mouth assets; instantiation then creates the layout, customiser and mouth, and
 * points the look's `Data->Customizer` at the new figure. Because clones share one look, that raw
 * pointer belongs to one figure at a time: `ApplyOutfits` claims it before pushing the look, and
 * `Unbind` clears it on deletion. Bots add a combined mesh on top of this, and named figures apply
 * their look once that mesh exists, so each `PostInstantiate` override calls its base first.
 */
#include "world/students/Student.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include "world/actors/ActorController.h"
#include "world/actors/KidCustomizer.h"
#include "world/actors/SkinnedMeshCombiner.h"
#include "world/students/StudentMouth.h"

#include "assets/World.h"
#include "avatar/ActorOutfit.h"
#include "avatar/OutfitData.h"
#include "framework/flow/Flow.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"
#include "layouts/WorldPhysicals.h"

#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Client::Physicals {

using CharacterCustomization::ActorOutfit;
using Tech::Flow::Transient;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

namespace {
const Animation& Dialogue2 = Kid::Dialogue2;
const Animation& TurnOnTheSpot = Kid::TurnOnTheSpot;

// Finds the yaw from where the forward axis lands on the ground plane, then lifts negative angles
// by a full turn: a forward of (-1, 0, 0) gives atan2 = -90, returned as 270.
float NonNegativeYaw(glm::quat rotation) {
    float yaw = glm::degrees(glm::eulerAngles(rotation).y);
    // The Euler form can give the yaw of a turned-over pose; read it from the forward axis.
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    yaw = glm::degrees(std::atan2(forward.x, forward.z));
    return yaw < 0 ? yaw + 360.0f : yaw;
}
} // namespace

Student::Student(Tech::Vexel::Scope& scope, Stories::ActorNames actorName)
    : CloneableWrapper(scope, Engine::EnumName(actorName),
                       Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Actors::Kid)),
      Data(std::make_shared<StudentData>()), StudentName(actorName) {}

// Shares the look but leaves layout, customiser, mouth, turn and mesh combiner empty, since those
// belong to one instantiated model. `PostInstantiate` builds them anew for the copy.
Student::Student(const Student& other)
    : CloneableWrapper(other), Data(other.Data), StudentName(other.StudentName) {}

// Defined here because the header only forward-declares `KidLayout`, and `unique_ptr` needs the
// complete type to delete it.
Student::~Student() = default;

void Student::OnConstructed() {
    CloneableWrapper::OnConstructed();
    Deleted.Add(this, [this](Transient&) { Unbind(); });
}

// Runs when the figure is deleted. The comparison matters because a clone sharing the look may
// have claimed `Data->Customizer` since; clearing it blindly would cut that clone off. It also has
// to come before the reset, while the pointer still identifies our customiser.
void Student::Unbind() {
    // The look may outlive this model; it must not keep pushing to a customiser that is gone.
    if (Data && _customizer && Data->Customizer == _customizer.get())
        Data->Customizer = nullptr;
    _customizer.reset();
}

Tech::Flow::Routine Student::LoadInternal() {
    co_yield Actor::LoadInternal();
    // The mouth shapes and their curves, once for the scope, before any child talks.
    if (auto mouth = StudentMouth::Load(GetScope()))
        co_yield mouth;
}

// Needs the scene node that the base sets up, as layout and customiser are both built on it. The
// mouth reads the scope's materials and curves, so it has to come after `LoadInternal` has
// finished.
void Student::PostInstantiate() {
    Actor::PostInstantiate();
    SceneNode().SetName("student_" + Engine::EnumName(StudentName) + "_" + std::to_string(ID()));
    _layout = std::make_unique<KidLayout>(SceneNode());
    _customizer = std::make_unique<Character::StudentCustomizer>(SceneNode(), Data ? Data->Name : "Student",
                                                                 ActorName, &GetScope());
    // With a shared look, the clone instantiated last takes the pointer; `ApplyOutfits` takes it
    // back when an earlier one needs it.
    if (Data)
        Data->Customizer = _customizer.get();
    _mouth = std::make_shared<StudentMouth>(GetScope());
    if (_mouth->ShapeCount() > 0 && _layout->MouthRenderer.Get()) {
        // The tick callback holds a weak reference, so it neither keeps the student alive nor
        // touches one that has gone. Animator and renderer are looked up on each tick rather than
        // captured.
        Engine::Weak<Student> self(this);
        NewService()->Tick.Add(this, [self] {
            auto* student = self.Get();
            if (!student || student->IsDeleted() || !student->_mouth || !student->_layout)
                return;
            auto* animator = student->Animator();
            auto* mouth = student->_layout->MouthRenderer.Get();
            if (animator && mouth)
                student->_mouth->Update(*animator, *mouth);
        });
    }
}

void Student::ApplyOutfits() {
    if (!Data)
        return;
    // Suppose clones A and B share a look and B was instantiated last: `Data->Customizer` is B's,
    // and without this line applying A's outfit would dress B.
    if (_customizer)
        Data->Customizer = _customizer.get();
    if (_meshCombiner)
        _meshCombiner->Disable();
    // Runs between `Disable` and `Enable`, so the merge is made from the garments as they are
    // after the change.
    Data->Apply();
    if (_meshCombiner)
        _meshCombiner->Enable();
}

// Falls back to the actor's own bone before instantiation, or when the layout has no such
// transform.
Engine::Transform& Student::PropBone() const {
    if (auto* bone = _layout ? _layout->PropTransform.Get() : nullptr)
        return *bone;
    return Actor::PropBone();
}

Engine::Transform& Student::PropBone2() const {
    if (auto* bone = _layout ? _layout->Prop2Transform.Get() : nullptr)
        return *bone;
    return Actor::PropBone2();
}

// Tosses a coin on each call, so two calls for the same line of dialogue can return different
// clips.
const Animation* Student::GetDialogueTalkAnimation() const {
    return Tech::General::Rand::NextBool() ? &ActorAnimations::Dialogue() : &Dialogue2;
}

// `FindLookAtRotation` works in degrees, hence the conversion. The overload below uses just the
// yaw, so a point above or below does not tilt the child.
void Student::LookAt(glm::vec3 point, bool tweened) {
    glm::vec3 euler = FindLookAtRotation(point);
    LookAt(glm::quat(glm::radians(euler)), tweened, {});
}

// Wraps the difference into [0, 360), then moves the upper half below zero. For a = 10 and b =
// 350, -340 becomes 20; for a = 350 and b = 10, 340 becomes -20. Opposite directions give 180, not
// -180.
float Student::YawDifference(float a, float b) {
    float d = a - b;
    d -= 360.0f * std::floor(d / 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

Engine::Ref<Transient> Student::LookAt(glm::quat rotation, bool tweened, std::function<void()> completion) {
    float a = NonNegativeYaw(GetTransform().LocalRotation());
    float b = NonNegativeYaw(rotation);
    // A running turn is ended first so that two tweens do not drive the same rotation. Its
    // `Deleted` handler zeroes the turn floats and plays the default animation, which has to
    // happen before the new turn sets its own.
    if (_turn && !_turn->IsDeleted())
        _turn->Delete();
    _turn = nullptr;
    float d = YawDifference(a, b);
    // The snap also levels pitch and roll. Completion is called before the method returns, and the
    // caller gets an already ended transient, so both paths can be waited on alike.
    if (!tweened || std::abs(d) <= 5.0f) {
        GetTransform().SetLocalEulerAngles({0, b, 0});
        if (completion)
            completion();
        return Transient::DeletedTransient();
    }
    // Scales the signed difference to (-1, 1]: turning from yaw 90 to 0 gives 0.5, from 0 to 90
    // gives -0.5.
    float amount = d / 180.0f;
    // The turn may outlive the model (its area goes): hold the animator weakly.
    Engine::Weak<Engine::Animator> weakAnimator(Animator());
    PlayAnimation(TurnOnTheSpot, 0);
    auto setFloats = [weakAnimator](float turn, float speed) {
        auto* animator = weakAnimator.Get();
        if (!animator || !animator->Owner().ActiveInHierarchy() || !animator->Enabled())
            return;
        // The parameters are checked because the animator's controller can be replaced, as
        // `StudentCustom` does, by one without them.
        if (animator->HasParameter("TurnAmount"))
            animator->SetFloat("TurnAmount", turn);
        if (animator->HasParameter("TurnSpeed"))
            animator->SetFloat("TurnSpeed", speed);
    };
    setFloats(amount, TurnDuration);
    _turn = Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(SceneNode(), {0, b, 0}, TurnDuration,
                                                                  Engine::EaseType::Linear);
    Engine::Weak<Student> self(this);
    // Completion is called even when the student has gone, so a caller waiting for the turn is not
    // left hanging. The return to the default animation needs a living figure with a scene node.
    _turn->Deleted.Add([self, setFloats, completion](Transient&) {
        setFloats(0, 0);
        if (auto* student = self.Get(); student && !student->IsDeleted() && student->HasSceneNode())
            student->PlayAnimation(ActorAnimations::Default(), 0);
        if (completion)
            completion();
    });
    return _turn;
}

// ---- Bots ----

StudentBot::StudentBot(Tech::Vexel::Scope& scope, std::optional<Stories::ActorNames> actorName,
                       std::optional<Orvane::Wrenfold::Shared::Gender> gender)
    : CloneableWrapper(scope, actorName.value_or(Stories::ActorNames::Student)) {
    // Before the catalogue is read there is nothing to dress in; the look stays the default.
    if (!CharacterCustomization::OutfitData::IsLoaded())
        return;
    // Copies the catalogue's look into this bot's own `Data`, so later changes to the bot do not
    // write to the catalogue's object. `StudentNamed::ChangeTo` differs: it wears the given object
    // itself.
    if (auto look = ActorOutfit::Get(StudentName, gender))
        Data->CopyAndApply(*look, StudentData::KidOutfitData::All);
}

void StudentBot::PostInstantiate() {
    Student::PostInstantiate();
    auto* layout = Layout();
    auto* group = layout ? layout->MeshGroupParent.Get() : nullptr;
    // Without a mesh group there is nothing to merge; the figure keeps its separate renderers and
    // `ApplyOutfits` skips the combiner steps.
    if (!group) {
        _meshCombiner.reset();
        return;
    }
    std::vector<Engine::SkinnedMeshRenderer*> excluded;
    if (auto* mouth = layout->MouthRenderer.Get())
        excluded.push_back(mouth);
    _meshCombiner = std::make_shared<Batching::SkinnedMeshCombiner>(*this, *group, layout->ProbeAnchor.Get(),
                                                                    layout->RootBone.Get(), excluded);
    _meshCombiner->Enable();
}

// Does nothing in either direction when `HideOnActivityStart` is false, so such a bot is neither
// hidden nor shown again.
void StudentBot::Present(bool present) {
    if (HideOnActivityStart)
        SetActive(present);
}

// ---- Named ----

namespace {
const Animation& DefaultEnd() { return ActorAnimations::Default(); }
} // namespace

StudentNamed::StudentNamed(Tech::Vexel::Scope& scope, Stories::ActorNames actorName)
    : CloneableWrapper(scope, actorName) {}

void StudentNamed::ChangeTo(Stories::ActorNames actorName, Engine::Ref<Engine::Object> icon,
                            std::shared_ptr<StudentData> look) {
    ActorDialogueIcon = Engine::Cast<Engine::Sprite>(icon);
    ChangeTo(actorName, std::move(look));
}

// Changes names and look only; nothing is pushed to a model that already stands. The new look
// shows when a clone is instantiated or `ApplyOutfits` is called. If `Data` ends up null,
// `ApplyOutfits` returns without touching the model.
void StudentNamed::ChangeTo(Stories::ActorNames actorName, std::shared_ptr<StudentData> look) {
    StudentName = actorName;
    ActorName = Engine::EnumName(actorName);
    Data = look ? std::move(look) : ActorOutfit::Get(actorName);
}

// The pointers are kept, not the animations, so both must outlive their use by this figure. Null
// for either one restores the inherited talk clip or the default end.
void StudentNamed::SetCustomDialogueAnimations(const Animation* talk, const Animation* end) {
    _customDialogueAnimation = talk;
    _customEndDialogueAnimation = end;
}

const Animation* StudentNamed::GetDialogueTalkAnimation() const {
    return _customDialogueAnimation ? _customDialogueAnimation : Student::GetDialogueTalkAnimation();
}

const Animation* StudentNamed::GetDialogueEndAnimation() const {
    return _customEndDialogueAnimation ? _customEndDialogueAnimation : &DefaultEnd();
}

void StudentNamed::PostInstantiate() {
    StudentBot::PostInstantiate();
    // Comes after the base call because it needs the customiser and, where there is one, the
    // combiner, which it takes apart and merges again around the change.
    ApplyOutfits();
}

void Student::RemapBonesOntoStudent(const std::vector<Engine::SkinnedMeshRenderer*>& meshes,
                                    Engine::SceneObject& oldBonesParent) {
    // The layout exists only once the figure is instantiated; calling earlier throws instead of
    // leaving the meshes half bound.
    auto* layout = Layout();
    if (!layout)
        throw Engine::InvalidOperationError(ToString() + " has no skeleton to take meshes onto");
    Character::StudentCustomizer::RemapBonesOnto(*layout, meshes, oldBonesParent, ToString());
}

} // namespace Client::Physicals
