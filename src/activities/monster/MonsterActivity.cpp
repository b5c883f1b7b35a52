/*
 * Runs a whole monster game, from loading to giving the child back to the world. LoadAllContent
 * fetches the words and the player's animator, RunActivityInternal puts the child in place and
 * brings in the creatures, and PlayRound then plays one word at a time. In a round the monster
 * advances over up to three stops; a right answer defeats it, a third wrong one costs a creature.
 * The game's animator is pushed on the player and later popped, by Cleanup or when the run is
 * deleted, and _pushedController tells whether that pop is still owed.
 */
#include "activities/monster/MonsterActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/monster/Inputs.h"
#include "activities/monster/LittleCreatures.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/MonsterEncounter.h"
#include "activities/monster/MonsterEnemy.h"
#include "activities/monster/SignHeader.h"
#include "activities/monster/SpellHint.h"
#include "activities/monster/StarAccumulation.h"

#include "animations/World/Physicals/Actors/Player/StudentSpellfightingAnimController.h"
#include "world/actors/ActorController.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "services/accounts/Analytics.h"

#include "assets/World.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <limits>

namespace Client::Activities::Monster {

using Settings = MonsterActivitySettings;
using Tech::Fernwick::InteractiveWorldObserver;
using PlayerStates = Client::Animations::World::Physicals::Actors::Player::
    StudentSpellfightingAnimController::StudentSpellfightingAnimControllerAnimations;

// ---- The words and the sounds ----

bool MonsterActivityLearningData::GetNextWord(WordElement& word) {
    // With three words and a limit of at least three, the fourth call returns false and leaves the
    // word untouched.
    if (HandedOut >= Settings::MaximumRound || HandedOut >= static_cast<int32_t>(CurriculumWords.size()))
        return false;
    word = CurriculumWords[static_cast<size_t>(HandedOut)];
    // Counts the word before its round starts, since PlayRound reads it back at HandedOut - 1.
    ++HandedOut;
    return true;
}

void MonsterActivitySounds::ReplaceCurrentlyVocalisedWord(Engine::Ref<Tech::Flow::Transient> transient) {
    // A new word cuts off the one still sounding; passing null just silences it, and passing the
    // current one again leaves it running.
    if (_current && !_current->IsDeleted() && _current != transient)
        _current->Delete();
    _current = std::move(transient);
}

bool MonsterActivitySounds::IsVocalisingWord() const { return _current && !_current->IsDeleted(); }

// ---- The main loop ----

MonsterActivity::MonsterActivity(const ActivityBlueprint& blueprint) : ActivityMainLoopCustomArea(blueprint) {
    // However the run ends, even quit in its first frame, the child gets the world back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBackTheWorld(); });
}

MonsterActivity::~MonsterActivity() = default;

Tech::Vexel::Assets::AssetKey MonsterActivity::StudentSpellfightingAnimController() {
    return Tech::Vexel::Assets::AssetKey(Engine::EnumKey(
        Client::Assets::World::Physicals::Actors_::Player::StudentSpellfightingAnimController));
}

const MonsterAreaDetail& MonsterActivity::AreaDetail() const {
    return MonsterActivityCollection::Get(SelectedAreaName == Areas::AreaNames::Undefined
                                              ? Areas::AreaNames::Monster_Garden
                                              : SelectedAreaName);
}

// The child can go while a routine waits, so callers look it up again afterwards and check for
// null.
Physicals::Player* MonsterActivity::GetPlayer() const { return Run().Child(); }

int32_t MonsterActivity::StarCount() const {
    // A star for each monster beaten at its first stop: each round's answer there.
    return AnswerCounts().RightFirstTime;
}

AnswerParticle* MonsterActivity::GlowMaster(bool max) const { return (max ? _glowMax : _glowMin).Get(); }

void MonsterActivity::PlayOneShot(Engine::EnumKey soundEvent) {
    ActivityMainLoopCustomArea::PlayOneShot(soundEvent, "MonsterGameVariation");
}

void MonsterActivity::ScreenShake(float amount, int count) {
    if (ActivityCamera && !ActivityCamera->IsDeleted())
        ActivityCamera->ScreenShake(amount, count, std::nullopt, true);
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> MonsterActivity::GetStartCameraData() const {
    return AreaDetail().ActivityCamera;
}

std::vector<Engine::Ref<Tech::Flow::Transient>>
MonsterActivity::GetTransientsToExcludeFromPhysicalsReset() const {
    auto excluded = ActivityMainLoop::GetTransientsToExcludeFromPhysicalsReset();
    if (CreaturesContainer) {
        excluded.push_back(CreaturesContainer);
        for (const auto& creature : CreaturesContainer->Creatures)
            excluded.push_back(creature);
    }
    // The celebration reads the stars, and the child sees them to its end.
    if (Stars)
        excluded.push_back(Stars);
    return excluded;
}

void MonsterActivity::InitMonsterMasters() {
    const auto count = static_cast<int32_t>(ActivityVariant().Monsters.size());
    if (count == 0)
        return;
    // With four monsters, randomising makes masters 0 to 3 and PlayRound draws one each round;
    // otherwise a single number is drawn here and that monster comes in all rounds.
    if (Settings::RandomiseMonsterDuringSession) {
        for (int32_t i = 0; i < count; ++i)
            _monsterMasters.push_back(Engine::New<MonsterEnemy>(*this, i));
    } else {
        _monsterMasters.push_back(Engine::New<MonsterEnemy>(*this, Tech::General::Rand::NextInt(0, count)));
    }
}

void MonsterActivity::CreatePhysicals() {
    LearningItems = Engine::New<MonsterActivityLearningData>(*this);
    Sounds = Engine::New<MonsterActivitySounds>(*this);
    CreaturesContainer = Engine::New<LittleCreaturesContainer>(*this);
    Stars = Engine::New<StarAccumulation>(*this);
    InitMonsterMasters();
    _signHeaderMaster = Engine::New<SignHeader>(*this);
    Engine::New<SpellHint>(*this);
    _glowMin = Engine::New<AnswerParticle>(*this, false);
    _glowMax = Engine::New<AnswerParticle>(*this, true);
    // The answer category decides the input, so ActivityData must be set before this runs. The
    // master returned is not kept here; making it now has it in place before the first encounter.
    Inputs::FirstOrNewInputMasterForLearning(*this, ActivityData->AnswerCategory());
}

Tech::Flow::Routine MonsterActivity::LoadAllContent() {
    if (!GetPlayer())
        throw Engine::InvalidOperationError(
            "The monster game is played by the child of the world: enter the world first");
    if (!ActivityData)
        throw Engine::InvalidOperationError("The monster game was given no words");
    // The words' pictures and sounds first, then the child is taken to the monster place and
    // the game's objects load there.
    if (ActivityData->AnswerCategory() == LearningCategory::Phonic ||
        ActivityData->QuestionCategory() == LearningCategory::Phonic)
        co_yield AssetLoader->LoadPhonemes();
    co_yield AssetLoader->Load();
    co_yield ActivityMainLoopCustomArea::LoadAllContent();
    // The run may have been told to quit during the waits above; the words and the animator are
    // then not needed.
    if (auto* sequence = ActivitySequence.Get(); sequence && sequence->IsQuiting)
        co_return;
    LearningItems->CurriculumWords = ActivityData->Words();
    auto controller = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
        StudentSpellfightingAnimController(), this);
    co_yield controller;
    // A controller that did not load leaves _playerController empty, and RunActivityInternal then
    // plays on without a push.
    if (controller->Available())
        _playerController = controller->Value();
    if (auto* entered = GetPlayer(); entered && entered->HasSceneNode())
        entered->SceneNode().SetActive(true);
}

Engine::Ref<Tech::Vexel::Physical> MonsterActivity::Pick(glm::vec2 screenPosition) const {
    return PickInteractable(screenPosition);
}

void MonsterActivity::Suspend() {
    ActivityMainLoop::Suspend();
    if (auto* player = GetPlayer())
        player->Suspend();
}

void MonsterActivity::Resume() {
    ActivityMainLoop::Resume();
    if (auto* player = GetPlayer())
        player->Resume();
}

void MonsterActivity::HandleInput() { ActivityMainLoop::HandleInput(); }

Tech::Flow::Routine MonsterActivity::RunActivityInternal() {
    co_yield ActivityMainLoopCustomArea::RunActivityInternal();
    auto* player = GetPlayer();
    if (!player || !player->GetActorController())
        throw Engine::InvalidOperationError("The monster game lost the child of the world");
    // The push takes time and the child may go meanwhile, so the raw pointer is read again from
    // the weak one afterwards.
    Engine::Weak<Physicals::Player> weakPlayer(player);
    if (_playerController) {
        // Counted as pushed from the start: a run that goes while the push is under way still
        // gives the child its own animator back once the push has ended.
        _pushedController = true;
        // Kept in a member so that Cleanup and PopAfterPush can wait for the push to end before
        // they pop.
        _push = player->GetActorController()->PushAnimatorController(_playerController);
        co_yield _push;
    }
    if (!(player = weakPlayer.Get()))
        co_return;
    player->Resume();
    auto* controller = player->GetActorController();
    if (AreaDetail().Player)
        controller->Warp(AreaDetail().Player->Position(), AreaDetail().Player->Rotation());
    controller->PlayAnimation(PlayerStates::SpellFightingIdle, 0, std::nullopt, 0.35f);
    // Holds the start while the sequence is suspended; a sequence that has gone also ends the
    // wait.
    while (auto* sequence = ActivitySequence.Get()) {
        if (!sequence->IsSuspended)
            break;
        co_yield nullptr;
    }

    MonsterActivityState = ActivityState::Started;
    if (CreaturesContainer->IsLoaded())
        CreaturesContainer->Instantiate();
    if (Stars->IsLoaded()) {
        Stars->Instantiate();
        Stars->SetCanvasAsParent();
    }
    co_yield CreaturesContainer->Enter();
    MonsterActivityState = ActivityState::VictimsEntered;

    // There are two ways out: GetNextWord has no more to give, or the last creature is gone. With
    // five creatures and enough words and rounds, the fifth lost round ends the game.
    while (true) {
        WordElement word;
        if (!LearningItems->GetNextWord(word))
            break;
        ++RoundNumber;
        co_yield PlayRound();
        if (CreaturesContainer->Creatures.empty())
            break;
    }
    co_yield 2000;
    // Each round's first answer is recorded, and a star is the first answer right: the result
    // is the stars out of the rounds.
    Complete(DidSomeCheat);
}

Tech::Flow::Routine MonsterActivity::PlayRound() {
    // HandedOut is at least 1 here, because GetNextWord has just succeeded; in the first round the
    // index is 0.
    const WordElement word =
        LearningItems->CurriculumWords[static_cast<size_t>(LearningItems->HandedOut - 1)];
    auto master = Tech::General::Rand::RandomItem(_monsterMasters);
    auto monster = Engine::Cast<MonsterEnemy>(master->CloneInstantiate());
    auto encounter = Engine::New<MonsterEncounter>(*this, word, monster);
    // The member is weak: this routine holds the encounter and deletes it at either end of the
    // round.
    ActiveEncounter = Engine::Weak<MonsterEncounter>(encounter.Get());
    co_yield encounter->Prepare();
    CurrentSignHeader = Engine::Cast<SignHeader>(_signHeaderMaster->CloneInstantiate());
    co_yield CurrentSignHeader->Prepare(encounter->Question);
    _roundDefeated = false;
    CurrentMonsterStopPoint = 1;
    co_yield monster->Enters();
    MonsterActivityState = ActivityState::MonsterEntered;
    co_yield CurrentSignHeader->Enters();
    MonsterActivityState = ActivityState::SignEntered;
    while (true) {
        co_yield encounter->Spawn();
        co_yield CurrentSignHeader->Activate(true);
        MonsterActivityState = ActivityState::QuestionAsked;
        co_yield 10;
        co_yield encounter->Combat(CurrentMonsterStopPoint);
        MonsterActivityState = ActivityState::AnswerAnswered;
        co_yield 10;
        const bool success = encounter->CombatResult == MonsterEncounter::CombatResultType::MonsterDefeat;
        // The round's word is one question, answered at each stop the monster makes; by the
        // game's rule only the answer at the first stop reaches the learning model.
        if (CurrentMonsterStopPoint == 1)
            BeginQuestion(word.Element());
        // Runs at each stop, while BeginQuestion is not repeated, so a right answer at the second
        // stop belongs to the same question and earns no star.
        RecordAnswer(success);
        if (success) {
            if (CurrentSignHeader)
                CurrentSignHeader->Delete();
            CurrentSignHeader = nullptr;
            monster->Delete();
            encounter->Delete();
            _roundDefeated = true;
            std::string type =
                ActivitySequence ? std::string(Engine::EnumName(ActivitySequence->Type)) : "Battle";
            InteractiveWorldObserver::Report(InteractiveWorldObserver::Action::ScoreActivity,
                                             type + "/BeatenMonster");
            // Listeners hear of the end at once; the state follows after a pause of 1000, so the
            // two do not change together.
            RoundEnded.Raise();
            co_yield 1000;
            MonsterActivityState = ActivityState::RoundEnded;
            co_return;
        }
        // After a miss, stop 1 becomes 2 and the monster runs midway, 2 becomes 3 and it runs to
        // the creatures, and 3 becomes 4, which leaves the loop.
        ++CurrentMonsterStopPoint;
        if (CurrentMonsterStopPoint == 2) {
            co_yield monster->RunsToMidway();
            continue;
        }
        if (CurrentMonsterStopPoint == 3) {
            co_yield monster->RunsToCreatures();
            continue;
        }
        break;
    }
    // The third wrong answer: the monster carries a creature off.
    if (CurrentSignHeader) {
        co_yield CurrentSignHeader->Exits(false);
        CurrentSignHeader->Delete();
        CurrentSignHeader = nullptr;
    }
    // Taken before Shuffle starts, because that picks its state from the number left: five becomes
    // four here.
    auto creature = CreaturesContainer->TakeOne();
    co_yield monster->GrabCreature(creature);
    MonsterActivityState = ActivityState::CreatureKidnapped;
    // The shuffle runs beside the monster's exit instead of holding it up. It is skipped when no
    // creature is left, as ShuffleState throws for 0.
    if (!CreaturesContainer->Creatures.empty())
        NewCoroutine(&LittleCreaturesContainer::Shuffle, CreaturesContainer.Get());
    if (auto* player = GetPlayer())
        if (auto* controller = player->GetActorController())
            controller->PlayAnimation(PlayerStates::SpellfightingNay, 0, std::nullopt, 0.2f);
    co_yield monster->Exits();
    // The creature is out of the container's list by now, so this round has to delete it, and does
    // so after the exit because the monster is carrying it.
    if (creature)
        creature->Delete();
    monster->Delete();
    encounter->Delete();
    RoundEnded.Raise();
    co_yield 2000;
    MonsterActivityState = ActivityState::RoundEnded;
}

namespace {
/// Pops the game's animator once its push has ended, on the child's own time.
Tech::Flow::Routine PopAfterPush(Engine::Ref<Tech::Flow::Coroutine> push,
                                 Engine::Weak<Physicals::Player> player) {
    // The wait keeps the pop from overtaking a push still under way.
    if (push && !push->IsDeleted())
        co_yield push;
    // Looked up after the wait, when the child may be gone; a depth of 0 means nothing is left to
    // pop.
    auto* child = player.Get();
    if (auto* controller = child ? child->GetActorController() : nullptr;
        controller && controller->AnimatorControllerDepth() > 0)
        co_yield controller->PopAnimationController();
}
} // namespace

void MonsterActivity::PopPlayerController() {
    if (!_pushedController)
        return;
    // Cleared before the pop starts, so a second call finds nothing owed and does not pop again.
    _pushedController = false;
    auto* player = GetPlayer();
    if (!player)
        return;
    Engine::Weak<Physicals::Player> weak(player);
    // Run by the player, because the activity is being deleted when GiveBackTheWorld calls this
    // from the Deleted handler. The lambda copies _push and a weak player and does not touch the
    // activity.
    player->NewCoroutine([push = _push, weak] { return PopAfterPush(push, weak); });
}

Tech::Flow::Routine MonsterActivity::Cleanup() {
    if (auto* player = GetPlayer())
        player->Resume();
    // A finished run keeps the game's animator for its celebration, whose end gives it back; a
    // run that is quit or restarted gives it back now.
    auto* sequence = ActivitySequence.Get();
    // A completed run that is neither quitting nor restarting leaves _pushedController set, so
    // PopPlayerController still pops when the run is deleted.
    const bool celebrating = Completed && sequence && !sequence->IsQuiting && !sequence->IsRestarting;
    if (!celebrating && _pushedController) {
        _pushedController = false;
        if (_push && !_push->IsDeleted())
            co_yield _push;
        if (auto* player = GetPlayer())
            if (auto* controller = player->GetActorController();
                controller && controller->AnimatorControllerDepth() > 0)
                co_yield controller->PopAnimationController();
    }
    co_yield ActivityMainLoop::Cleanup();
}

void MonsterActivity::GiveBackTheWorld() {
    // The flag lets the rest run once, however often this is called.
    if (_gaveBack)
        return;
    _gaveBack = true;
    DestroyActivityCamera();
    // A run quit while held (the pause menu, the monkey) leaves the child held with it.
    if (auto* player = GetPlayer())
        player->Resume();
    PopPlayerController();
}

} // namespace Client::Activities::Monster
