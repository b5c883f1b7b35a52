/*
 * Sets the scene for reading a storybook in two ways, without a world around the book or beside
 * the child in an area, over a shared base that builds cameras and swaps the render camera's
 * culling mask. Both ways hand the book over through a future, zoom the activity camera out from
 * it and return a transient to wait on for the camera's way back. The world variant also runs the
 * classmates: its preload step brings them in and seats them, and its last step sends them off and
 * deletes them. The barrier, the borrowed flags and the saved camera carry state between these
 * steps, so bringing in comes before running off and the zoom before the camera cleanup.
 */
#include "activities/storybook/StorybookBeats.h"

#include "activities/storybook/StorybookActivity.h"

#include "activities/ActivitySequence.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "app/animation/Animation.h"
#include "app/services/Layers.h"
#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"
#include "world/crowd/StudentManager.h"
#include "world/player/Player.h"
#include "world/students/Student.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <chrono>

namespace Client::Activities::Storybook {

// The handler names RestoreCullingMask with its class, which bypasses virtual dispatch.
// StorybookClassroomBeat overrides that method with an empty body, so a virtual call could leave
// the camera drawing the storybook layer alone.
StorybookPlatformBeat::StorybookPlatformBeat(StorybookActivity& activity)
    : TypedActivityBeat<StorybookActivity>(activity),
      _storybookCullingMask(static_cast<int32_t>(Client::LayersUtility::ToMask(Client::Layers::Storybook))) {
    // Whatever ends the run, the world is drawn whole again.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { StorybookPlatformBeat::RestoreCullingMask(); });
}

void StorybookPlatformBeat::SetCullingMask() {
    auto* camera = Client::Physicals::GameCamera::CamrigRender();
    // With no camera the flag stays false, so a later RestoreCullingMask has nothing to undo.
    if (!camera)
        return;
    // The mask is saved on the first call only. A second call would otherwise read back the
    // storybook mask and keep that as the original, and the world would stay hidden after the
    // restore.
    if (!_didSetCameraMask)
        _originalCameraCullingMask = static_cast<int32_t>(camera->CullingMask());
    camera->SetCullingMask(static_cast<uint32_t>(_storybookCullingMask));
    _didSetCameraMask = true;
}

Engine::Ref<StorybookPlatformBeat::CameraData>
StorybookPlatformBeat::RuntimeObjectCamera(glm::vec3 position, glm::quat rotation) {
    auto camera = Engine::New<CameraData>();
    camera->Fov = StorybookCameraFoV;
    camera->Mode = Tech::Vexel::CameraMode::Fixed;
    camera->SetPosition(position);
    camera->SetRotation(rotation);
    camera->ClippingPlanes = {NearClippingPlane, FarClippingPlane};
    return camera;
}

// The position moves along the book's up axis, while the rotation offset is multiplied on the
// right and so acts in the book's own frame. The camera keeps the same view of the page however
// the book is turned in the world.
Engine::Ref<StorybookPlatformBeat::CameraData>
StorybookPlatformBeat::GetStorybookCamera(const Engine::Transform& book, float offset,
                                          glm::quat rotationOffset) const {
    return RuntimeObjectCamera(book.Position() + book.Up() * offset, book.Rotation() * rotationOffset);
}

Engine::Ref<StorybookPlatformBeat::CameraData> StorybookPlatformBeat::GetZoomedCamera(glm::vec3 direction,
                                                                                      glm::vec3 start) {
    // The direction is expected to have unit length, as it is scaled by the offset as it is. A
    // start of (2, 1, 3) with direction (0, 0, 1) puts the camera at (2, 1, 13), and the look
    // vector becomes (0, 0, -1), back towards the start.
    const glm::vec3 position = start + direction * ZoomedOutCamPosOffsetFromBook;
    const glm::vec3 back = start - position;
    // A zero direction leaves the camera on the start point, and normalizing that zero vector
    // would give NaN.
    const glm::vec3 look = glm::length(back) > 1e-5f ? glm::normalize(back) : glm::vec3(0);
    return RuntimeObjectCamera(position, Engine::Transform::LookRotation(look, glm::vec3(0, 1, 0)));
}

// Can be called any number of times: without a mask set it returns at once. The flag is cleared
// even when the camera has gone, so the old mask is not put on a camera that turns up later.
void StorybookPlatformBeat::RestoreCullingMask() {
    if (!_didSetCameraMask)
        return;
    if (auto* camera = Client::Physicals::GameCamera::CamrigRender())
        camera->SetCullingMask(static_cast<uint32_t>(_originalCameraCullingMask));
    _didSetCameraMask = false;
}

// Loading starts with the beat rather than when the book is asked for. The coroutine uses both
// _storybook and _storybookFuture, so both are set before it starts, and CreateStorybookPhysical
// merely returns that one future.
StorybookClassroomBeat::StorybookClassroomBeat(StorybookActivity& activity)
    : StorybookPlatformBeat(activity), _camRotOffsetFromBook(ReadingCameraRotationOffset()),
      _storybookFuture(SetDependant(Engine::New<Tech::Flow::Future<Engine::Ref<Storybook>>>())) {
    _storybook = Engine::New<Storybook>(activity);
    NewCoroutine(&StorybookClassroomBeat::LoadStorybook, this);
}

Tech::Flow::Routine StorybookClassroomBeat::LoadStorybook() {
    // The local reference keeps the book alive across the wait below.
    auto book = _storybook;
    if (book->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield book->Load();
    if (book->IsLoaded()) {
        // Away from the world the book stands where its template puts it, behind the
        // background.
        book->Instantiate();
    }
    // The future is answered after a failed load too, with null, so whoever waits on it goes on
    // and has to check the value. It hangs on the beat and may have been deleted while the load
    // was running.
    if (!_storybookFuture->IsDeleted())
        _storybookFuture->SetValue(book->IsInstatiated() ? book : nullptr);
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> StorybookClassroomBeat::CreateStorybookPhysical() {
    return _storybookFuture;
}

Engine::Ref<StorybookPlatformBeat::CameraData>
StorybookClassroomBeat::GetStorybookCamera(const Engine::Transform& book, float, glm::quat) const {
    // For an unrotated book at the origin the camera stands at (0, 2.2376416, 0), whatever offset
    // the caller passes.
    return StorybookPlatformBeat::GetStorybookCamera(book, CamPosOffsetFromBook, _camRotOffsetFromBook);
}

Engine::Ref<StorybookPlatformBeat::CameraData>
StorybookClassroomBeat::GetZoomedStorybookCamera(const Engine::Transform& book) {
    return GetZoomedCamera(book.Forward(), book.Position());
}

Tech::Flow::Routine StorybookClassroomBeat::TransitionToZoomedStorybookCamera() {
    auto activity = TypedActivity.Lock();
    auto book = _storybook;
    // Away from the world there may be no camera at all: the background stands alone then.
    if (!activity || !activity->ActivityCamera || activity->ActivityCamera->IsDeleted() || !book ||
        book->IsDeleted() || !book->HasSceneNode())
        co_return;
    // Nothing is waited for after the snap, so the routine ends as soon as the camera is set.
    activity->ActivityCamera->SetCamera(GetZoomedStorybookCamera(book->GetTransform()),
                                        Enums::LerpMode::Snap);
}

// There is no move to undo here, so the transient comes back already deleted. Deletion is what
// ends a transient, and a caller that waits on it goes straight on.
Engine::Ref<Tech::Flow::Transient> StorybookClassroomBeat::CameraCleanup() {
    auto done = Engine::New<Tech::Flow::Transient>("Storybook camera");
    done->Delete();
    return done;
}

namespace {

using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::
    StudentAnimControllerAnimations;

// Gives callers that must return something to wait on a transient that is already over, so they
// need not return null.
Engine::Ref<Tech::Flow::Transient> Ended(const char* name) {
    auto done = Engine::New<Tech::Flow::Transient>(name);
    done->Delete();
    return done;
}

// Drops the height and brings the rest to unit length: (3, 5, 4) becomes (0.6, 0, 0.8). A vertical
// or zero direction gives the zero vector instead of NaN, so code that scales the result simply
// adds nothing.
glm::vec3 Flat(glm::vec3 direction) {
    direction.y = 0;
    return glm::length(direction) > 1e-5f ? glm::normalize(direction) : glm::vec3(0);
}

// Turns the local +Z axis towards the target about the vertical only, which matches the (0, 0, 1)
// taken as forward for the child below. Points that coincide or lie above one another have no
// heading and give the identity rotation.
glm::quat Facing(glm::vec3 from, glm::vec3 towards) {
    const glm::vec3 way = Flat(towards - from);
    return glm::length(way) > 0 ? glm::quatLookAtLH(way, glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
}

Client::Areas::Area* CurrentArea() {
    auto* manager = Client::Areas::AreaManager::Instance();
    return manager ? manager->Current() : nullptr;
}

} // namespace

// The node is held weakly because the world owns it, so each later use checks that it is still
// there. The lock on the child's movement set here is released in PreBaseCleanup.
StorybookGameworldBeat::StorybookGameworldBeat(StorybookActivity& activity,
                                               Engine::SceneObject& storybookSceneNode)
    : StorybookPlatformBeat(activity), _storybookSceneNode(&storybookSceneNode) {
    // The child stays put while the book is read.
    if (auto* player = Client::Activities::ActivityHost::Get().Child();
        player && player->GetActorController())
        player->GetActorController()->DenialOfMoving = true;
    // Covers a run that ends before MakeStudentsRunOff has returned the flags. After a normal end
    // the list is already empty and this does nothing.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBackFlags(); });
}

// Unlike the classroom book there is nothing to load, so the future already holds its value when
// it is returned. That value is null if the activity or the world object has gone.
Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> StorybookGameworldBeat::CreateStorybookPhysical() {
    _storybookFuture = SetDependant(Engine::New<Tech::Flow::Future<Engine::Ref<Storybook>>>());
    auto activity = TypedActivity.Lock();
    auto* node = _storybookSceneNode.Get();
    // The world's object outlives the wrapper: it stays where it stands.
    _storybookFuture->SetValue(activity && node ? Engine::New<Storybook>(*node, *activity, true) : nullptr);
    return _storybookFuture;
}

bool StorybookGameworldBeat::ShouldShowBackground() const {
    // Looked up at each call, so the answer, and with it ShouldDoOpenBookAnimation, can change
    // once there is a child.
    return Client::Activities::ActivityHost::Get().Child() == nullptr;
}

Engine::Ref<StorybookPlatformBeat::CameraData>
StorybookGameworldBeat::GetZoomedStorybookCamera(const Engine::Transform& book) {
    return GetZoomedCamera(book.Up(), book.Position());
}

Tech::Flow::Routine StorybookGameworldBeat::TransitionToZoomedStorybookCamera() {
    auto activity = TypedActivity.Lock();
    auto* node = _storybookSceneNode.Get();
    if (!activity || !node)
        co_return;
    auto* camera = activity->ActivityCamera.Get();
    if (!camera || camera->IsDeleted())
        co_return;
    auto zoomed = GetZoomedStorybookCamera(node->GetTransform());
    // Taken before SetCamera below, which would replace the view to return to. It also tells
    // CameraCleanup that a zoom took place: while it is null there is nothing to move back.
    _originalCameraPosition = camera->GetAsRuntimeCamera();
    using Easing = Cinecameras::Cinecamera::Easing;
    auto move = camera->SetCamera(zoomed, Enums::LerpMode::Smooth, 1.0f, nullptr, Easing::Linear,
                                  Easing::QuadraticEaseOut);
    if (move && !move->IsDeleted())
        co_yield move;
}

// Starts the move back and returns it without waiting, which leaves the caller free to do other
// cleanup while the camera travels. Each path without a move returns an ended transient, so the
// result can be waited on without a null check.
Engine::Ref<Tech::Flow::Transient> StorybookGameworldBeat::CameraCleanup() {
    auto activity = TypedActivity.Lock();
    auto* camera = activity ? activity->ActivityCamera.Get() : nullptr;
    if (!camera || camera->IsDeleted() || !_originalCameraPosition)
        return Ended("Storybook camera");
    auto back = camera->SetCamera(_originalCameraPosition, Enums::LerpMode::Smooth);
    return back ? back : Ended("Storybook camera");
}

// A child already in the sitting idle is left alone, so the sit-down does not play over it. That
// can be the case after a restart, where PreBaseCleanup leaves the child's pose as it is.
void StorybookGameworldBeat::AnimatePlayerSitDown() {
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (!player || !player->HasSceneNode() || player->IsPlayingAnimation(StudentAnims::IdleSitting1))
        return;
    player->PlayAnimation(StudentAnims::IdleSittingTransition11, 0, {}, PlayerSitCrossfadeTime);
}

Tech::Flow::Routine StorybookGameworldBeat::PreLoadAllContent() {
    // The sit-down is only started, not waited for, so the child sits down while the classmates
    // are on their way.
    AnimatePlayerSitDown();
    co_yield BringInClassMates();
}

Tech::Flow::Routine StorybookGameworldBeat::PostLoadAllContent() { co_yield WaitForClassmatesToStopMoving(); }

// Returns the barrier while it is still pending, otherwise an ended transient, so it can be called
// before any classmate was brought in. MakeStudentsRunOff reuses the same field, and from then on
// this waits for the run off instead.
Engine::Ref<Tech::Flow::Transient> StorybookGameworldBeat::WaitForClassmatesToStopMoving() {
    if (_classmatesBarrier && !_classmatesBarrier->IsDeleted())
        return _classmatesBarrier;
    return Ended("No classmates");
}

// Fills the seats in two passes, first with clones of the area's classmates, then with named
// students for the seats still empty. Each student is then placed behind the child and given its
// own WalkToSeat coroutine. They walk at the same time, and the routine ends when the barrier that
// gathers them does. Without a student manager or a child nobody comes, and no barrier is made.
Tech::Flow::Routine StorybookGameworldBeat::BringInClassMates() {
    _storybookStudents.clear();
    auto* area = CurrentArea();
    auto* manager = Physicals::StudentManager::Of(area);
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (!manager || !player)
        co_return;
    // Borrowed: the area keeps its classmates for the next book and the next game.
    for (const auto& classmate : manager->DrawClassmates(static_cast<size_t>(NumClassMates))) {
        Engine::Ref<Physicals::StudentNamed> clone;
        // Only a clone that really stands in the scene takes a place in the list. A failed one
        // leaves its seat to the second pass.
        if (manager->CreateStudentClassmateClone(*classmate, clone) && clone && clone->HasSceneNode()) {
            clone->SetSceneNodeName(clone->SceneNodeName() + "Clone");
            _storybookStudents.emplace_back(clone.Get());
        }
    }
    if (static_cast<int32_t>(_storybookStudents.size()) < NumClassMates) {
        // One try for each missing classmate, among the named students not already standing in
        // the area: one of those would stay where it is and leave its seat empty.
        auto names = manager->AbsentNamedStudents();
        // The counter goes down with each try, successful or not. With one clone present there is
        // a single try, and if that fails the book is read with one classmate. The loop also stops
        // when the names run out.
        for (auto missing = NumClassMates - static_cast<int32_t>(_storybookStudents.size());
             missing > 0 && !names.empty(); --missing) {
            Engine::Ref<Physicals::StudentNamed> made;
            if (manager->CreateStudentNamed(Tech::General::Rand::PopRandom(names), made) && made &&
                made->HasSceneNode()) {
                made->SceneNode().SetName(BotName);
                _storybookStudents.emplace_back(made.Get());
            }
        }
    }
    _classmatesBarrier = SetDependant(Engine::New<Tech::Flow::Barrier>(std::string("Classmates Barrier")));
    const glm::vec3 p = player->Position();
    // Both axes are flattened, so a tilted child does not lift the seats or the starting points
    // off its own height.
    const glm::vec3 forward = Flat(player->Rotation() * glm::vec3(0, 0, 1));
    const glm::vec3 right = Flat(player->Rotation() * glm::vec3(1, 0, 0));
    glm::vec3 leftSeat = p - right;
    glm::vec3 rightSeat = p + right;
    const glm::vec3 book =
        _storybookSceneNode.Get() ? _storybookSceneNode->GetTransform().Position() : p + forward;
    const glm::vec3 front = p + forward;
    for (size_t i = 0; i < _storybookStudents.size(); ++i) {
        auto student = _storybookStudents[i];
        // A student skipped here still uses up its index, so the second one sits on the right even
        // when the first is gone.
        if (!student || student->IsDeleted() || !student->HasSceneNode()) {
            Tech::General::Log::Error("Storybook: Deleted!!!");
            continue;
        }
        // The flag is recorded before the next step overwrites it, and GiveBackFlags puts it back.
        // The weak reference keeps the record from holding the student alive.
        _borrowed.push_back(
            {Engine::Weak<Physicals::StudentBot>(student.Get()), student->HideOnActivityStart});
        student->HideOnActivityStart = false;
        student->SceneNode().SetActive(true);
        // Behind the child and one unit to its side: with the child at the origin facing +Z, the
        // first starts at (-1, 0, -5) and the second at (1, 0, -5).
        const glm::vec3 start = p - 5.0f * forward + (i == 0 ? -right : right);
        auto* controller = student->GetActorController();
        if (controller)
            controller->Warp(start, Facing(start, p));
        // A reference, because the seat itself is moved outwards below.
        glm::vec3& seat = i == 0 ? leftSeat : rightSeat;
        // The seat is drawn half a unit towards the book, so the three sit in a shallow arc. With
        // the child at the origin facing +Z and the book at (0, 0, 1), the left seat (-1, 0, 0)
        // becomes about (-0.65, 0, 0.35) and the right one mirrors it.
        const glm::vec3 target = seat + Flat(book - seat) * 0.5f;
        seat += i == 0 ? -right : right;
        auto seated =
            _classmatesBarrier->SetDependant(Engine::New<Tech::Flow::Transient>("Classmate seated"));
        // Added before the coroutine starts, so the barrier already counts this classmate when
        // WalkToSeat deletes the transient.
        _classmatesBarrier->Add(seated);
        NewCoroutine(&StorybookGameworldBeat::WalkToSeat, this, student, target, front, seated);
    }
    // With no classmate on the way nothing was added, and nothing would ever end the barrier
    // waited for below.
    _classmatesBarrier->DeleteIfEmpty();
    co_yield _classmatesBarrier;
}

// The parameters are taken by value because the coroutine outlives the loop that starts it. Each
// path through the body ends at the deletion of `seated`, with or without a controller or a
// journey, since the barrier waits for it.
Tech::Flow::Routine StorybookGameworldBeat::WalkToSeat(Engine::Ref<Physicals::StudentBot> student,
                                                       glm::vec3 target, glm::vec3 facing,
                                                       Engine::Ref<Tech::Flow::Transient> seated) {
    auto* controller = student->GetActorController();
    if (controller && controller->IsStatic()) {
        controller->SetIsStatic(false);
        student->PlayAnimation(ActorAnimations::Default());
    }
    const auto started = std::chrono::steady_clock::now();
    Engine::Ref<Physicals::Journey> journey;
    if (controller) {
        Physicals::Journey::Options options;
        options.Speed = Physicals::JourneySpeed::Run;
        // The condition below is handed over with the options, and a strong reference in it would
        // keep the student alive for as long as they are kept.
        Engine::Weak<Physicals::StudentBot> walker(student.Get());
        // The walk counts as arrived after 10 s, or within a unit of the seat after 4 s.
        options.CloseEnough = [started, walker, target] {
            const float seconds =
                std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
            auto* who = walker.Get();
            const bool near = who && !who->IsDeleted() && glm::distance(who->Position(), target) < 1.0f;
            return seconds > 10.0f || (near && seconds > 4.0f);
        };
        journey = controller->WalkToWorldPoint(target, options);
    }
    if (journey)
        co_yield Engine::Ref<Tech::Flow::Transient>(journey);
    if (!student->IsDeleted() && student->HasSceneNode()) {
        // Walked or not, the classmate ends on its seat facing the front of the child.
        Engine::TweenOptions turn;
        turn.Time = 0.3f;
        turn.Ease = Engine::EaseType::Linear;
        // RotateTo is given degrees, while glm::eulerAngles returns radians. The turn itself is
        // not waited for; the pause after it has the same length.
        Engine::Tweener::RotateTo(student->SceneNode(),
                                  glm::degrees(glm::eulerAngles(Facing(student->Position(), facing))), turn);
        co_yield turn.Time;
        // Checked again because the student may have been deleted during the pause.
        if (!student->IsDeleted() && student->HasSceneNode()) {
            // The walk may stop short of the seat or run out of time, so the warp sets the exact
            // place. The facing is worked out again from the seat, as the turn was aimed from
            // wherever the walk ended.
            if (auto* still = student->GetActorController())
                still->Warp(target, Facing(target, facing));
            student->PlayAnimation(StudentAnims::IdleSittingTransition11, 0, {}, 0.5f);
        }
    }
    if (!seated->IsDeleted())
        seated->Delete();
}

// On a restart the child stays seated and held in place for the next reading. If the activity or
// its sequence is already gone, this counts as a normal end and the child is released.
void StorybookGameworldBeat::PreBaseCleanup() {
    auto activity = TypedActivity.Lock();
    auto* sequence = activity ? activity->ActivitySequence.Get() : nullptr;
    if (sequence && sequence->IsRestarting)
        return;
    if (auto* player = Client::Activities::ActivityHost::Get().Child()) {
        player->PlayAnimation(ActorAnimations::Default());
        if (auto* controller = player->GetActorController())
            controller->DenialOfMoving = false;
    }
}

Tech::Flow::Routine StorybookGameworldBeat::PostBaseCleanup() { co_yield MakeStudentsRunOff(); }

// By default the classmate runs six units against the direction: from (1, 0, 0) with direction (0,
// 0, 1) it heads for (1, 0, -6). Kitchen and FishingHole have fixed points that ignore both
// vectors, and Formal_Garden shifts a fixed point by half the direction, giving (0, 0, 3.5) for
// the same input.
glm::vec3 StorybookGameworldBeat::RunOffDestination(int32_t area, glm::vec3 student, glm::vec3 direction) {
    switch (static_cast<Areas::AreaNames>(area)) {
    case Areas::AreaNames::Kitchen: return {-6, -1, 1.3f};
    case Areas::AreaNames::FishingHole: return {0.82f, 1.6f, 4.7f};
    case Areas::AreaNames::Formal_Garden:
        return {-0.5f * direction.x, -0.5f * direction.y, 4 - 0.5f * direction.z};
    default: return student - 6.0f * direction;
    }
}

// Sends all classmates off at once, waits for them on a fresh barrier, then returns the borrowed
// flags and deletes the students.
Tech::Flow::Routine StorybookGameworldBeat::MakeStudentsRunOff() {
    _classmatesBarrier =
        SetDependant(Engine::New<Tech::Flow::Barrier>(std::string("Students Run Off Barrier")));
    auto* player = Client::Activities::ActivityHost::Get().Child();
    auto* area = CurrentArea();
    for (auto& student : _storybookStudents) {
        if (!student || student->IsDeleted() || !student->HasSceneNode())
            continue;
        if (auto* controller = student->GetActorController())
            controller->SetIsStatic(false);
        const glm::vec3 q = student->Position();
        glm::vec3 d(0);
        if (player) {
            // Points from the classmate to a spot two units in front of the child; the default
            // destination lies the opposite way. For a child at the origin facing +Z and a
            // classmate at (-1, 0, 0), this is (1, 0, 2), which leads to about (-3.7, 0, -5.4).
            // Without a child the direction stays zero and the default is the classmate's own
            // position.
            const glm::vec3 way =
                player->Position() - q + 2.0f * Flat(player->Rotation() * glm::vec3(0, 0, 1));
            d = glm::length(way) > 1e-5f ? glm::normalize(way) : glm::vec3(0);
        }
        const auto destination = RunOffDestination(area ? static_cast<int32_t>(area->AreaName()) : 0, q, d);
        auto gone = _classmatesBarrier->SetDependant(Engine::New<Tech::Flow::Transient>("Classmate gone"));
        _classmatesBarrier->Add(gone);
        NewCoroutine(&StorybookGameworldBeat::RunOff, this, student, destination, gone);
    }
    _classmatesBarrier->DeleteIfEmpty();
    co_yield _classmatesBarrier;
    // Comes before the deletion, because GiveBackFlags passes over students that are already
    // deleted.
    GiveBackFlags();
    // The member is emptied first, so Students() no longer lists anyone while the deletions run.
    for (auto& student : std::exchange(_storybookStudents, {}))
        if (student && !student->IsDeleted())
            student->Delete();
}

Tech::Flow::Routine StorybookGameworldBeat::RunOff(Engine::Ref<Physicals::StudentBot> student,
                                                   glm::vec3 destination,
                                                   Engine::Ref<Tech::Flow::Transient> gone) {
    student->PlayAnimation(ActorAnimations::Default());
    const auto started = std::chrono::steady_clock::now();
    if (auto* controller = student->GetActorController()) {
        Physicals::Journey::Options options;
        options.Speed = Physicals::JourneySpeed::Run;
        // The destination is computed without regard to walls, so a path that gets only part of
        // the way is accepted.
        options.AllowPartialPath = true;
        // Three seconds of running is enough: the classmate is gone by then, arrived or not.
        options.CloseEnough = [started] {
            return std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count() > 3.0f;
        };
        if (auto journey = controller->WalkToWorldPoint(destination, options))
            co_yield Engine::Ref<Tech::Flow::Transient>(journey);
    }
    // Holds a classmate that arrived early, or could not walk at all, until the three seconds are
    // up: a run of one second is followed by two of waiting. The student is not touched after the
    // wait, so it needs no check here.
    while (std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count() < 3.0f)
        co_yield nullptr;
    if (!gone->IsDeleted())
        gone->Delete();
}

// Takes the list out of the member before going through it, so a second call, such as the one on
// deletion, finds it empty and cannot overwrite a flag set since.
void StorybookGameworldBeat::GiveBackFlags() {
    for (auto& borrowed : std::exchange(_borrowed, {}))
        if (auto* student = borrowed.Student.Get(); student && !student->IsDeleted())
            student->HideOnActivityStart = borrowed.HideOnActivityStart;
}

} // namespace Client::Activities::Storybook
