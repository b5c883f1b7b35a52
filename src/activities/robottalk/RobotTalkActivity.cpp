/*
 * Runs the robot game as one long coroutine: the child, the classmates and the robot gather, then
 * in each round two classmates and the child say the same sentence in turn and the robot judges
 * the child's try. LoadAllContent has to come first, since the rounds use the sentences, prompt
 * and speech bubble it prepares. Handlers on the prompt leave the outcome in _didWell, _tryAgain
 * and _results, which the round reads after the child's turn. The actors belong to the world, so
 * borrowed settings are remembered and handed back by the GiveBack methods, at cleanup or on
 * deletion.
 */
#include "activities/robottalk/RobotTalkActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/common/MicrophonePrompt.h"
#include "activities/common/SpokenClips.h"
#include "activities/common/WorldGameArea.h"
#include "activities/robottalk/RobotTalkActivitySettings.h"
#include "activities/robottalk/RobotTalkHud.h"
#include "activities/robottalk/RobotTalkTutorial.h"
#include "activities/tutorial/MonkeyAsks.h"
#include "app/services/Overlay.h"

#include "animations/Activities/RobotTalk/UI/RobotFace.h"
#include "animations/World/Physicals/Actors/Player/StudentRobotAnimController.h"
#include "animations/World/Physicals/Actors/Robot/RobotAnimController.h"
#include "app/animation/Animation.h"
#include "app/animation/AnimationUtility.h"
#include "areas/AreaTables.h"
#include "assets/Activities.h"
#include "assets/World.h"
#include "audio/FMODEvent.h"
#include "services/accounts/Analytics.h"
#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/areas/AreaManager.h"
#include "world/crowd/StudentManager.h"
#include "world/npcs/Animals.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/npcs/RobotBody.h"
#include "world/npcs/RobotWorldCanvas.h"
#include "world/player/Player.h"
#include "world/stories/Actors.h"
#include "world/students/Student.h"

#include "SoundKeys.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Until.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Format.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <array>

namespace Client::Activities::RobotTalk {

using Areas::Generated::RobotStationAreaData;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Settings = RobotTalkActivitySettings;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentRobotAnimController::
    StudentRobotAnimControllerAnimations;
using RobotAnims =
    Client::Animations::World::Physicals::Actors::Robot::RobotAnimController::RobotAnimControllerAnimations;
using Faces = Client::Animations::Activities::RobotTalk::UI::RobotFace::RobotFaceAnimations;
using Sfx = Client::FMOD::Banks::RobotTalk::sfx::Activities::RobotTalk;
using Tech::Flow::Routine;
using Tech::General::Rand;
using State = RobotTalkActivity::RobotTalkFlowState;

namespace {
// Seconds of blending between animations; Play uses it unless the caller passes its own fade or
// nullopt.
constexpr float Crossfade = 0.2f;

// The slots of this set and the two below are matched by position to the actors in EveryoneReacts,
// so that the actors do not all make the same move. A set of another size would change who gets an
// animation there.
const std::array<const Animation*, 3>& StudentNayAnims() {
    static const std::array<const Animation*, 3> set{
        &StudentAnims::RobotGameNay1, &StudentAnims::RobotGameNay2, &StudentAnims::RobotGameNay3};
    return set;
}
const std::array<const Animation*, 3>& StudentYayAnims() {
    static const std::array<const Animation*, 3> set{
        &StudentAnims::RobotGameYay1, &StudentAnims::RobotGameYay2, &StudentAnims::RobotGameYay3};
    return set;
}
const std::array<const Animation*, 3>& StudentSuperYayAnims() {
    static const std::array<const Animation*, 3> set{&StudentAnims::RobotGameSuperyay1,
                                                     &StudentAnims::RobotGameSuperyay2,
                                                     &StudentAnims::RobotGameSuperyay3};
    return set;
}

Engine::EnumKey Sound(Sfx sound) { return Engine::EnumKey(Client::FMOD::SoundKey(sound)); }

Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, Sfx sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Sound(sound), &scope, false, false, true);
}

// Does nothing for a null or deleted actor or one without a scene node, so callers can pass
// Robot(), the child or an empty classmate straight in. It does not wait for the animation;
// PlayAndWait does that.
void Play(Physicals::Actor* actor, const Animation& animation, std::optional<float> fade = Crossfade) {
    if (actor && !actor->IsDeleted() && actor->HasSceneNode())
        actor->PlayAnimation(animation, 0, {}, fade);
}

// Null when there is no area manager, so callers have to cope with having no area.
Areas::Area* CurrentArea() {
    auto* manager = Areas::AreaManager::Instance();
    return manager ? manager->Current() : nullptr;
}

} // namespace

// Puts a time limit on a wait, so that a walk, clip or animation that never ends cannot hold up
// the round for good.
Routine RobotTalkActivity::Within(Engine::Ref<Tech::Flow::Transient> what, float seconds) {
    return Tech::Flow::Within(std::move(what), seconds);
}

// Only creates the helpers; the HUD and the microphone are instantiated later, in LoadAllContent.
// Without a running sequence the three sounds stay null, which is why each place that plays one
// tests it first.
RobotTalkActivity::RobotTalkActivity(const ActivityBlueprint& blueprint) : LoadedActivityMainLoop(blueprint) {
    _hud = Engine::New<RobotTalkHud>(*this);
    _microphone = Engine::New<Microphone>(*this);
    if (auto* sequence = ActivitySequence.Get()) {
        _passingMicSound = MakeSound(*sequence, Sfx::Passing_Mic);
        _kidsDisappointedSound = MakeSound(*sequence, Sfx::Kids_Disappointed);
        _kidsCelebrateSound = MakeSound(*sequence, Sfx::Kids_Celebrate);
    }
    _effectMaster = Physicals::Effect::Initialize(
        *this, {Tech::Vexel::Assets::AssetKey(
                   Client::Assets::Activities::RobotTalk::Physicals::Effects::SpeakingEffect)});
    // Quitting at any frame gives the classmates, the child and the robot back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBackTheWorld(); });
}

// Looks the robot up among the current area's characters and keeps a weak reference, so later
// calls skip the search until that robot is deleted. The result can be null, when the area has no
// such character or its actor is of another type. Callers ask again after a wait rather than trust
// an old pointer.
Physicals::Robot* RobotTalkActivity::Robot() const {
    if (auto* robot = _robot.Get(); robot && !robot->IsDeleted())
        return robot;
    auto* npcs = Physicals::NPCManager::Of(CurrentArea());
    Physicals::NPC* npc = nullptr;
    if (!npcs || !npcs->TryGet(Stories::ActorNames::Robot, npc) || !npc || !npc->Actor)
        return nullptr;
    auto* robot = dynamic_cast<Physicals::Robot*>(npc->Actor.Get());
    // The cache is filled from a const method, hence the cast; it changes what the next call
    // costs, not what it returns.
    const_cast<RobotTalkActivity*>(this)->_robot = Engine::Weak<Physicals::Robot>(robot);
    return robot;
}

// Null when there are no sentences, which also keeps the remainder from dividing by zero. The
// index wraps: with 5 items, index 7 gives item 2.
const RobotTalkData* RobotTalkActivity::CurrentLearningData() const {
    if (_learningItems.empty())
        return nullptr;
    return &_learningItems[static_cast<size_t>(_currentSentenceIndex) % _learningItems.size()];
}

std::string RobotTalkActivity::CurrentSentence() const {
    const auto* data = CurrentLearningData();
    return data ? data->Sentence : std::string();
}

// A space is taken as the sign of more than one word: "red" gets the short recording time and "red
// ball" the long one.
float RobotTalkActivity::RecordingSeconds(const std::string& sentence) {
    return sentence.find(' ') != std::string::npos ? Settings::SpeechRecordingDuration
                                                   : Settings::SpeechRecordingDurationShort;
}

// An empty list counts as over, so a run without sentences skips the rounds and goes straight to
// completion. Otherwise the number of questions begun decides, right or wrong; a repeated turn
// adds none, as RegisterResult runs once per round.
bool RobotTalkActivity::IsGameOver() const {
    return _learningItems.empty() || AnswerCounts().Questions >= Settings::MaxQuestion;
}

// Must come last in a round: the robot's line, the question and the picture all belong to the
// sentence at the current index.
void RobotTalkActivity::GoToNextSentence() {
    _currentSentenceIndex =
        NextSentenceIndex(_currentSentenceIndex, static_cast<int32_t>(_learningItems.size()));
}

// The same camera PassingMicToPlayer switches to, so the run opens on the view used for the
// child's turn.
Engine::Ref<EditorWorldData::RuntimeObjectCamera> RobotTalkActivity::GetStartCameraData() const {
    return RobotStationAreaData::RobotTalk::Get().Camera3;
}

std::vector<Engine::Ref<Tech::Flow::Transient>>
RobotTalkActivity::GetTransientsToExcludeFromPhysicalsReset() const {
    // Holds what should survive a reset of the physicals: the HUD, its prompt and the classmates
    // now on stage. After MakeBotsRunOff the list of classmates is empty, so none are kept then.
    std::vector<Engine::Ref<Tech::Flow::Transient>> kept;
    if (_hud) {
        kept.emplace_back(_hud.Get());
        if (_hud->Microphone())
            kept.emplace_back(_hud->Microphone().Get());
    }
    for (const auto& bot : Bots)
        if (bot)
            kept.emplace_back(bot.Get());
    return kept;
}

void RobotTalkActivity::CreatePhysicals() {
    LoadedActivityMainLoop::CreatePhysicals();
    _masterRobotButtons = Engine::New<Physicals::RobotButtons>(*this);
    // Stand-ins for a place without enough children of its own: plain classmates dressed as
    // two of the named children.
    _spareBots.clear();
    // The remainder wraps round the list of names, so asking for more classmates than there are
    // names repeats some instead of reading past the end. These get no scene node here;
    // BringInClassmates instantiates them only if places are still free.
    for (int32_t i = 0; i < NumClassMates; ++i)
        _spareBots.push_back(Engine::New<Physicals::StudentBot>(
            *this, Stories::Actors::NamedStudentNames[static_cast<size_t>(i) %
                                                      Stories::Actors::NamedStudentNames.size()]));
}

// Brings in everything the rounds rely on, in order: the place, the base content, the sentences,
// the animator, then the HUD and the robot. The child must already exist, as the game moves and
// animates that actor instead of making one of its own.
Routine RobotTalkActivity::LoadAllContent() {
    if (!Run().Child())
        throw Engine::InvalidOperationError(
            "The robot game is played by the child of the world: enter the world first");
    // Started away from the station (from a menu or the driver), the child is taken there.
    if (!Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::RobotStation)) {
        const auto& stage = RobotStationAreaData::RobotTalk::Get();
        co_yield Common::TakeTheChildTo(Areas::AreaNames::RobotStation, *stage.Player, "The robot game",
                                        "the robot station");
    }
    co_yield LoadedActivityMainLoop::LoadAllContent();
    co_yield AssetLoader->Load();
    // Copied before the HUD is set up, because the prompt is given the whole list of sentences to
    // listen for below.
    _learningItems = AssetLoader->Data;
    {
        auto controller = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
            Tech::Vexel::Assets::AssetKey(
                Client::Assets::World::Physicals::Actors_::Player::StudentRobotAnimController),
            this);
        co_yield controller;
        // If the controller cannot be loaded the pointer stays as it was, and the places that push
        // it onto an actor test it and skip the push.
        if (controller->Available())
            PlayerAnimatorController = controller->Value();
    }
    // The loads above take time, and a quit may come in the meantime; stopping here avoids
    // building a HUD for a run that is ending.
    if (auto* sequence = ActivitySequence.Get(); sequence && sequence->IsQuiting)
        co_return;
    _hud->Instantiate();
    _hud->SetCanvasAsParent();
    auto& prompt = *_hud->Microphone();
    std::vector<std::string> sentences;
    for (const auto& item : _learningItems)
        sentences.push_back(item.Sentence);
    prompt.ListenForWords(sentences);
    prompt.PlaybackEnabled = true;
    prompt.OverridePromptEnabled = true;
    // _didWell lasts for one sentence, while DidOverrideMicrophone stays set for the rest of the
    // run and is handed to Complete at the end.
    prompt.OnDidWell.Add(this, [this] {
        _didWell = true;
        DidOverrideMicrophone = true;
    });
    // Only raises a flag; the inner loop of RunActivityInternal reads it once the child's turn is
    // over and starts the sentence again.
    prompt.OnTryAgain.Add(this, [this] { _tryAgain = true; });
    prompt.OnOverridePromptBegan.Add(this, [this] {
        // The recording is over: the grown-up's question leaves the way out open, and nobody
        // speaks to the robot while it is asked.
        HoldTheMenu(false);
        if (_speechBar)
            _speechBar->SetSpeechBar(RobotSpeechBar::SpeechBarState::Inactive);
        if (auto* hudPrompt = _hud ? _hud->Microphone().Get() : nullptr)
            _overrideSequence = Tutorial::MonkeyOverridePrompt::TryStart(
                *this, *hudPrompt, {std::type_index(typeid(Tutorials::MonkeyTeachesHowToPlay))});
    });
    prompt.OnOverridePromptEnded.Add(this, [this] {
        if (_overrideSequence)
            _overrideSequence->AbortMonkeyCurrentSpeech();
        // Dropped after its speech is aborted, so the next override prompt starts with a sequence
        // of its own.
        _overrideSequence = nullptr;
    });
    _robotButtons = _masterRobotButtons->CloneInstantiate<Physicals::RobotButtons>();
    _microphone->Instantiate();
    _microphone->SceneNode().SetActive(false);
    // Without a robot no speech bubble is made, so every later use of _speechBar tests it. The
    // rounds still run; only the robot's part falls away.
    if (auto* robot = Robot()) {
        if (robot->Body && _robotButtons)
            robot->Body->StartActivity(*_robotButtons);
        _speechBar = SetDependant(Engine::New<RobotSpeechBar>(
            *this, robot->WorldCanvas ? robot->WorldCanvas->GetLayout() : nullptr));
    }
}

// The robot's buttons are on its body in the world, so the pointer is passed on to it after the
// base class has handled its own input.
void RobotTalkActivity::HandleInput() {
    LoadedActivityMainLoop::HandleInput();
    if (auto* robot = Robot(); robot && robot->Body)
        robot->Body->HandleInput(Pointer());
}

// The state is set before the pause, so whoever reads FlowState during the delay already sees the
// step about to begin.
Routine RobotTalkActivity::UpdateFlowState(RobotTalkFlowState state) {
    FlowState = state;
    co_yield StateDelay;
}

// Turns a place in Bots into an actor, or into an empty reference when the index is too high or
// the classmate has been deleted. The turns can then name classmates 0 and 1 without checking how
// many came.
Engine::Ref<Physicals::Actor> RobotTalkActivity::ActorOfBot(size_t index) const {
    if (index >= Bots.size() || !Bots[index] || Bots[index]->IsDeleted())
        return {};
    return Engine::Ref<Physicals::Actor>(Bots[index].Get());
}

// Waits for the animation to end, up to LongestAnimationSeconds. It returns at once when there is
// no actor, controller or animation, so a lost classmate shortens the turn instead of blocking it.
Routine RobotTalkActivity::PlayAndWait(Engine::Ref<Physicals::Actor> actor, const Animation* animation) {
    if (!actor || actor->IsDeleted() || !actor->HasSceneNode() || !animation)
        co_return;
    auto* controller = actor->GetActorController();
    if (!controller)
        co_return;
    auto playing = controller->NewAnimation(*animation, Crossfade);
    co_yield Within(playing, LongestAnimationSeconds);
}

// Returns something to wait on in every case. When the sentence has no clip for this speaker it is
// an already deleted transient, so the caller's wait ends at once and the round goes on in
// silence.
Engine::Ref<Tech::Flow::Transient> RobotTalkActivity::SayCurrentSentence(CurriculumSpeaker speaker) {
    const auto* data = CurrentLearningData();
    if (!data || !data->Assets || !data->Assets->HasSpeaker(speaker))
        return Tech::Flow::Transient::DeletedTransient();
    return Common::PlayClips(*this, data->Assets->Get(speaker));
}

// Removes the previous effect first, so there is at most one and it marks whoever is speaking now.
// It appears 1.3 units above the actor's position, and not at all when its asset is not available.
void RobotTalkActivity::ShowSpeakingEffect(Physicals::Actor& actor) {
    HideSpeakingEffect();
    const Tech::Vexel::Assets::AssetKey key(
        Client::Assets::Activities::RobotTalk::Physicals::Effects::SpeakingEffect);
    if (_effectMaster && Tech::Vexel::Scope::Assets.Contains(key) && actor.HasSceneNode())
        _effect = Physicals::Effect::Spawn(*this, key, actor.Position() + glm::vec3(0, 1.3f, 0), {}, false);
}

// Can be called when nothing is shown; the reference is dropped either way, so a second call does
// nothing.
void RobotTalkActivity::HideSpeakingEffect() {
    if (_effect && !_effect->IsDeleted())
        _effect->Die();
    _effect = nullptr;
}

// The script of the whole run. Each step is awaited before the next, and FlowState is updated
// ahead of most of them. The outer loop makes one scored round per pass; the inner loop repeats
// the three speaking turns for as long as a grown-up asks for another try.
Routine RobotTalkActivity::RunActivityInternal() {
    auto* robot = Robot();
    if (robot) {
        const auto& spot = RobotStationAreaData::Global::Get().RobotPositionGroup_RobotHotspot1_Robot1;
        if (spot && robot->HasSceneNode()) {
            Engine::TweenOptions turn;
            turn.Time = Physicals::Actor::TurnDuration;
            // The rotation is a quaternion and its Euler angles come out in radians, hence the
            // conversion to degrees for the tween.
            Engine::Tweener::RotateTo(robot->SceneNode(), glm::degrees(glm::eulerAngles(spot->Rotation())),
                                      turn);
        }
        robot->SetActivityDisplayEnabled(false);
    }
    co_yield UpdateFlowState(State::EveryoneGatherUp);
    co_yield EveryoneGatherUp();
    if (auto* player = Run().Child(); player && PlayerAnimatorController)
        if (auto* controller = player->GetActorController()) {
            // Set before the wait, so that a quit while the controller is being pushed still leads
            // GiveBackTheRobotAndTheChild to pop it.
            _playerPushed = true;
            co_yield controller->PushAnimatorController(PlayerAnimatorController);
        }
    co_yield LoadedActivityMainLoop::RunActivityInternal();

    while (!IsGameOver()) {
        CurrentRobotReaction = Reaction::Silent;
        co_yield UpdateFlowState(State::PrepareContent);
        co_yield SetNewSentence();
        const auto* item = CurrentLearningData();
        // Made once per sentence and kept over repeated tries. The prompt shows it on the child's
        // turn and the robot's display after a right answer; a sentence without an image leaves it
        // empty.
        _picture = item && item->Assets && item->Assets->Image ? Engine::Sprite::Create(item->Assets->Image)
                                                               : Engine::Ref<Engine::Sprite>();
        // Cleared before the turns, or an answer given by a grown-up for the last sentence would
        // decide this one too.
        _didWell = _tryAgain = false;
        co_yield UpdateFlowState(State::Bot1Speaks);
        for (;;) {
            co_yield BotOneSpeaks();
            co_yield PassingMicToBotTwo();
            co_yield UpdateFlowState(State::Bot2Speaks);
            co_yield BotTwoSpeaks();
            co_yield PassingMicToPlayer();
            co_yield UpdateFlowState(State::PlayerSpeaks);
            co_yield PlayerSpeaks();
            // The flag was set by the prompt's handler during the child's turn. Leaving the loop
            // here means the try counts and will be scored.
            if (!_tryAgain)
                break;
            // A grown-up asked for another go: the same sentence goes round again, unscored.
            _didWell = _tryAgain = false;
            co_yield UpdateFlowState(State::Bot1Speaks);
        }
        auto& prompt = *_hud->Microphone();
        // A grown-up's "did well" is judged as if the accuracy were exactly the recognition
        // threshold, whatever was heard. Failing that, the accuracy of the recorded results
        // decides. With neither, the reaction stays Silent.
        Reaction reaction = Reaction::Silent;
        if (_didWell)
            reaction = RobotDisplay::GetReaction(prompt.RecognitionThreshold);
        else if (!_results.empty())
            reaction = RobotDisplay::GetReaction(prompt.GetAccuracy(_results));
        CurrentRobotReaction = reaction;
        co_yield UpdateFlowState(State::RobotSpeaks);
        co_yield RobotSpeaks(reaction);
        co_yield UpdateFlowState(State::EveryoneReact);
        co_yield EveryoneReacts(reaction);
        co_yield UpdateFlowState(State::RoundEnds);
        // The result is recorded before RoundEnded is raised, so listeners find the counts up to
        // date, and before AwardPoints, which shows the number of right answers.
        RegisterResult(DidPlayerSpeakItRight(reaction));
        RoundEnded.Raise();
        co_yield UpdateFlowState(State::CompleteRound);
        AwardPoints(reaction);
        GoToNextSentence();
    }
    EveryoneStandStill();
    co_yield UpdateFlowState(State::CompleteActivity);
    if (_microphone && !_microphone->IsDeleted())
        _microphone->Delete();
    // Reached only when the rounds have run out; a quit run ends without it. The flag tells
    // whether a grown-up overrode the microphone at least once.
    Complete(DidOverrideMicrophone);
}

// Starts all the walks together and waits for them behind one barrier. The camera timer is part of
// it, so the gathering takes at least CameraSeconds even when nobody has to walk.
Routine RobotTalkActivity::EveryoneGatherUp() {
    auto barrier = Engine::New<Tech::Flow::Barrier>(true);
    barrier->DependsOn(this);
    auto* robot = Robot();
    Play(robot, RobotAnims::IdleStill);
    const auto& stage = RobotStationAreaData::RobotTalk::Get();
    if (auto* player = Run().Child(); player && stage.Player)
        if (auto* controller = player->GetActorController()) {
            auto walk = controller->WalkToWorldPoint(stage.Player->Position());
            if (walk) {
                // The journey's handler runs later, when the child may be gone, so it holds the
                // child weakly and keeps its own copy of the rotation to turn to.
                Engine::Weak<Physicals::Player> walker(player);
                const glm::quat facing = stage.Player->Rotation();
                walk->JourneySucceeded.Add(this, [walker, facing](Physicals::Journey&) {
                    if (auto* child = walker.Get(); child && child->HasSceneNode()) {
                        Engine::TweenOptions turn;
                        turn.Time = 0.5f;
                        turn.Ease = Engine::EaseType::Linear;
                        Engine::Tweener::RotateTo(child->SceneNode(), glm::degrees(glm::eulerAngles(facing)),
                                                  turn);
                    }
                });
                barrier->Add(walk);
            }
        }
    barrier->Add(NewTimerf(CameraSeconds, false));
    // This call only starts the classmates and adds their arrivals; the wait must come after it,
    // or the barrier could finish before they were counted.
    co_yield BringInClassmates(barrier);
    // An arrival that never comes delays the start by 15 seconds at the most.
    co_yield Within(barrier, 15.0f);
    // The robot faces the view, so the child sees its screen.
    if (const auto& camera = RobotStationAreaData::RobotTalk::Get().Camera3; robot && camera)
        co_yield Within(robot->LookAt(camera->Position(), true), 2.0f);
}

// Fills the places from three sources in turn: classmates drawn from the area, named children made
// for this game, then the spares from CreatePhysicals. Those made or spare also go into
// _tempBotsToBeDeletedOnceOver, which is how MakeBotsRunOff tells what to delete from what the
// area keeps.
Routine RobotTalkActivity::BringInClassmates(Engine::Ref<Tech::Flow::Transient> barrier) {
    Bots.clear();
    _tempBotsToBeDeletedOnceOver.clear();
    auto* area = CurrentArea();
    auto* students = Physicals::StudentManager::Of(area);
    if (students) {
        // Borrowed: the area keeps its classmates for the next run and the next game.
        for (auto& classmate : students->DrawClassmates(static_cast<size_t>(NumClassMates)))
            Bots.emplace_back(classmate.Get());
        // Named children are made only while there are fewer than two: with one drawn, a single
        // successful creation ends the loop. Each name is taken out of the list when tried, so
        // none comes twice and the loop ends even if every creation fails.
        if (static_cast<int32_t>(Bots.size()) <= 1) {
            std::vector<Stories::ActorNames> names(Stories::Actors::NamedStudentNames.begin(),
                                                   Stories::Actors::NamedStudentNames.end());
            while (static_cast<int32_t>(Bots.size()) <= 1 && !names.empty()) {
                auto name = Rand::PopRandom(names);
                Engine::Ref<Physicals::StudentNamed> made;
                if (students->CreateStudentNamed(name, made) && made) {
                    made->SceneNode().SetName("bot");
                    _tempBotsToBeDeletedOnceOver.emplace_back(made.Get());
                    Bots.emplace_back(made.Get());
                }
            }
        }
    }
    // Fewer than two could be found or made: plain classmates fill the places, as each turn
    // needs both.
    for (auto& spare : _spareBots) {
        if (static_cast<int32_t>(Bots.size()) >= NumClassMates)
            break;
        // A spare with a scene node is already on stage, and one not yet loaded cannot be shown,
        // so both are passed over.
        if (!spare || spare->IsDeleted() || !spare->IsLoaded() || spare->HasSceneNode())
            continue;
        spare->Instantiate();
        if (!spare->HasSceneNode())
            continue;
        spare->ApplyOutfits();
        spare->SceneNode().SetName("bot");
        _tempBotsToBeDeletedOnceOver.push_back(spare);
        Bots.push_back(spare);
    }
    const auto& stage = RobotStationAreaData::RobotTalk::Get();
    for (size_t i = 0; i < Bots.size(); ++i) {
        // Stands for one classmate's arrival. BringInBot deletes it on each way out, and that
        // deletion is what the barrier waits for; a new early return there must do the same or the
        // gathering waits for its time limit.
        auto arrived = Engine::New<Tech::Flow::Transient>("ClassmateArrived");
        arrived->DependsOn(this);
        if (auto* join = dynamic_cast<Tech::Flow::Barrier*>(barrier.Get()))
            join->Add(arrived);
        // Not awaited, so the classmates run in side by side rather than one after the other.
        NewCoroutine(&RobotTalkActivity::BringInBot, this, Bots[i], static_cast<int32_t>(i), arrived);
    }
    (void)stage;
    co_return;
}

// Prepares one classmate, puts it at the spawn point and runs it to its mark. What it changes on
// the way is noted in a Borrowed record for GiveBackTheClassmates.
Routine RobotTalkActivity::BringInBot(Engine::Ref<Physicals::StudentBot> bot, int32_t index,
                                      Engine::Ref<Tech::Flow::Transient> arrived) {
    if (!bot || bot->IsDeleted()) {
        Tech::General::Log::Error("RobotTalkActivity: Deleted!!!");
        arrived->Delete();
        co_return;
    }
    auto* controller = bot->GetActorController();
    Borrowed borrowed{Engine::Weak<Physicals::StudentBot>(bot.Get())};
    borrowed.HideOnActivityStart = bot->HideOnActivityStart;
    bot->HideOnActivityStart = false;
    if (controller && controller->Agent()) {
        // The old radius is saved before it is shrunk; the thinner agent can pass closer to others
        // on the way to its mark.
        borrowed.Radius = controller->Agent()->Radius();
        controller->Agent()->SetRadius(0.1f);
    }
    if (controller && PlayerAnimatorController) {
        controller->PushAnimatorController(PlayerAnimatorController);
        borrowed.Pushed = true;
    }
    // Stored before the first wait, so a quit at any later point still finds the record and undoes
    // the changes.
    _borrowed.push_back(borrowed);
    if (bot->HasSceneNode() && !bot->SceneNode().ActiveSelf())
        bot->SceneNode().SetActive(true);
    co_yield 250;
    const auto& stage = RobotStationAreaData::RobotTalk::Get();
    // The first classmate takes Npc2 and the next Npc1. Index 0 is also the one who speaks first,
    // so swapping these would change where each turn is played.
    const auto& target = index == 0 ? stage.Npc2 : stage.Npc1;
    // Fetched again because the classmate may have been deleted during the pause. Without a
    // controller, a mark or a spawn point there is nowhere to go, and the arrival is reported at
    // once.
    controller = bot->IsDeleted() ? nullptr : bot->GetActorController();
    if (!controller || !target || !stage.NpcSpawnPoint) {
        arrived->Delete();
        co_return;
    }
    glm::vec3 spawn = stage.NpcSpawnPoint->Position();
    glm::quat facing = glm::quat(1, 0, 0, 0);
    if (auto* player = Run().Child()) {
        glm::vec3 towards = player->Position() - spawn;
        // Height is dropped so the classmate turns level towards the child. When the child stands
        // right at the spawn point the direction has no length and cannot be normalized, so the
        // identity rotation is kept.
        towards.y = 0;
        if (glm::length(towards) > 0.001f)
            facing = glm::quatLookAtLH(glm::normalize(towards), glm::vec3(0, 1, 0));
    }
    controller->Warp(spawn, facing);
    if (controller->IsStatic()) {
        controller->SetIsStatic(false);
        Play(bot.Get(), ActorAnimations::Default(), std::nullopt);
    }
    Physicals::Journey::Options options;
    options.Speed = Physicals::JourneySpeed::Run;
    auto journey = controller->WalkToWorldPoint(target->Position(), options);
    if (journey)
        co_yield Within(journey, 10.0f);
    if (!bot->IsDeleted() && bot->HasSceneNode()) {
        // The distance is measured on the ground only, ignoring height: a stop 0.2 off in x and
        // 0.2 off in z is about 0.28 away and is accepted, while anything over 0.3 is warped onto
        // the mark.
        auto* still = bot->GetActorController();
        // A walk that did not get there is finished by putting the classmate in place.
        if (still && glm::length(glm::vec2(bot->Position().x - target->Position().x,
                                           bot->Position().z - target->Position().z)) > 0.3f)
            still->Warp(target->Position(), target->Rotation());
        Engine::TweenOptions turn;
        turn.Time = 0.3f;
        turn.Ease = Engine::EaseType::Linear;
        Engine::Tweener::RotateTo(bot->SceneNode(), glm::degrees(glm::eulerAngles(target->Rotation())), turn);
        co_yield turn.Time;
    }
    arrived->Delete();
}

// Resets the robot's face and tells the prompt which sentence to expect. It runs once per round,
// not per try, as a repeated try keeps the same target.
Routine RobotTalkActivity::SetNewSentence() {
    if (auto* robot = Robot(); robot && robot->Display)
        robot->Display->PlayFaceAnimation(Faces::NormalFace);
    if (_hud && _hud->Microphone())
        _hud->Microphone()->SetTargetSpeech(CurrentSentence(), false);
    co_return;
}

// Opens each try, the repeated ones too, so the microphone goes to the first classmate even if the
// child held it last. The others start their idle moves without being waited for; only the
// speaker's entry is.
Routine RobotTalkActivity::BotOneSpeaks() {
    auto first = ActorOfBot(0);
    auto second = ActorOfBot(1);
    if (first && _microphone && !_microphone->IsDeleted())
        _microphone->HoldIn(first->PropBone());
    Play(second.Get(), StudentAnims::RobotGameSLIdle);
    Play(Run().Child(), StudentAnims::RobotGameSLIdle);
    Play(Robot(), RobotAnims::Point);
    if (const auto& camera = RobotStationAreaData::RobotTalk::Get().Camera1)
        ShowCamera(*camera, CameraSeconds);
    co_yield PlayAndWait(first, &StudentAnims::RobotGameEnterMic);
    co_yield ClassmateSays(first);
}

// Shared by both classmates' turns; both use the Student recording. The bubble and the effect last
// exactly as long as the line, or until LongestLineSeconds is up. Without a speaker the line is
// still played, so the child hears the sentence.
Routine RobotTalkActivity::ClassmateSays(Engine::Ref<Physicals::Actor> speaker) {
    if (speaker && !speaker->IsDeleted())
        ShowSpeakingEffect(*speaker);
    if (_speechBar)
        _speechBar->SetSpeechBar(RobotSpeechBar::SpeechBarState::Running);
    co_yield Within(SayCurrentSentence(CurriculumSpeaker::Student), LongestLineSeconds);
    if (_speechBar)
        _speechBar->SetSpeechBar(RobotSpeechBar::SpeechBarState::Inactive);
    HideSpeakingEffect();
}

// Plays both halves of the handover at once and times the change of hands by the length of the
// passer's animation.
Routine RobotTalkActivity::PassMicrophone(Engine::Ref<Physicals::Actor> from,
                                          Engine::Ref<Physicals::Actor> to,
                                          Engine::Ref<EditorWorldData::RuntimeObjectCamera> camera) {
    Play(from.Get(), StudentAnims::RobotGamePassMic);
    if (_passingMicSound)
        _passingMicSound->Play(true);
    Play(to.Get(), StudentAnims::RobotGameReceiveMic);
    if (camera)
        ShowCamera(*camera, CameraSeconds);
    // The microphone changes hands part way through the passer's move, when the hands meet.
    int32_t passMs = 0;
    if (from && !from->IsDeleted())
        if (auto* controller = from->GetActorController(); controller && controller->Animator())
            passMs = AnimationUtility::GetAnimationLength(*controller->Animator(),
                                                          StudentAnims::RobotGamePassMic.Name);
    // With a move of 1000 ms the microphone changes hands after 400 ms and the turn goes on 600 ms
    // later. With no passer or animator the length is 0, so it is handed over without a pause.
    co_yield static_cast<int32_t>(passMs * 0.4f);
    if (to && !to->IsDeleted() && to->HasSceneNode() && _microphone && !_microphone->IsDeleted())
        _microphone->HoldIn(to->PropBone());
    co_yield static_cast<int32_t>(passMs * 0.6f);
}

Routine RobotTalkActivity::PassingMicToBotTwo() {
    co_yield PassMicrophone(ActorOfBot(0), ActorOfBot(1), RobotStationAreaData::RobotTalk::Get().Camera2);
}

Routine RobotTalkActivity::PassingMicToPlayer() {
    co_yield PassMicrophone(ActorOfBot(1), Engine::Ref<Physicals::Actor>(Run().Child()),
                            RobotStationAreaData::RobotTalk::Get().Camera3);
}

Routine RobotTalkActivity::BotTwoSpeaks() { co_yield ClassmateSays(ActorOfBot(1)); }

// Hands the turn to the prompt and sleeps until the recording is finished. There is no time limit
// on this wait here; the finished handler ends it by deleting the transient.
Routine RobotTalkActivity::PlayerSpeaks() {
    auto waiting = NewTransient("WaitPlayerToSpeak");
    auto& prompt = *_hud->Microphone();
    prompt.SetSignPictureSprite(_picture);
    auto started = prompt.OnRecordingStarted.Add(this, [this] {
        // No leaving through the menu in the middle of a recording; it comes back with the
        // recording's end, or with the run's.
        HoldTheMenu(true);
        if (auto* robot = Robot(); robot && robot->Display)
            robot->Display->PlayFaceAnimation(Faces::ListeningFace);
        if (_speechBar)
            _speechBar->SetSpeechBar(RobotSpeechBar::SpeechBarState::Running);
    });
    // The handler holds the transient weakly, so it neither keeps it alive nor touches it after it
    // has gone.
    Engine::Weak<Tech::Flow::Transient> weakWaiting(waiting.Get());
    auto finished = prompt.OnRecordingFinished.Add(
        this, [this, weakWaiting](const std::vector<Tech::Speech::RecognitionResult>& results) {
            HoldTheMenu(false);
            Play(Run().Child(), StudentAnims::RobotGameExitMic);
            if (_speechBar)
                _speechBar->SetSpeechBar(RobotSpeechBar::SpeechBarState::Inactive);
            _results = results;
            if (auto* wait = weakWaiting.Get())
                wait->Delete();
        });
    // Emptied before the button is activated, so a turn that yields no results is not judged by
    // the last one's.
    _results.clear();
    // The bubble waits, still, for the child's voice.
    if (_speechBar)
        _speechBar->SetSpeechBar(RobotSpeechBar::SpeechBarState::Ready);
    // The threshold is set before recording can begin; RunActivityInternal reads the same value
    // back when a grown-up says the child did well.
    prompt.RecognitionThreshold = Settings::GoodAccuracyThreshold;
    prompt.ActivateButton(RecordingSeconds(CurrentSentence()));
    if (auto* player = Run().Child())
        ShowSpeakingEffect(*player);
    co_yield waiting;
    HideSpeakingEffect();
    // The handlers belong to this turn only. Left in place, they would pile up and run once more
    // for each turn already played.
    prompt.OnRecordingStarted.Remove(started);
    prompt.OnRecordingFinished.Remove(finished);
    prompt.SetSignPictureSprite({});
}

// Shows the reaction on the robot's face and waits until both the face and the line, if there is
// one, are over, 12 seconds at most. The robot repeats the sentence only for a reaction above
// Neutral. With no display the face takes 0 seconds and only the line is waited for.
Routine RobotTalkActivity::RobotSpeaks(Reaction reaction) {
    auto* robot = Robot();
    float seconds = robot && robot->Display ? robot->Display->Reacts(reaction) : 0.0f;
    auto barrier = Engine::New<Tech::Flow::Barrier>(true);
    barrier->DependsOn(this);
    barrier->Add(NewTimerf(std::min(seconds, LongestAnimationSeconds), false));
    if (reaction > Reaction::Neutral)
        barrier->Add(SayCurrentSentence(CurriculumSpeaker::Robot));
    co_yield Within(barrier, 12.0f);
    if (robot && robot->Display)
        robot->Display->PlayFaceAnimation(Faces::NormalFace);
}

// The child is added after the classmates, so the animations go by position: with two classmates
// they take the first and second and the child the third. If one is gone, those behind move up a
// slot.
Routine RobotTalkActivity::EveryoneReacts(Reaction reaction) {
    std::vector<Physicals::Actor*> actors;
    for (size_t i = 0; i < Bots.size(); ++i)
        if (auto bot = ActorOfBot(i))
            actors.push_back(bot.Get());
    actors.push_back(Run().Child());
    auto* robot = Robot();
    const std::array<const Animation*, 3>* set = &StudentNayAnims();
    if (!DidPlayerSpeakItRight(reaction)) {
        Play(robot, RobotAnims::Nay);
        if (_kidsDisappointedSound)
            _kidsDisappointedSound->Play(true);
    } else {
        // Two separate draws, so the children may cheer in one style and the robot in the other.
        // All the children share one set.
        set = Rand::NextInt(2) == 0 ? &StudentSuperYayAnims() : &StudentYayAnims();
        Play(robot, Rand::NextInt(2) == 0 ? RobotAnims::Superyay : RobotAnims::Yay);
        if (_kidsCelebrateSound)
            _kidsCelebrateSound->Play(true);
        if (robot && robot->Display)
            robot->Display->SetSprite(_picture);
    }
    for (size_t i = 0; i < actors.size() && i < set->size(); ++i)
        Play(actors[i], *(*set)[i]);
    // The picture on the robot's display stays up for this pause of 1500 ms. The robot is looked
    // up again afterwards, as it may have gone in the meantime.
    co_yield 1500;
    if (auto* still = Robot(); still && still->Display)
        still->Display->SetSprite({});
}

void RobotTalkActivity::RegisterResult(bool correct) {
    // Each scored round is a question about its sentence, answered once; one with no learning
    // item counts all the same and registers nothing.
    if (const auto* item = CurrentLearningData())
        BeginQuestion(item->LearningElement.Element());
    else
        BeginQuestion();
    // Belongs to the question begun just above, so one of the two branches must have run first.
    RecordAnswer(correct);
    if (correct) {
        // Outside a sequence the plain robot game's type is reported. Only right answers are
        // reported; wrong ones just count as questions.
        const auto type = ActivitySequence.Get() ? ActivitySequence->Type
                                                 : Orvane::Curriculum::Data::VexelActivityType::RobotTalk;
        Tech::Fernwick::InteractiveWorldObserver::Report(
            Tech::Fernwick::InteractiveWorldObserver::Action::ScoreActivity,
            Engine::Format("{0}/SpokeItRight", boost::describe::enum_to_string(type, "RobotTalk")));
    }
}

// Sets the hearts to the total of right answers instead of adding one: after the third right
// answer it shows 3. It therefore needs RegisterResult to have run already.
void RobotTalkActivity::AwardPoints(Reaction reaction) {
    // A heart for each sentence said right, shown once the round is over.
    if (DidPlayerSpeakItRight(reaction))
        _hud->SetHeartCount(AnswerCounts().Right);
}

void RobotTalkActivity::EveryoneStandStill() {
    for (size_t i = 0; i < Bots.size(); ++i)
        Play(ActorOfBot(i).Get(), ActorAnimations::Default());
    Play(Run().Child(), ActorAnimations::Default());
}

// Stops or resumes all on stage together. The child and the robot may be null in the list, so each
// entry is tested before use.
void RobotTalkActivity::SuspendEveryone(bool suspend) {
    std::vector<Physicals::Actor*> actors;
    for (size_t i = 0; i < Bots.size(); ++i)
        if (auto bot = ActorOfBot(i))
            actors.push_back(bot.Get());
    actors.push_back(Run().Child());
    actors.push_back(Robot());
    for (auto* actor : actors) {
        if (!actor || actor->IsDeleted())
            continue;
        if (suspend)
            actor->Suspend();
        else
            actor->Resume();
    }
}

// Sends the classmates off to the spawn point, then deletes those made for this game. Those
// borrowed from the area stay, but are hidden when the game is restarting, ready to be brought in
// anew. Bots is empty afterwards.
Routine RobotTalkActivity::MakeBotsRunOff() {
    HideSpeakingEffect();
    Play(Run().Child(), ActorAnimations::Default(), std::nullopt);
    auto barrier = Engine::New<Tech::Flow::Barrier>(true);
    barrier->DependsOn(this);
    const auto& spawn = RobotStationAreaData::RobotTalk::Get().NpcSpawnPoint;
    // A copy, so both loops go over the same classmates even if Bots changes during the waits.
    auto leaving = Bots;
    for (auto& bot : leaving) {
        if (!bot || bot->IsDeleted())
            continue;
        auto* controller = bot->GetActorController();
        if (!controller)
            continue;
        controller->SetIsStatic(false);
        Play(bot.Get(), ActorAnimations::Default(), std::nullopt);
        // Spaces the departures a quarter of a second apart. The classmate may be deleted in that
        // time, hence the second test.
        co_yield 250;
        if (bot->IsDeleted() || !spawn)
            continue;
        Physicals::Journey::Options options;
        options.Speed = Physicals::JourneySpeed::Run;
        options.AllowPartialPath = true;
        auto startedAt = std::make_shared<float>(0.0f);
        auto timer = NewTimerf(2.0f, false);
        Engine::Weak<Tech::Flow::Transient> timeUp(timer.Get());
        // Makes the walk count as finished once two seconds have passed, wherever the classmate
        // has got to. A timer that no longer exists is read as time up as well.
        options.CloseEnough = [timeUp] { return !timeUp.Get() || timeUp.Get()->IsDeleted(); };
        if (auto journey = controller->WalkToWorldPoint(spawn->Position(), options))
            barrier->Add(journey);
        Tech::FMOD::FMODEvent::PlayOneShot(this, Sound(Sfx::Kid_RunOut));
    }
    co_yield Within(barrier, 4.0f);
    const bool restarting = ActivitySequence.Get() && ActivitySequence->IsRestarting;
    for (auto& bot : leaving) {
        if (!bot || bot->IsDeleted())
            continue;
        // The temporary list decides ownership: a classmate found in it is deleted, one not found
        // belongs to the area and must never be.
        if (std::ranges::find(_tempBotsToBeDeletedOnceOver, bot) != _tempBotsToBeDeletedOnceOver.end())
            bot->Delete();
        else if (restarting && bot->HasSceneNode())
            bot->SceneNode().SetActive(false);
    }
    Bots.clear();
}

// The menu, the robot and the child are given back whatever the reason for ending. The classmates
// leave here only on a quit or a restart; after a completed run their borrowed settings come back
// through the Deleted handler.
Routine RobotTalkActivity::Cleanup() {
    HoldTheMenu(false);
    GiveBackTheRobotAndTheChild();
    const bool restarting = ActivitySequence.Get() && ActivitySequence->IsRestarting;
    if (!Completed || restarting) {
        co_yield MakeBotsRunOff();
        GiveBackTheClassmates();
    }
    // A run played to its end keeps its classmates for the celebration, which sends them away.
    co_yield LoadedActivityMainLoop::Cleanup();
}

// Passes on changes only, so giving back a menu this game never held leaves the button's state to
// others. Each hold needs a release; the end of the recording, the override prompt and cleanup all
// make one.
void RobotTalkActivity::HoldTheMenu(bool held) {
    if (held == _menuHeld)
        return;
    _menuHeld = held;
    Overlay::Get().SetMenuButtonInteractable(!held);
}

// The way out on deletion. Cleanup may have done some or all of this before, so the steps rest on
// flags and lists that make a second call harmless to the actors' controllers.
void RobotTalkActivity::GiveBackTheWorld() {
    HoldTheMenu(false);
    GiveBackTheRobotAndTheChild();
    GiveBackTheClassmates();
}

void RobotTalkActivity::GiveBackTheRobotAndTheChild() {
    if (auto* robot = Robot()) {
        Play(robot, ActorAnimations::Default());
        if (robot->Body)
            robot->Body->EndActivity();
        if (robot->Display) {
            robot->Display->SetSprite({});
            robot->Display->PlayFaceAnimation(Faces::NormalFace);
        }
        robot->SetActivityDisplayEnabled(false);
    }
    // The bubble is on the robot, which stays in the station: it goes with the game.
    if (_speechBar)
        _speechBar->SetSpeechBar(RobotSpeechBar::SpeechBarState::Inactive);
    HideSpeakingEffect();
    if (auto* player = Run().Child(); player && _playerPushed)
        if (auto* controller = player->GetActorController()) {
            // Cleared along with the pop, because a second pop would take away a controller this
            // game did not push.
            _playerPushed = false;
            controller->PopAnimationController();
            if (controller->IsStatic())
                controller->SetIsStatic(false);
        }
}

// Undoes the Borrowed records one by one; classmates deleted since then are skipped. The
// controller is popped only if it was pushed, and only a positive radius is put back, so an agent
// whose size was never saved keeps its own.
void RobotTalkActivity::GiveBackTheClassmates() {
    for (auto& borrowed : _borrowed) {
        auto* bot = borrowed.Bot.Get();
        if (!bot || bot->IsDeleted())
            continue;
        bot->HideOnActivityStart = borrowed.HideOnActivityStart;
        if (auto* controller = bot->GetActorController()) {
            if (borrowed.Pushed)
                controller->PopAnimationController();
            if (auto* agent = controller->Agent(); agent && borrowed.Radius > 0)
                agent->SetRadius(borrowed.Radius);
        }
    }
    // Emptied so that a later call cannot pop the same controllers twice.
    _borrowed.clear();
}

} // namespace Client::Activities::RobotTalk
