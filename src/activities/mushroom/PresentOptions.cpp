/*
 * Runs the visible side of a round and keeps the little state that outlasts it: the streak of
 * right answers and whether the camera is closed in. Beds and props come first; a round then shows
 * the question, puts the answers on the beds, waits under time limits and reveals the bed at
 * CorrectGardenBedIndex, which has to be set before the wait. Where the child stands when the
 * reveal begins decides the result. The stun and the child's wait let go of the race between
 * frames and look it up again, and SetDependant ties timers and effects to the routines they end
 * with.
 */
#include "activities/mushroom/PresentOptions.h"

#include "animations/World/Physicals/Actors/Player/StudentMushroomAnimController.h"
#include "animations/World/Physicals/Actors/Squirrel/SquirrelController.h"

#include "activities/mushroom/GardenBed.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"
#include "activities/mushroom/MushroomCollectors.h"
#include "activities/mushroom/MushroomGameState.h"
#include "activities/mushroom/MushroomSigns.h"

#include "activities/common/HeadEffect.h"

#include "world/actors/ActorController.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities::MushroomCollector {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentMushroomAnimController::
    StudentMushroomAnimControllerAnimations;
using SquirrelAnim =
    Client::Animations::World::Physicals::Actors::Squirrel::SquirrelController::SquirrelControllerAnimations;

using Physicals::Actor;
using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;

namespace {
/// How far a tap shortens the child's stun, in milliseconds.
constexpr float TapShortensMs = 300;

/// Where the stars of a knocked-down collector circle: the hat's place on a child's head, which
/// follows the fall; above the object for a character without one.
Engine::Transform& StarsBone(Actor& student) {
    static constexpr const char* HatJoint =
        "kid_anim_default/RIG_GROUP/skin_joint_group/skin_spine_drive_jnt_01/skin_spine_drive_jnt_02/"
        "skin_spine_drive_jnt_03/skin_spine_drive_jnt_04/skin_spine_drive_jnt_05/skin_head_jnt/"
        "skin_hat_01_jnt";
    if (auto* hat = student.SceneNode().Find(HatJoint))
        return hat->GetTransform();
    return student.SceneNode().GetTransform();
}
} // namespace

// The master bed is the pattern SpawnBeds spawns from, and as a dependant it goes when this beat
// goes. The squirrel is held weakly, so its users lock it first and cope with its absence.
PresentOptions::PresentOptions(MushroomActivity& activity, Actor& squirrel)
    : TypedActivityBeat(activity), _squirrel(&squirrel) {
    _masterGardenBed = Engine::New<GardenBed>(activity);
    SetDependant(*_masterGardenBed);
    _teachersSign = Engine::New<TeachersSign>(activity);
    _megaPhone = Engine::New<Tech::Vexel::PhysicalGeneric>(
        activity, Tech::Vexel::Assets::AssetKey(activity.ActivityVariant().Megaphone));
}

void PresentOptions::SpawnBeds() {
    auto activity = TypedActivity.Lock();
    if (!activity)
        return;
    const auto& area = activity->AreaDetail();
    // Spot and sign are paired by index and the shorter list decides: three spots with two signs
    // make two beds, and a fourth spot is ignored.
    for (size_t i = 0; i < 3 && i < area.MushroomSpots.size() && i < area.Signs.size(); ++i)
        _masterGardenBed->Spawn(*area.MushroomSpots[i], *area.Signs[i]);
}

// Needs the assets loaded: a prop that is not ready is skipped here, and the other methods ask
// IsInstatiated before they show or hide it.
void PresentOptions::CreateProps() {
    auto squirrel = _squirrel.Lock();
    if (!squirrel || !squirrel->HasSceneNode())
        return;
    if (_teachersSign->IsLoaded())
        _teachersSign->InstantiateObjects(*squirrel);
    if (_megaPhone->IsLoaded()) {
        _megaPhone->Instantiate();
        // Parented first, so the position and rotation that follow are relative to the squirrel;
        // the quaternion has w first and means no rotation. The megaphone stays hidden until a
        // spoken question is displayed.
        _megaPhone->SetParent(squirrel->SceneNode(), false);
        _megaPhone->SetLocalPosition({0.3f, 0.7f, 0.3f});
        _megaPhone->SetLocalRotation(glm::quat(1, 0, 0, 0));
        _megaPhone->SceneNode().SetActive(false);
    }
}

Engine::SceneObject* PresentOptions::SquirrelPropBone() const {
    auto squirrel = _squirrel.Lock();
    if (!squirrel || !squirrel->HasSceneNode())
        return nullptr;
    if (auto* hand = squirrel->SceneNode().Find("Prop"))
        return hand;
    // Without a hand the prop in use is the answer: the megaphone for a spoken question, else the
    // sign, and the squirrel itself as the last resort.
    if (IsSpoken() && _megaPhone->IsInstatiated())
        return &_megaPhone->SceneNode();
    return _teachersSign->IsInstatiated() ? &_teachersSign->SceneNode() : &squirrel->SceneNode();
}

bool PresentOptions::IsSpoken() const {
    const auto category = _teachersSign->Category();
    return category == LearningCategory::Speech || category == LearningCategory::SpeechStructure;
}

void PresentOptions::DisplayQuestion(const Engine::Ref<WordAssets>& word) {
    // The sign gets the word before IsSpoken is asked, because IsSpoken takes the category from
    // the sign.
    _teachersSign->PresentContent(word);
    const bool spoken = IsSpoken();
    if (auto squirrel = _squirrel.Lock())
        if (auto* controller = squirrel->GetActorController()) {
            if (spoken)
                controller->PlayAnimation(SquirrelAnim::MushroomSoundStart, 0, {}, 0.0f);
            else
                controller->PlayAnimation(SquirrelAnim::MushroomSignStart, 0, {}, 0.2f);
        }
    if (_megaPhone->IsInstatiated())
        _megaPhone->SceneNode().SetActive(spoken);
    if (_teachersSign->IsInstatiated())
        _teachersSign->SceneNode().SetActive(!spoken);
}

// IsSpoken still goes by the sign's word, so the closing animation matches the opening one. Both
// props are hidden, whichever was in use.
void PresentOptions::SquirrelStopsShowingQuestion() {
    _teachersSign->StopSoundRepeating();
    if (auto squirrel = _squirrel.Lock())
        if (auto* controller = squirrel->GetActorController())
            controller->PlayAnimation(
                IsSpoken() ? SquirrelAnim::MushroomSoundEnd : SquirrelAnim::MushroomSignEnd, 0, {}, 0.0f);
    if (_megaPhone->IsInstatiated())
        _megaPhone->SceneNode().SetActive(false);
    if (_teachersSign->IsInstatiated())
        _teachersSign->SceneNode().SetActive(false);
}

Tech::Flow::Routine PresentOptions::ShowAnswerSignsAndWait(std::array<Engine::Ref<WordAssets>, 3> options) {
    auto race = TypedActivity.Lock();
    if (!race)
        co_return;
    auto& beds = race->GardenBeds;
    // Answer i goes on bed i, so CorrectGardenBedIndex has to count in the order of the options.
    for (size_t i = 0; i < options.size() && i < beds.size(); ++i)
        beds[i]->PresentSigns(options[i]);
    auto waiting = NewCoroutine(&PresentOptions::WaitForEveryOneToChooseAnAnswer, this);
    // The wait is the timer's dependant and goes with it, after 7 seconds at the latest: a
    // classmate with a 9 second walk does not hold up the round.
    auto limit = NewTimer(7000);
    limit->SetDependant(*waiting);
    co_yield Engine::Ref<Tech::Flow::Transient>(waiting);
}

// A negative bed index means the child is at none. Starting at bed 2, the readings 2, -1, 0 end
// the wait at 0, while 2, 1 do not, because no reading without a bed came between.
Tech::Flow::Routine PresentOptions::WaitForPlayerToChoose(bool startedAtABed) {
    // A child at a wrong bed first steps off it; then arriving at any bed ends the wait.
    bool leftTheBed = !startedAtABed;
    for (;;) {
        auto race = TypedActivity.Lock();
        if (!race)
            co_return;
        const int32_t bed = race->GardenBedOfTheChild();
        race = {};
        if (!leftTheBed) {
            leftTheBed = bed < 0;
        } else if (bed >= 0) {
            co_return;
        }
        co_yield nullptr;
    }
}

Tech::Flow::Routine PresentOptions::WaitForEveryOneToChooseAnAnswer() {
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("EveryoneChooses"));
    SetDependant(*barrier);
    auto race = TypedActivity.Lock();
    auto* state = race ? race->GameState() : nullptr;
    if (!state)
        co_return;
    for (auto& student : state->Students()) {
        if (student && student->IsPlayer()) {
            const int32_t bed = race->GardenBedOfTheChild();
            // A child already at the right bed needs no wait; at a wrong bed or at none it gets up
            // to 4 seconds, within the 7 allowed for everybody.
            if (bed == CorrectGardenBedIndex)
                continue;
            auto wait = NewCoroutine(&PresentOptions::WaitForPlayerToChoose, this, bed >= 0);
            NewTimer(4000)->SetDependant(*wait);
            barrier->Add(wait);
            continue;
        }
        auto* controller = student->GetActorController();
        // A classmate that is already walking or barred from moving, as during a stun, gets no new
        // walk and is not waited for.
        if (!controller || controller->IsMoving() || controller->DenialOfMoving)
            continue;
        if (race->GardenBedNextTo(student->Position()) >= 0)
            continue;
        const int32_t index = state->GetUserState(*student).SelectedIndex;
        auto& beds = race->GardenBeds;
        if (index >= 0 && index < static_cast<int32_t>(beds.size()))
            if (auto walk = controller->WalkToWorldPoint(beds[index]->Position()))
                barrier->Add(walk);
    }
    race = {};
    co_yield Engine::Ref<Tech::Flow::Transient>(barrier);
}

float PresentOptions::KnockDownMs(bool isPlayer) {
    return isPlayer ? 4000.0f : static_cast<float>(Tech::General::Rand::NextInt(2000, 3000));
}

// Static and fed with weak references, so it does not depend on the beat object. The stun left
// sits in the collector's game state and is counted down once a frame: a child who starts at 4000
// ms and taps five times loses 1500 ms to the taps and gets up after about 2500 ms.
Tech::Flow::Routine PresentOptions::IGetKnockedDown(Engine::Weak<MushroomActivity> weakRace,
                                                    Engine::Weak<Actor> weak) {
    auto student = weak.Lock();
    auto race = weakRace.Lock();
    if (!student || !student->GetActorController() || !race || !race->GameState() ||
        !race->GameState()->HasUserState(*student))
        co_return;
    auto* controller = student->GetActorController();
    controller->PlayAnimation(Anim::MushroomStun, 0, {}, 0.2f);
    controller->DenialOfMoving = true;
    controller->StopMoving();
    const bool isPlayer = student->IsPlayer();
    race->GameState()->GetUserState(*student).KnockDownTime = KnockDownMs(isPlayer);
    student = {};
    race = {};
    for (;;) {
        auto s = weak.Lock();
        auto r = weakRace.Lock();
        if (!s || !r || !r->GameState() || !r->GameState()->HasUserState(*s))
            co_return;
        auto& state = r->GameState()->GetUserState(*s);
        if (state.KnockDownTime <= 0)
            break;
        state.KnockDownTime -= Tech::Flow::Transient::DeltaTimeMS;
        // Each tap of the child shortens the stun.
        if (isPlayer && r->Pointer().Pressed)
            state.KnockDownTime -= TapShortensMs;
        r = {};
        co_yield nullptr;
    }
    co_yield IGetBackUp(weak);
    // Up again even when the fall's animation was cut short by another.
    if (auto s = weak.Lock(); s && s->GetActorController())
        s->GetActorController()->DenialOfMoving = false;
}

// Plays the recovery if the fall is still showing; otherwise it returns at once and leaves it to
// IGetKnockedDown to allow moving again.
Tech::Flow::Routine PresentOptions::IGetBackUp(Engine::Weak<Actor> weak) {
    auto student = weak.Lock();
    if (!student || !student->GetActorController())
        co_return;
    auto* controller = student->GetActorController();
    if (!controller->IsPlayingAnimation(Anim::MushroomStun) &&
        !controller->IsPlayingAnimation(Anim::MushroomStunIdle))
        co_return;
    controller->PlayAnimation(Anim::MushroomStunRecover, 0, {}, 0.2f);
    // The collector is let go for the wait and looked up again after it, as it may have gone
    // meanwhile.
    student = {};
    co_yield 800;
    student = weak.Lock();
    if (!student || !student->GetActorController())
        co_return;
    student->GetActorController()->PlayAnimation(ActorAnimations::Default());
    student->GetActorController()->DenialOfMoving = false;
}

Tech::Flow::Routine PresentOptions::RevealGardenbeds() {
    auto activity = TypedActivity.Lock();
    if (!activity || !activity->GameState() || CorrectGardenBedIndex < 0 ||
        CorrectGardenBedIndex >= static_cast<int32_t>(activity->GardenBeds.size()))
        co_return;
    auto& beds = activity->GardenBeds;
    // Settled here for the whole reveal: the child may walk over to the right bed afterwards
    // without changing the result.
    Correct = activity->GardenBedOfTheChild() == CorrectGardenBedIndex;
    // Counts right answers in a row: right, right, wrong, right gives 1, 2, 0, 1. The bed is told
    // of a streak from 2 on.
    _playerCorrectCount = Correct ? _playerCorrectCount + 1 : 0;
    activity->ScreenShake(10.0f * Cinecameras::Cinecamera::ShakeAmount,
                          2 * Cinecameras::Cinecamera::ShakeCount);
    auto correctBed = beds[CorrectGardenBedIndex];
    CorrectBedIdentified.Raise(correctBed->Position());
    activity->PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(Sfx::Mushroom_shockwave)));
    activity->SpawnEffect(activity->ActivityVariant().ShockwaveEffect, correctBed->Position(), 3.5f);
    // Standing at no bed gives a negative index, which differs from the right one, so such a
    // collector goes down too.
    for (auto& student : activity->GameState()->Students()) {
        if (!student->HasSceneNode() ||
            activity->GardenBedNextTo(student->Position()) == CorrectGardenBedIndex)
            continue;
        auto stars =
            HeadEffect::Spawn(*activity, StarsBone(*student),
                              Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().StunnedEffect));
        auto down = NewCoroutine([race = TypedActivity, weak = Engine::Weak<Actor>(student.Get())] {
            return IGetKnockedDown(race, weak);
        });
        // The stars go when the stun routine ends, whichever way it ends, so they need no timer of
        // their own.
        down->SetDependant(*stars);
    }
    for (auto& bed : beds)
        if (bed != correctBed)
            bed->Reset();
    // The barrier has to exist before the reveal, because the camera watch and the bed's callback
    // both use it. The bed adds its own barriers to it, and the wait after the reveal lasts until
    // those are done.
    auto collected = Engine::New<Tech::Flow::Barrier>(std::string("MushroomsCollected"));
    SetDependant(*collected);
    SetupCameraZoom(*correctBed, collected);
    co_yield correctBed->Reveal(Correct, _playerCorrectCount >= 2,
                                [collected](Engine::Ref<Tech::Flow::Barrier> b) { collected->Add(b); });
    co_yield Engine::Ref<Tech::Flow::Transient>(collected);
    co_yield RestoreCameraZoom(true);
    correctBed->Reset();
    SquirrelStopsShowingQuestion();
    co_yield 300;
    co_yield CleanupRound();
    ConclusionSound();
}

void PresentOptions::ConclusionSound() {
    if (auto activity = TypedActivity.Lock())
        activity->PlayOneShot(
            Engine::EnumKey(Client::FMOD::SoundKey(Correct ? Sfx::YouGotItRight : Sfx::YouGotItWrong)));
}

// An earlier watch is deleted first, so that two never steer the camera at once. The distance is
// tested every 16 ms, and the flag turns those tests into single camera moves: one when the child
// comes under the threshold, one when it goes beyond it or the picking ends. Exactly at the
// threshold, while picking goes on, nothing changes.
void PresentOptions::SetupCameraZoom(GardenBed& correctGardenBed,
                                     Engine::Ref<Tech::Flow::Barrier> mushroomsCollected) {
    if (_cameraFocusSpatialCheck && !_cameraFocusSpatialCheck->IsDeleted())
        _cameraFocusSpatialCheck->Delete();
    _cameraFocusSpatialCheck = NewTimer(16, true);
    Engine::Weak<GardenBed> weakBed(&correctGardenBed);
    // Held weakly, so the watch does not keep the barrier alive; a barrier that is gone or deleted
    // means the picking is over.
    Engine::Weak<Tech::Flow::Barrier> weakCollected(mushroomsCollected.Get());
    _cameraFocusSpatialCheck->Tick.Add(this, [this, weakBed, weakCollected] {
        auto bed = weakBed.Lock();
        auto activity = TypedActivity.Lock();
        auto* player = Client::Activities::ActivityHost::Get().Child();
        if (!bed || !activity || !player || !player->HasSceneNode())
            return;
        constexpr float threshold = MushroomActivitySettings::CollectionZoomDistanceThreshold;
        const float d = glm::distance(player->Position(), bed->Position());
        auto collected = weakCollected.Lock();
        const bool picking = collected && !collected->IsDeleted();
        if (picking && !_zoomedIn && d < threshold) {
            activity->CloseUpOn(bed->Position(), MushroomActivitySettings::CollectionZoomDistance,
                                ZoomSeconds);
            _zoomedIn = true;
        } else if (_zoomedIn && (!picking || d > threshold)) {
            if (activity->AreaDetail().ActivityCamera)
                activity->ShowCamera(*activity->AreaDetail().ActivityCamera, ZoomSeconds);
            _zoomedIn = false;
        }
    });
}

Tech::Flow::Routine PresentOptions::RestoreCameraZoom(bool wait) {
    // The watch goes first; left running, it could close in again during the half second below.
    if (_cameraFocusSpatialCheck && !_cameraFocusSpatialCheck->IsDeleted())
        _cameraFocusSpatialCheck->Delete();
    _cameraFocusSpatialCheck = nullptr;
    if (!_zoomedIn)
        co_return;
    if (wait)
        co_yield 0.5f;
    if (auto activity = TypedActivity.Lock(); activity && activity->AreaDetail().ActivityCamera)
        activity->ShowCamera(*activity->AreaDetail().ActivityCamera, ZoomSeconds);
    _zoomedIn = false;
}

// After a full reveal the camera is already back and this just resets the beds; called while the
// camera is still closed in, it backs off without the half second's delay.
Tech::Flow::Routine PresentOptions::CleanupRound() {
    co_yield RestoreCameraZoom(false);
    if (auto race = TypedActivity.Lock())
        for (auto& bed : race->GardenBeds)
            bed->Reset();
}

} // namespace Client::Activities::MushroomCollector
