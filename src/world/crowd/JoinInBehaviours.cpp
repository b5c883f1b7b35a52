/*
 * Runs the pastimes a child can join at a crowd spot, with two coroutines side by side: one plays
 * the student's own moves, the other waits for the child to stand still nearby. A join hangs on
 * one service that ends when the child moves or gets busy; its deletion calls Leave, while the
 * behaviour still exists, and frees the player's activity slot. The subclasses supply toys, moves
 * and their own Join and Leave steps, calling the base step first. Toys are cloned from masters
 * shared through the area, so a start also decides whether the master it loaded stays. Players,
 * students and toys are checked again after a wait, which may outlive them.
 */
#include "world/crowd/JoinInBehaviours.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include "world/crowd/StudentBehaviourOrganizer.h"
#include "world/crowd/StudentManager.h"

#include "world/actors/ActorController.h"
#include "world/areas/Area.h"
#include "world/data/RuntimeObjects.h"
#include "world/npcs/WorldQueries.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"
#include "world/stories/DialogueManager.h"
#include "world/students/Student.h"

#include "framework/engine/Extensions.h"
#include "framework/flow/Flow.h"
#include "framework/general/Rand.h"
#include "services/accounts/Analytics.h"
#include "world/data/ActivityNotice.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Client::Physicals::StudentActivities {

using Tech::Flow::Transient;
using Tech::General::Rand;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

namespace {

const Animation& HackysackEnter = Kid::HackysackEnter;
// These states serve twice: the actor plays them, and PlayOnToy looks up the same names on the
// toy's animator.
const Animation& YoyoLoop = Kid::YoyoLoop;
const Animation& YoyoTrick = Kid::YoyoTrick;
const std::vector<const Animation*> YoyoAnimations{&YoyoLoop, &YoyoTrick};
// One of these is played once on sitting down, then items of PicnicAnimations follow. The two
// draws are independent, so IdleSittingTransition11 may lead into IdleSitting3.
const std::vector<const Animation*> EnterPicnicAnimations{
    &Kid::IdleSittingTransition11, &Kid::IdleSittingTransition21, &Kid::IdleSittingTransition31,
    &Kid::IdleSittingTransition41};
const std::vector<const Animation*> PicnicAnimations{&Kid::IdleSitting1, &Kid::IdleSitting2,
                                                     &Kid::IdleSitting3, &Kid::IdleSitting4};
const std::vector<const Animation*> ListeningAnimations{&Kid::IdleListening1, &Kid::IdleListening2,
                                                        &Kid::IdleListening3};

// Null until the player is instantiated and has a scene node, so callers must test the result, and
// fetch it again after a yield.
Physicals::Player* ThePlayer() {
    auto* player = Physicals::Player::Current();
    return player && player->IsInstatiated() && player->HasSceneNode() ? player : nullptr;
}

bool IsLive(const Tech::Vexel::Physical* physical) { return physical && !physical->IsDeleted(); }

/// Plays a state on a toy's own animator at once or with a cross-fade.
void PlayOnToy(Tech::Vexel::Physical* toy, const Animation& state, float crossfade) {
    auto* animator = toy && toy->HasSceneNode() ? toy->Animator() : nullptr;
    // A toy that is inactive or lacks the state on layer 0 is left as it is; the actor's own move
    // goes on without it.
    if (!animator || !animator->Owner().ActiveInHierarchy() || !animator->HasState(0, state.Name))
        return;
    if (crossfade > 0)
        animator->CrossFadeInFixedTime(state.Name, crossfade, 0);
    else
        animator->Play(state.Name, 0);
}

} // namespace

// One maker serves all behaviours. It is returned by reference so that assigning to the result
// installs it, and it starts out empty.
StudentInvitingPlayer::CloseUpMaker& StudentInvitingPlayer::MakeCloseUp() {
    static CloseUpMaker maker;
    return maker;
}

// Asked both before an invitation and on each tick of the wait, so whatever makes this true also
// ends a join in progress. A missing player counts as busy, which keeps the callers from inviting
// nobody.
bool StudentInvitingPlayer::PlayerIsBusy() {
    auto* player = ThePlayer();
    if (!player)
        return true;
    if (player->IsMoving())
        return true;
    if (auto* controller = player->GetPlayerController();
        controller && controller->IsInteractingWithNewInteractiveObject())
        return true;
    if (auto* dialogues = Dialogue::DialogueManager::Instance(); dialogues && dialogues->Current())
        return true;
    if (WorldQueries::Ask(WorldQueries::PromptOpen()))
        return true;
    if (Physicals::ActivityNotice::Running())
        return true;
    if (WorldQueries::Ask(WorldQueries::CelebrationRunning()))
        return true;
    return WorldQueries::Ask(WorldQueries::InteractiveWorldBusy());
}

template <class T>
Engine::Ref<T> StudentInvitingPlayer::CloneToy(T* loaded) {
    auto area = _areaScope.Lock();
    if (!area)
        return nullptr;
    // Two children can load a master of one toy at once, so the area's first may still be
    // loading: the toy then comes from the master this behaviour loaded.
    T* master = area->template FindMaster<T>();
    // With no `loaded` argument, as in the Join overrides, this leaves null when the area's first
    // master is not ready, and the caller gets no toy.
    if (!master || !master->IsLoaded())
        master = loaded;
    if (!master || !master->IsLoaded())
        return nullptr;
    return Engine::Cast<T>(master->CloneInstantiate());
}

template <class T>
void StudentInvitingPlayer::DropSpareMaster(T& master) {
    auto area = _areaScope.Lock();
    if (!area || master.IsDeleted())
        return;
    // Kept while the area's own is not ready: a toy may have been cloned from it.
    auto* shared = area->template FindMaster<T>();
    // All three conditions matter: without the second the area would lose its only master, and
    // without the third a master still in use as the fallback would go.
    if (shared && shared != &master && shared->IsLoaded())
        master.Delete();
}

namespace {
/// The master a start loaded, while the start may still be cut short: the students stop at
/// every game, and a start stopped while its master loads or its student walks up never takes
/// a toy from that master. It then goes, unless it is the area's first and has loaded, when
/// others' toys may come from it; otherwise every game would leave one more in the area.
template <class T>
class StartsMaster {
public:
    StartsMaster(Areas::Area& area, Engine::Ref<T> master) : _area(&area), _master(std::move(master)) {}
    // A copy's destructor could delete the master while the other guard's start is still loading
    // it.
    StartsMaster(const StartsMaster&) = delete;
    StartsMaster& operator=(const StartsMaster&) = delete;
    ~StartsMaster() {
        // Held weakly, as the area may be gone by the time a suspended start is destroyed; there
        // is then nothing left to tidy.
        auto area = _area.Lock();
        if (!_master || _master->IsDeleted() || !area || area->IsDeleted())
            return;
        if (area->template FindMaster<T>() != _master.Get() || !_master->IsLoaded())
            _master->Delete();
    }
    T& operator*() const { return *_master; }
    T* Get() const { return _master.Get(); }
    /// The start went on to its toy: the master is its to keep or drop.
    void Release() { _master = nullptr; }

private:
    Engine::Weak<Areas::Area> _area;
    Engine::Ref<T> _master;
};
} // namespace

template <class T>
Tech::Flow::Routine StudentInvitingPlayer::StartWithToy(Engine::Ref<T>& toy, bool inHand) {
    auto area = _areaScope.Lock();
    if (!area)
        co_return;
    // The guard is a local of the coroutine, so destroying the routine while it is suspended at
    // either yield below runs the guard's destructor.
    StartsMaster<T> master(*area, Engine::New<T>(*area));
    co_yield (*master).Load();
    // The qualified name bypasses virtual dispatch; a plain call would reach the subclass's
    // StartInternal, which comes straight back here.
    co_yield StudentNonTraversal::StartInternal();
    auto* student = _student.Get();
    // Takes its own reference before Release clears the guard's. From here on DropSpareMaster
    // decides the master's fate, not the guard.
    Engine::Ref<T> loaded(master.Get());
    master.Release();
    if (!IsLive(student) || !loaded->IsLoaded()) {
        DropSpareMaster(*loaded);
        co_return;
    }
    // Cloning and dropping apply the same test with no yield between them. Say A is the area's
    // first master and B the one loaded here: while A is loading, the toy comes from B and B
    // stays; once A has loaded, the toy comes from A and B is deleted.
    toy = CloneToy<T>(loaded.Get());
    DropSpareMaster(*loaded);
    // With `inHand` false the toy still exists and is still put away on Stop; it is just not
    // attached to the student.
    if (inHand && toy)
        PlaceIntoPropbone(*toy, *student);
}

template <class T>
void StudentInvitingPlayer::PutAway(Engine::Ref<T>& toy) {
    if (toy && !toy->IsDeleted())
        toy->Delete();
    toy = nullptr;
}

// Clearing each reference makes a second call harmless to the coroutines. Both end before the base
// Stop, so neither is left to play moves on a student whose behaviour has stopped.
void StudentInvitingPlayer::Stop() {
    if (_makePlayerJoinCoroutine && !_makePlayerJoinCoroutine->IsDeleted())
        _makePlayerJoinCoroutine->Delete();
    _makePlayerJoinCoroutine = nullptr;
    if (_funStuffCoroutine && !_funStuffCoroutine->IsDeleted())
        _funStuffCoroutine->Delete();
    _funStuffCoroutine = nullptr;
    StudentNonTraversal::Stop();
}

Tech::Flow::Routine StudentInvitingPlayer::RunInternal() {
    co_yield StudentNonTraversal::RunInternal();
    auto area = _areaScope.Lock();
    if (!area || area->IsDeleted())
        co_return;
    _funStuffCoroutine = area->NewCoroutine(&StudentInvitingPlayer::RunFunStuffInternal, this);
    _makePlayerJoinCoroutine = area->NewCoroutine(&StudentInvitingPlayer::MakePlayerJoin, this);
    // Waiting on the join coroutine keeps this routine running as long as invitations go on; the
    // fun coroutine is not waited for and may end earlier, as when a toy is gone.
    co_yield _makePlayerJoinCoroutine;
}

Engine::Ref<Tech::Flow::Service> StudentInvitingPlayer::WaitForPlayerToMove() {
    auto* player = ThePlayer();
    // The zero position is never compared: without a player PlayerIsBusy is true, and the service
    // deletes itself on its first tick.
    glm::vec3 recorded = player ? player->Position() : glm::vec3(0);
    auto service = _makePlayerJoinCoroutine->NewService();
    Engine::Weak<Tech::Flow::Service> weak(service.Get());
    service->Tick.Add(service.Get(), [weak, recorded] {
        auto* self = weak.Get();
        if (!self || self->IsDeleted())
            return;
        auto* now = ThePlayer();
        // The comparison is exact, with no tolerance, so the smallest shift of the player ends the
        // wait or the join.
        if (PlayerIsBusy() || !now || now->Position() != recorded)
            self->Delete();
    });
    return service;
}

Tech::Flow::Routine StudentInvitingPlayer::MakePlayerJoin() {
    while (true) {
        if (!ActorBehaviour::Alive())
            co_return;
        // Yielding at the top keeps the `continue` branches below from spinning without a pause.
        // It also puts a wait before the first use of _makePlayerJoinCoroutine, which RunInternal
        // assigns from the call that creates this routine.
        co_yield nullptr;
        auto* player = ThePlayer();
        auto* student = _student.Get();
        if (!player || !IsLive(student) || PlayerIsBusy())
            continue;
        glm::vec3 a = player->LocalPosition(), b = student->LocalPosition();
        // Height is ignored, and the limit itself is outside: at a distance of 2.0 the child is
        // not invited, at 1.9 they are.
        if (Tech::Vexel::Extensions::Distance2D(a, b) >= InvitingRange)
            continue;
        auto waitForMove = WaitForPlayerToMove();
        auto idle = _makePlayerJoinCoroutine->NewTimer(InvitingDelay);
        bool moved = false;
        // A race between two objects, each reporting its end by being deleted: the timer means the
        // child stood still long enough, the service means they moved or got busy.
        while (!idle->IsDeleted()) {
            co_yield nullptr;
            if (waitForMove->IsDeleted()) {
                moved = true;
                break;
            }
        }
        // The service may have ended in the same step as the timer; the second test catches that,
        // so no join starts on a finished wait.
        if (moved || waitForMove->IsDeleted())
            continue;
        player = ThePlayer();
        if (!player) {
            waitForMove->Delete();
            continue;
        }
        // Another activity already holds the player's slot, perhaps a second student's invitation.
        // This one backs off for a further delay and deletes its service, which would otherwise
        // keep ticking until the child moved.
        if (player->WorldActivity && !player->WorldActivity->IsDeleted()) {
            co_yield InvitingDelay;
            if (!waitForMove->IsDeleted())
                waitForMove->Delete();
            continue;
        }
        // Nothing yields between here and the Deleted subscription, so the service gets no tick in
        // between that could end it before Leave is hooked up.
        Join(*player);
        _joined = true;
        // Claims the slot, which makes other inviting students take the branch above for as long
        // as this join lasts.
        player->WorldActivity = waitForMove;
        Engine::Weak<StudentInvitingPlayer> self(this);
        Engine::Weak<Physicals::Player> weakPlayer(player);
        Engine::Ref<Transient> held = waitForMove;
        waitForMove->Deleted.Add([self, weakPlayer, held](Transient&) {
            auto* behaviour = self.Get();
            auto* who = weakPlayer.Get();
            // If the behaviour is gone Leave is skipped, but the player's slot below is still
            // released.
            if (behaviour) {
                behaviour->_joined = false;
                if (who)
                    behaviour->Leave(*who);
            }
            // Cleared only while it still holds this service, so an activity that has since taken
            // the slot is not wiped.
            if (who && who->WorldActivity == held)
                who->WorldActivity = nullptr;
        });
        // Resumes when the join ends, then loops: the same child can join again after standing
        // still for the full delay once more.
        co_yield waitForMove;
    }
}

void StudentInvitingPlayer::Join(Actor& player) {
    if (CameraCloseUpEnabled())
        _closeUp = CreateCloseUp(player);
}

void StudentInvitingPlayer::Leave(Actor&) {
    if (_closeUp && !_closeUp->IsDeleted())
        _closeUp->Delete();
    _closeUp = nullptr;
}

Engine::Ref<Transient> StudentInvitingPlayer::CreateCloseUp(Actor& player) {
    auto& make = MakeCloseUp();
    // Calling an empty std::function would throw, so a missing maker yields no close-up, and Leave
    // accepts the null.
    if (!make)
        return nullptr;
    std::vector<glm::vec3> positions;
    // Gathers the students who share this spot. The cast leaves out behaviours such as
    // StudentSittingBench, which do not derive from StudentNonTraversal and have no Spot.
    if (auto* crowd = StudentManager::Of(_areaScope.Get()))
        for (auto& behaviour : crowd->BehaviourOrganizer().StaticBased->Behaviours)
            if (auto* atSpot = dynamic_cast<StudentNonTraversal*>(behaviour.Get());
                atSpot && atSpot->Spot == Spot)
                if (auto* student = atSpot->GetStudent(); IsLive(student) && student->HasSceneNode())
                    positions.push_back(student->Position());
    // Added whatever the crowd holds, so the maker never gets an empty list.
    positions.push_back(player.Position());
    return make(positions);
}

// ---- Hackysack ----

Tech::Flow::Routine StudentHackysack::StartInternal() { return StartWithToy(_hackysack); }

void StudentHackysack::Stop() {
    PutAway(_hackysack);
    StudentInvitingPlayer::Stop();
}

Tech::Flow::Routine StudentHackysack::RunFunStuffInternal() {
    co_yield SomeDelayBeforeBegin();
    if (auto* student = _student.Get(); IsLive(student))
        student->PlayAnimation(HackysackEnter, 0, {}, CrossfadeDuration);
    // The move is started once; after that the loop only waits, which keeps the coroutine alive
    // until Stop deletes it.
    while (true)
        co_yield SomeDelayBeforeNext();
}

void StudentHackysack::Join(Actor& player) {
    StudentInvitingPlayer::Join(player);
    _hackysackForPlayer = CloneToy<Hackysack>();
    if (_hackysackForPlayer)
        PlaceIntoPropbone(*_hackysackForPlayer, player);
    // Played even when no toy could be cloned, so the child still joins in, empty-handed.
    player.PlayAnimation(HackysackEnter, 0, {}, CrossfadeDuration);
    Tech::Fernwick::InteractiveWorldObserver::Report(
        Tech::Fernwick::InteractiveWorldObserver::Action::JoinHackysack);
}

void StudentHackysack::Leave(Actor& player) {
    StudentInvitingPlayer::Leave(player);
    PutAway(_hackysackForPlayer);
    player.PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
}

// ---- Yo-yo ----

Tech::Flow::Routine StudentYoyo::StartInternal() { return StartWithToy(_yoyo); }

void StudentYoyo::Stop() {
    PutAway(_yoyo);
    StudentInvitingPlayer::Stop();
}

Tech::Flow::Routine StudentYoyo::RunFunStuffInternal() {
    co_yield SomeDelayBeforeBegin();
    while (true) {
        auto* student = _student.Get();
        // Tested on every round, since the student or the toy may have gone during the delay.
        if (!IsLive(_yoyo.Get()) || !IsLive(student))
            co_return;
        const auto& move = *Rand::RandomItem(YoyoAnimations);
        // A draw that matches the current move lets it run on instead of restarting it.
        if (!student->IsPlayingAnimation(move)) {
            // No cross-fade on either side, so student and yo-yo switch at the same moment; the
            // player's version fades both over the same duration instead.
            student->PlayAnimation(move, 0, {}, 0.0f);
            PlayOnToy(_yoyo.Get(), move, 0);
        }
        co_yield SomeDelayBeforeNext();
    }
}

void StudentYoyo::PlayYoyoWithNewMove(Actor& player) {
    const auto& move = *Rand::RandomItem(YoyoAnimations);
    if (player.IsPlayingAnimation(move))
        return;
    player.PlayAnimation(move, 0, {}, CrossfadeDuration);
    PlayOnToy(_yoyoForPlayer.Get(), move, CrossfadeDuration);
}

void StudentYoyo::Join(Actor& player) {
    StudentInvitingPlayer::Join(player);
    _yoyoForPlayer = CloneToy<Yoyo>();
    if (_yoyoForPlayer)
        PlaceIntoPropbone(*_yoyoForPlayer, player);
    if (_funStuffCoroutine && !_funStuffCoroutine->IsDeleted()) {
        Engine::Weak<Actor> who(&player);
        Engine::Weak<StudentYoyo> self(this);
        // A coin toss comes before the draw, and a repeated move is ignored. If both draws are
        // even, one tick in four changes the move, so about every 20000 for an Interval of 5000.
        _repeatSchedule = _funStuffCoroutine->NewSchedule(Interval, [self, who] {
            if (Rand::NextBool())
                if (auto* behaviour = self.Get(); behaviour && who.Get())
                    behaviour->PlayYoyoWithNewMove(*who.Get());
        });
    }
    // Comes after the cloning so that the toy is there to be animated along with the avatar.
    PlayYoyoWithNewMove(player);
    Tech::Fernwick::InteractiveWorldObserver::Report(
        Tech::Fernwick::InteractiveWorldObserver::Action::JoinYoyo);
}

void StudentYoyo::Leave(Actor& player) {
    StudentInvitingPlayer::Leave(player);
    // The schedule goes before the default animation is played; a later tick would put the avatar
    // back into a yo-yo move.
    PutAway(_repeatSchedule);
    PutAway(_yoyoForPlayer);
    player.PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
}

// ---- Picnic ----

Tech::Flow::Routine StudentPicnic::StartInternal() { return StartWithToy(_sfx, _sfxEnabled); }

void StudentPicnic::Stop() {
    PutAway(_sfx);
    StudentInvitingPlayer::Stop();
}

Tech::Flow::Routine StudentPicnic::RunFunStuffInternal() {
    if (auto* student = _student.Get(); IsLive(student))
        student->PlayAnimation(*Rand::RandomItem(EnterPicnicAnimations), 0, {}, CrossfadeDuration);
    while (true) {
        // Waiting first gives the sitting-down transition time to play before an idle pose
        // replaces it.
        co_yield SomeDelayBeforeNext();
        auto* student = _student.Get();
        if (!IsLive(student))
            co_return;
        student->PlayAnimation(*Rand::RandomItem(PicnicAnimations), 0, {}, CrossfadeDuration);
    }
}

void StudentPicnic::Join(Actor& player) {
    StudentInvitingPlayer::Join(player);
    player.PlayAnimation(*Rand::RandomItem(EnterPicnicAnimations), 0, {}, CrossfadeDuration);
    if (_funStuffCoroutine && !_funStuffCoroutine->IsDeleted()) {
        Engine::Weak<Actor> who(&player);
        // Only the actor is captured, weakly: the callback needs nothing from the behaviour, and a
        // tick after the actor has gone does nothing.
        _repeatSchedule = _funStuffCoroutine->NewSchedule(Interval, [who] {
            if (Rand::NextBool())
                if (auto* actor = who.Get(); actor && !actor->IsDeleted())
                    actor->PlayAnimation(*Rand::RandomItem(PicnicAnimations), 0, {}, CrossfadeDuration);
        });
    }
    Tech::Fernwick::InteractiveWorldObserver::Report(
        Tech::Fernwick::InteractiveWorldObserver::Action::JoinPicnic);
}

void StudentPicnic::Leave(Actor& player) {
    StudentInvitingPlayer::Leave(player);
    PutAway(_repeatSchedule);
    player.PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
}

// ---- Listening ----

StudentListening::StudentListening(Areas::Area& areaScope, Student& student, Student& speaker,
                                   Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot)
    : StudentInvitingPlayer(areaScope, student, std::move(spot)), _speaker(&speaker) {}

void StudentListening::OnConstructed() {
    StudentInvitingPlayer::OnConstructed();
    // Ties this behaviour to the speaker: when the speaker is deleted, the listener stops too. A
    // speaker already gone gets no subscription, and RunFunStuffInternal then returns on its first
    // check.
    if (auto* speaker = _speaker.Get())
        speaker->Deleted.Add(this, [this](Transient&) { Stop(); });
}

Tech::Flow::Routine StudentListening::RunFunStuffInternal() {
    while (true) {
        auto* student = _student.Get();
        auto* speaker = _speaker.Get();
        if (!IsLive(student) || !IsLive(speaker))
            co_return;
        student->PlayAnimation(*Rand::RandomItem(ListeningAnimations), 0, {}, CrossfadeDuration);
        // Repeated each round, so the listener turns again if the speaker has moved since.
        student->LookAt(speaker->Position(), true);
        co_yield SomeDelayBeforeNext();
    }
}

void StudentListening::Join(Actor& player) {
    StudentInvitingPlayer::Join(player);
    player.PlayAnimation(*Rand::RandomItem(ListeningAnimations), 0, {}, CrossfadeDuration);
    if (auto* speaker = _speaker.Get(); IsLive(speaker) && speaker->HasSceneNode())
        player.LookAt(speaker->Position(), true);
    Tech::Fernwick::InteractiveWorldObserver::Report(
        Tech::Fernwick::InteractiveWorldObserver::Action::JoinTalking);
}

void StudentListening::Leave(Actor& player) {
    StudentInvitingPlayer::Leave(player);
    player.PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
}

} // namespace Client::Physicals::StudentActivities
