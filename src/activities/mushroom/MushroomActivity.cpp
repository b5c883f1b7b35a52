/*
 * Runs the mushroom race from loading to giving the child back to the world. LoadAllContent and
 * CreatePhysicals get the objects ready, RunActivityInternal sets the scene and plays the rounds
 * in turn, and PlayRound takes each through question, signs, revealed beds, recorded answer and
 * the pull that ends it. Waits are coroutine yields, during which the child may go, so the player
 * is looked up again after many of them. Mushrooms report pick-ups through
 * StudentCollectedMushroom, which feeds the game state's counts. Cleanup and GiveBackTheWorld both
 * undo the changes to the child's controller, the second when the activity is deleted.
 */
#include "activities/mushroom/MushroomActivity.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/common/ActivityFlags.h"
#include "activities/mushroom/Abilities.h"
#include "activities/mushroom/BetweenRoundPullMushroom.h"
#include "activities/mushroom/GardenBed.h"
#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivitySettings.h"
#include "activities/mushroom/MushroomCollectorHud.h"
#include "activities/mushroom/MushroomCollectors.h"
#include "activities/mushroom/MushroomGameState.h"
#include "activities/mushroom/PresentOptions.h"

#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"

#include "assets/Activities.h"
#include "assets/World.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"

namespace Client::Activities::MushroomCollector {

using Physicals::Actor;
using Settings = MushroomActivitySettings;
using Tech::Fernwick::InGameFlags;

MushroomActivity::MushroomActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoopCustomArea(blueprint) {
    // However the run ends, even quit in its first frame, the child gets the world back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBackTheWorld(); });
}

MushroomActivity::~MushroomActivity() = default;

Tech::Vexel::Assets::AssetKey MushroomActivity::StudentMushroomAnimController() {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::World::Physicals::Actors_::Player::StudentMushroomAnimController);
}

const MushroomAreaDetail& MushroomActivity::AreaDetail() const {
    return MushroomActivityAreaCollection::Get(SelectedAreaName == Areas::AreaNames::Undefined
                                                   ? Areas::AreaNames::Mushroom_World
                                                   : SelectedAreaName);
}

Physicals::Player* MushroomActivity::GetPlayer() const { return Run().Child(); }

// The positions are gathered in the order of GardenBeds, so the result is an index into that list;
// PlayRound reads a negative one as standing at no bed.
int32_t MushroomActivity::GardenBedNextTo(glm::vec3 position) const {
    std::vector<glm::vec3> beds;
    for (auto& bed : GardenBeds)
        beds.push_back(bed->Position());
    return GardenBed::GetGardenBedThatWeAreNextTo(beds, position);
}

int32_t MushroomActivity::GardenBedOfTheChild() const {
    auto* player = GetPlayer();
    if (!player || !player->HasSceneNode())
        return -1;
    return GardenBedNextTo(player->Position());
}

// Takes three indices in turn and leaves the cursor on the next, wrapping at the end. With 5 words
// and the cursor at 4 the options are 4, 0 and 1, and the cursor ends at 2. With 2 words and the
// cursor at 0 they are 0, 1 and 0, a repeat that PlayRound allows for. wordCount must be at least
// 1, as it is the divisor.
std::array<size_t, 3> MushroomActivity::TakeOptions(size_t wordCount, size_t& cursor) {
    std::array<size_t, 3> options{};
    for (auto& option : options) {
        option = cursor;
        cursor = (cursor + 1) % wordCount;
    }
    return options;
}

// The count goes up before the event, so listeners that read the game state see the new total. The
// event is raised even for a student without a state, or before RunActivityInternal has built
// _gameState.
void MushroomActivity::StudentCollectedMushroom(Mushroom& mushroom, Actor& student) {
    if (_gameState && _gameState->HasUserState(student))
        _gameState->GetUserState(student).MushroomCount += mushroom.Value();
    MushroomCollected.Raise(mushroom, student);
}

void MushroomActivity::PlayOneShot(Engine::EnumKey soundEvent) {
    ActivityMainLoopCustomArea::PlayOneShot(soundEvent, "MushroomGameVariations");
}

Engine::Ref<Tech::Vexel::PhysicalGeneric> MushroomActivity::EffectMaster(Engine::EnumKey effect) const {
    auto found = _effects.find(effect);
    return found == _effects.end() ? nullptr : found->second;
}

Engine::Ref<Physicals::Effect> MushroomActivity::SpawnEffect(Engine::EnumKey effect, glm::vec3 position,
                                                             float lifetimeSeconds) {
    auto clone = Physicals::Effect::Spawn(*this, Tech::Vexel::Assets::AssetKey(effect), position, {}, false);
    // A lifetime of 0 or less sets no timer, and the effect is then left for something else to
    // delete. The timer holds the effect weakly and checks it, as it may be deleted earlier.
    if (lifetimeSeconds > 0) {
        Engine::Weak<Physicals::Effect> weak(clone.Get());
        NewScheduleOncef(lifetimeSeconds, [weak] {
            if (auto c = weak.Lock(); c && !c->IsDeleted())
                c->Delete();
        });
    }
    return clone;
}

Tech::Flow::Routine MushroomActivity::LoadAllContent() {
    if (!GetPlayer())
        throw Engine::InvalidOperationError(
            "The mushroom race is run by the child of the world: enter the world first");
    if (!ActivityData)
        throw Engine::InvalidOperationError("The mushroom race was given no words");
    co_yield AssetLoader->Load();
    // Takes the child to the garden, then loads the race's objects there.
    co_yield ActivityMainLoopCustomArea::LoadAllContent();
    if (auto* entered = GetPlayer(); entered && entered->HasSceneNode())
        entered->SceneNode().SetActive(true);
}

// Makes the objects that RunActivityInternal later instantiates once they have loaded. The
// squirrel comes before PresentOptions, which is given a reference to it.
void MushroomActivity::CreatePhysicals() {
    _squirrel = Engine::New<Actor>(
        *this, "Squirrel", Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Actors::Squirrel));
    _betweenRoundPullMushroom = Engine::New<BetweenRoundPullMushroom>(*this);
    Collectors = Engine::New<MushroomCollectors>(*this);
    _presentOptions = Engine::New<PresentOptions>(*this, *_squirrel);
    _presentOptions->CorrectBedIdentified.Add(this, [this](glm::vec3 at) { CorrectBedIdentified.Raise(at); });
    Hud = Engine::New<MushroomCollectorHud>(*this);
    // The garden's gate is made from its template directly and loads with the rest.
    if (AreaDetail().Gate)
        _gate = Engine::New<Tech::Vexel::PhysicalGeneric>(
            *this,
            Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::MushroomCollector::Physicals::Gate));
    const auto& v = ActivityVariant();
    // Masters of what is cloned and moved about: the bomb, the ice, the power-ups' sparkles
    // that follow their holder, the celebration's fountain.
    for (auto key : {v.Ice, v.Bomb, v.BoostPowerupEffect, v.MagnetPowerupEffect, v.WowItemAnimations})
        _effects[key] = Engine::New<Tech::Vexel::PhysicalGeneric>(*this, Tech::Vexel::Assets::AssetKey(key));
    std::vector<Tech::Vexel::Assets::AssetKey> effects;
    for (auto key : {v.BombEffect, v.UpdraftEffect, v.ShockwaveEffect, v.StunnedEffect})
        effects.emplace_back(key);
    Physicals::Effect::Initialize(*this, std::move(effects));
}

void MushroomActivity::PostLoad() {
    // A run that ended while it loaded (its garden could not be reached) made no beds to spawn.
    if (_presentOptions)
        _presentOptions->SpawnBeds();
}

// Keeps the area camera's angle and backs off from the point along its view direction, which is +z
// turned by the rotation. With no rotation, a point of (0, 1, 0) and a distance of 3 put the
// camera at (0, 1, -3). Does nothing without an area camera or a live activity camera.
void MushroomActivity::CloseUpOn(glm::vec3 point, float distance, float seconds) {
    const auto& camera = AreaDetail().ActivityCamera;
    if (!camera || !ActivityCamera || ActivityCamera->IsDeleted())
        return;
    const glm::quat rotation = camera->Rotation();
    auto data = ActivityCamera->GetAsRuntimeCamera();
    data->SetPosition(point - rotation * glm::vec3(0, 0, 1) * distance);
    data->SetRotation(rotation);
    ActivityCamera->SetCamera(data, Enums::LerpMode::Smooth, seconds);
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> MushroomActivity::GetStartCameraData() const {
    return AreaDetail().ActivityCamera;
}

void MushroomActivity::ScreenShake(float amount, int count) {
    if (ActivityCamera && !ActivityCamera->IsDeleted())
        ActivityCamera->ScreenShake(amount, count);
}

bool MushroomActivity::ScreenIsShaking() const {
    return ActivityCamera && !ActivityCamera->IsDeleted() && ActivityCamera->ScreenIsShaking();
}

// Adds the race's own objects to the base class's list. Each is added only if it exists, so the
// call also works when CreatePhysicals has not run.
std::vector<Engine::Ref<Tech::Flow::Transient>>
MushroomActivity::GetTransientsToExcludeFromPhysicalsReset() const {
    auto excluded = ActivityMainLoop::GetTransientsToExcludeFromPhysicalsReset();
    // The classmates stay for the celebration.
    if (Collectors)
        for (auto& bot : Collectors->Collectors)
            excluded.push_back(bot);
    if (Hud)
        excluded.push_back(Hud);
    // The fountains of the celebration are copies of this one.
    if (auto wow = EffectMaster(ActivityVariant().WowItemAnimations))
        excluded.push_back(wow);
    return excluded;
}

void MushroomActivity::Suspend() {
    ActivityMainLoop::Suspend();
    _inputEnabled = false;
}

void MushroomActivity::Resume() {
    ActivityMainLoop::Resume();
    _inputEnabled = true;
}

void MushroomActivity::HandleInput() {
    ActivityMainLoop::HandleInput();
    // The race is on top of the world's screen, so the child walks by the race's input.
    if (auto* player = GetPlayer(); _inputEnabled && player && player->IsInstatiated())
        player->HandleInput();
}

Tech::Flow::Routine MushroomActivity::WaitWhileBotsStunned() {
    while (Collectors && Collectors->SomeoneIsStillStunning())
        co_yield nullptr;
}

// Sets up the child, the squirrel, the HUD, the scores and the classmates, then plays the rounds
// and records the play. CreatePhysicals must have run, as its objects are used without a null
// check; the squirrel, HUD, gate and pulling mushroom are left out if they did not load.
Tech::Flow::Routine MushroomActivity::RunActivityInternal() {
    auto* player = GetPlayer();
    if (!player || !player->GetActorController())
        throw Engine::InvalidOperationError("The mushroom race lost the child of the world");
    // The push waits, and the child may be gone when it ends, so the raw pointer is replaced from
    // the weak one before it is used again.
    Engine::Weak<Physicals::Player> weakPlayer(player);
    co_yield player->GetActorController()->PushAnimatorController(StudentMushroomAnimController());
    player = weakPlayer.Get();
    if (!player)
        co_return;
    auto* controller = player->GetActorController();
    // The speed and the Run default are meant for the race only; Cleanup and GiveBackTheWorld set
    // them to 1 and Best.
    controller->SetSpeedMultiplier(Settings::RunSpeed);
    controller->DefaultJourneySpeed = Physicals::JourneySpeed::Run;

    if (_squirrel->IsLoaded()) {
        _squirrel->Instantiate(AreaDetail().Squirrel->Transform);
        if (auto* squirrel = _squirrel->GetActorController()) {
            squirrel->Warp(AreaDetail().Squirrel->Transform);
            squirrel->SetAsStatic(true);
        }
    }
    _gameState = std::make_unique<MushroomActivityGameState>(*this);
    // Read here and written back plus one only after Complete, so a run that is quit midway does
    // not count as a play.
    _playCount = Common::ActivityFlags::Get(InGameFlags::MushroomActivity_PlayCont, 0);
    if (Hud->IsLoaded()) {
        Hud->Instantiate();
        Hud->SetCanvasAsParent();
        std::vector<Actor*> bots;
        for (auto& bot : Collectors->Collectors)
            bots.push_back(bot.Get());
        Hud->SetBots(bots);
    }
    _gameState->AddUser(*player);
    for (auto& bot : Collectors->Collectors)
        _gameState->AddUser(*bot);
    if (_gate && _gate->IsLoaded())
        _gate->Instantiate(AreaDetail().Gate->Transform);
    if (_betweenRoundPullMushroom->IsLoaded())
        _betweenRoundPullMushroom->Instantiate(AreaDetail().Centre->Position());
    co_yield Collectors->StartStudents();
    _presentOptions->CreateProps();
    GardenBed::SetupSpecialMushroomChances(_playCount, RoundCount);
    co_yield Cinecameras::Cinecamera::LerpDuration;
    co_yield ActivityMainLoopCustomArea::RunActivityInternal();

    // The cursor lives across rounds, so each takes up the words where the last stopped: with 9
    // words, round 0 uses 0 to 2 and round 1 uses 3 to 5. PlayRound holds it by reference, which
    // works because this routine waits for each round to end.
    size_t cursor = 0;
    for (int32_t round = 0; round < RoundCount; ++round)
        co_yield PlayRound(round, cursor);

    co_yield 3000;
    Complete();
    Common::ActivityFlags::Set(InGameFlags::MushroomActivity_PlayCont, _playCount + 1);
    _inputEnabled = false;
}

// Plays one round in a fixed order, moving MushroomActivityState along as it goes. The right bed
// is set before the classmates run and the signs appear, and the answer is read only after the
// beds are revealed.
Tech::Flow::Routine MushroomActivity::PlayRound(int32_t round, size_t& cursor) {
    MushroomActivityState = ActivityState::Await;
    RoundNumber = round;
    const auto& words = ActivityData->Words();
    const auto indices = TakeOptions(words.size(), cursor);
    RoundOptions = indices;
    std::array<Engine::Ref<WordAssets>, 3> options;
    for (size_t i = 0; i < 3; ++i) {
        options[i] = AssetLoader->Get(words[indices[i]]->ElementID().ToString());
        // A word without loaded assets still gets an option, with its element id as the text, so
        // the round can go on.
        if (!options[i]) {
            options[i] = Engine::New<WordAssets>();
            options[i]->Text = words[indices[i]]->ElementID().ToString();
        }
    }
    const size_t question = static_cast<size_t>(Tech::General::Rand::NextInt(3));
    // The right bed is the first that shows the question's word.
    size_t correct = question;
    // Matters when options repeat: with indices 0, 1, 0 and question 2, the loop stops at i = 0
    // and bed 0 is the right one.
    for (size_t i = 0; i < 3; ++i)
        if (indices[i] == indices[question]) {
            correct = i;
            break;
        }
    MushroomActivityState = ActivityState::QuestionDisplayed;
    _presentOptions->DisplayQuestion(options[question]);
    _presentOptions->CorrectGardenBedIndex = static_cast<int32_t>(correct);
    ActivityManager::FireNextRoundVisible();
    co_yield 1000;
    co_yield WaitWhileBotsStunned();
    Collectors->RunToRandomGardenBed(GardenBeds, static_cast<int32_t>(correct));
    MushroomActivityState = ActivityState::AnswerChoicesAppeared;
    co_yield _presentOptions->ShowAnswerSignsAndWait(options);
    MushroomActivityState = ActivityState::GardenBedsRevealed;
    co_yield _presentOptions->RevealGardenbeds();
    MushroomsSpawned.Raise();
    const bool right = _presentOptions->Correct;
    // One answer a round: where the child stood when the beds were revealed.
    BeginQuestion(words[indices[question]].Element());
    RecordAnswer(right);
    // FrozenIce is taken off the child and the classmates before the walk back and the pull, both
    // of which need them able to move.
    if (auto* player = GetPlayer())
        Ability::Remove<FrozenIce>(*this, *player);
    for (auto& bot : Collectors->Collectors)
        Ability::Remove<FrozenIce>(*this, *bot);
    co_yield WaitWhileBotsStunned();
    Collectors->ReturnToTeacher();
    MushroomActivityState = ActivityState::RoundEnded;
    _betweenRoundPullMushroom->Appear();
    co_yield 750;

    std::vector<Engine::Ref<Actor>> everybody;
    for (auto& bot : Collectors->Collectors)
        everybody.emplace_back(bot.Get());
    if (auto* player = GetPlayer())
        everybody.emplace_back(player);
    for (auto& actor : everybody)
        if (auto* c = actor->GetActorController()) {
            c->StopMoving();
            // While DenialOfMoving is set, Mushroom::PickedUp also returns false, so a held actor
            // picks nothing during the pull.
            if (Settings::ShouldDenyInput)
                c->DenialOfMoving = true;
        }
    if (_betweenRoundPullMushroom->IsInstatiated())
        co_yield _betweenRoundPullMushroom->PullStudents(everybody);
    _betweenRoundPullMushroom->Disappear();
    // Runs under the same ShouldDenyInput setting as the loop that set the hold, so what was held
    // there is released here.
    for (auto& actor : everybody)
        if (auto* c = actor->GetActorController(); c && Settings::ShouldDenyInput)
            c->DenialOfMoving = false;
    // Waits up to 3 seconds for the child to leave the beds, and stops early once the child is
    // next to none of them or is gone.
    auto countdown = NewTimer(3000);
    while (!countdown->IsDeleted()) {
        auto* player = GetPlayer();
        if (!player || !player->HasSceneNode() || GardenBedNextTo(player->Position()) < 0)
            break;
        co_yield nullptr;
    }
    RoundEnded.Raise(round);
}

// Drops the live mushrooms and the abilities, puts the child's controller back to its settings
// outside the race and clears the round. The base class's cleanup comes last.
Tech::Flow::Routine MushroomActivity::Cleanup() {
    Mushrooms.clear();
    Ability::Clear(*this);
    if (auto* player = GetPlayer()) {
        player->Resume();
        if (auto* controller = player->GetActorController()) {
            controller->SetSpeedMultiplier(1.0f);
            controller->Unfreeze();
            controller->SetAnimFloat("Prop", 0);
            controller->DefaultJourneySpeed = Physicals::JourneySpeed::Best;
            controller->DenialOfMoving = false;
            controller->SetAgentActive(true);
            NewCoroutine([weak = Engine::Weak<Actor>(player)] { return PresentOptions::IGetBackUp(weak); });
            // A run quit before RunActivityInternal pushed its animator controller may have
            // nothing to pop.
            if (controller->AnimatorControllerDepth() > 0)
                co_yield controller->PopAnimationController();
        }
    }
    // A run quit while it loaded made no round to clean up.
    if (_presentOptions)
        co_yield _presentOptions->CleanupRound();
    co_yield ActivityMainLoop::Cleanup();
}

// Called from the Deleted handler whether or not Cleanup ran, so its steps must bear following the
// same steps there. It is a plain function and cannot wait, so the pop is started without waiting
// for its end.
void MushroomActivity::GiveBackTheWorld() {
    if (_gaveBack)
        return;
    _gaveBack = true;
    DestroyActivityCamera();
    Ability::Clear(*this);
    Mushrooms.clear();
    // Cleanup does not clear the masters or the beds itself, so this is where the activity lets go
    // of them.
    MushroomMasters.clear();
    GardenBeds.clear();
    if (auto* player = GetPlayer())
        if (auto* controller = player->GetActorController()) {
            controller->SetSpeedMultiplier(1.0f);
            controller->DenialOfMoving = false;
            controller->DefaultJourneySpeed = Physicals::JourneySpeed::Best;
            if (controller->IsStatic())
                controller->Unfreeze();
            if (controller->AnimatorControllerDepth() > 0)
                controller->PopAnimationController();
        }
}

} // namespace Client::Activities::MushroomCollector
