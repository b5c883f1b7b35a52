/*
 * Runs one shift of the shop game from loading to clean-up. The constructor turns the scenario's
 * items into indices into one list of distinct words, and the item tracker, the customers and the
 * item counts work with those indices. LoadAllContent fetches the settings and store pieces;
 * RunActivityInternal then builds the store, opens the iris, plays the intro and hands over to the
 * playing phase, asking Quitting between stages. Cleanup undoes what the shift did to the child
 * and the world, however far the run got.
 */
#include "activities/shop/OrvaneMartActivity.h"

#include "activities/ActivityRun.h"

#include "activities/ActivitySequence.h"
#include "activities/shop/BasePhase.h"
#include "activities/shop/Customer.h"
#include "activities/shop/IntroPhase.h"
#include "activities/shop/ItemTracker.h"
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/NPCDirector.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/OrvaneMartEssentials.h"
#include "activities/shop/OrvaneMartIntroFade.h"
#include "activities/shop/OrvaneMartLevel.h"
#include "activities/shop/OrvaneMartOutfitOverride.h"
#include "activities/shop/OrvaneMartSettings.h"
#include "activities/shop/PlayTimer.h"
#include "activities/shop/PlayingPhase.h"
#include "activities/shop/SessionScores.h"
#include "activities/shop/ShopAlerts.h"
#include "activities/shop/ShopHazards.h"
#include "activities/shop/ShopItems.h"
#include "activities/shop/StoreLoading.h"
#include "activities/shop/levelgen/GridPiece.h"

#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"
#include "assets/Activities.h"
#include "assets/World.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "world/actors/ActorController.h"
#include "world/actors/KidCustomizer.h"
#include "world/cameras/CameraControllers.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/ScopedDialogue.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"
#include "framework/flow/Timer.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::Activities::OrvaneMart {

using Tech::Flow::Routine;
using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;

namespace {

/// What the shop keeps from one run to the next on purpose: the play time a tester set.
struct OrvaneMartMemory {
    std::optional<float> PlayTimeOverride;
};

} // namespace

OrvaneMartIntroFade* OrvaneMartActivity::IntroTransition() const noexcept { return _introFade.Get(); }

// Reached from RunActivityInternal, Cleanup and the destructor, so one run may ask more than once.
// When the fade is gone, or TransplantInternal has moved it to a later run, the call does nothing.
void OrvaneMartActivity::OpenIntroTransition() {
    if (auto* fade = _introFade.Get())
        fade->ContinueExit();
}

Engine::Ref<Areas::Transitions::Transition>
OrvaneMartActivity::CreateEnterTransition(Tech::Vexel::Scope& scope) {
    auto fade = Engine::New<OrvaneMartIntroFade>(scope);
    // The weak reference does not keep the fade alive, and each call replaces it, so the activity
    // steers just the newest fade.
    _introFade = Engine::Weak<OrvaneMartIntroFade>(fade.Get());
    return fade;
}

Engine::Ref<Areas::Transitions::Transition>
OrvaneMartActivity::CreateRestartTransition(Tech::Vexel::Scope& scope) {
    // On a restart _introFade points at the fade meant for the next run, until that run's
    // TransplantInternal takes it.
    return CreateEnterTransition(scope);
}

Routine OrvaneMartActivity::TransplantInternal(Engine::Ref<ActivityMainLoop> oldMainLoop) {
    // The old run goes before this one's store is built: the iris is this run's to open.
    if (auto* old = dynamic_cast<OrvaneMartActivity*>(oldMainLoop.Get())) {
        _introFade = old->_introFade;
        // The old run's Cleanup and destructor both call OpenIntroTransition; were its reference
        // still set, they would open the iris before the new store stands.
        old->_introFade = {};
    }
    // oldMainLoop is moved away here, so the raw pointer taken from it is used only above this
    // line.
    co_yield ActivityMainLoopCustomArea::TransplantInternal(std::move(oldMainLoop));
}

std::optional<float>& OrvaneMartActivity::PlayTimeOverride() {
    // Hands out a reference into the stored memory, so a caller sets or clears the override by
    // assigning to the result.
    return ActivityMemory::Of<OrvaneMartMemory>().PlayTimeOverride;
}

// The order of the body matters. IndexWords has to run before the counts, the tracker and the
// director are made, since they read _words or _challengeWords. The essentials must exist before
// the basket manager's callbacks take a weak reference to them, and the basket manager before
// SetupCustomerEvents receives it.
OrvaneMartActivity::OrvaneMartActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoopCustomArea(blueprint), _sessionScores(Engine::New<SessionScores>()),
      _playTimer(Engine::New<PlayTimer>(*this)),
      _levelGenerator(Engine::New<LevelGenerator>(StoreEssentialPieces{})) {
    RegisterLevelGenComponentKinds();
    _levelGenerator->SetHazardBlueprints({Engine::New<BucketHazard>(*this)});
    _playTimer->Finished.Add(this, [this] { _timeUp = true; });
    // With no child in the world, construction still goes through without an outfit record;
    // LoadAllContent is where the run then stops with an error.
    if (auto* player = Run().Child()) {
        player->SetListenForCollisions(true);
        // Records the child's own outfit, which clean-up gives back.
        _outfitOverride = Engine::New<OrvaneMartOutfitOverride>(*player);
    }
    _essentials = Engine::New<OrvaneMartEssentials>(*this);
    IndexWords();
    // Counts how often each word is asked for over all challenges. With two words and the
    // challenges [0, 1] and [0], wanted ends as [2, 1].
    std::vector<int32_t> wanted(_words.size(), 0);
    for (const auto& words : _challengeWords)
        for (size_t word : words)
            ++wanted[word];
    // The lambdas below go to helpers the activity itself owns. A strong reference in one that is
    // kept would form a cycle and hold the run in memory.
    Engine::Weak<OrvaneMartActivity> self(this);
    // Word assets are fetched through a callback because the asset loader's Load runs only later,
    // in LoadAllContent.
    _itemTracker = Engine::New<ItemTracker>(*this, _words, wanted, [self](size_t word) {
        auto* activity = self.Get();
        return activity ? activity->WordAssetsOf(word) : nullptr;
    });
    // The stand's two points are the store shell's, wherever the store puts its entryway.
    Engine::Weak<OrvaneMartEssentials> shell(_essentials.Get());
    // Both callbacks give an empty result while the shell or its point is missing. StartupRoutine
    // instantiates the shell before it calls SpawnBasket, so the points are looked up late rather
    // than read here.
    _basketManager = Engine::New<BasketManager>(
        *this,
        [shell]() -> BasketManager::Place {
            auto* essentials = shell.Get();
            auto* point = essentials ? essentials->BasketLocation() : nullptr;
            if (!point)
                return std::nullopt;
            return std::make_pair(point->Position(), point->Rotation());
        },
        [shell]() -> Engine::Transform* {
            auto* essentials = shell.Get();
            return essentials ? essentials->BasketSpawn() : nullptr;
        });
    _npcDirector = Engine::New<NPCs::NPCDirector>(*this, _challengeWords);
    _npcDirector->SetupCustomerEvents(
        [self]() -> HazardPhysical* {
            auto* activity = self.Get();
            return activity ? activity->_levelGenerator->GetRandomInactiveHazard() : nullptr;
        },
        [self](NPCs::Customer* customer) {
            if (auto* activity = self.Get())
                activity->SwitchToDialogueCamera(customer);
        },
        *_basketManager);
    // Repeats count, as _challengeWords keeps them: bread, bread, milk gives 3. An index past the
    // last challenge gives 0 instead of reading out of range, the same answer as for a challenge
    // without items.
    _npcDirector->CoreCustomerEvents->ChallengeItemCount = [self](size_t challenge) -> int32_t {
        auto* activity = self.Get();
        return activity && challenge < activity->_challengeWords.size()
                   ? static_cast<int32_t>(activity->_challengeWords[challenge].size())
                   : 0;
    };
    _playingPhase = Engine::New<PlayingPhase>(*this, *_sessionScores, *_npcDirector, *_itemTracker);
    _orvaneMartUniform = Engine::New<Tech::Vexel::PhysicalGeneric>(
        *this, AssetKey(Client::Assets::Activities::OrvaneMart_::Physicals::OrvaneMartOutfit));
    // A dialogue left running in the world is ended before the shop's own start.
    if (auto* manager = Dialogue::DialogueManager::Instance())
        if (auto* running = manager->Dialogue(); running && !running->IsDeleted())
            running->ForceQuit(true);
}

// Covers a run destroyed before RunActivityInternal or Cleanup could open its iris.
OrvaneMartActivity::~OrvaneMartActivity() { OpenIntroTransition(); }

// Numbers each distinct word by first appearance and rewrites the challenges in those numbers. The
// challenges [milk, bread] and [bread, egg, bread] give _words = [milk, bread, egg] and
// _challengeWords = [[0, 1], [1, 2, 1]]. Without data both lists stay empty.
void OrvaneMartActivity::IndexWords() {
    _words.clear();
    _challengeWords.clear();
    const auto* data = ActivityData.Get();
    if (!data)
        return;
    for (const auto& challenge : data->Challenges) {
        // Added before the null check, so that positions here match positions in the data's
        // Challenges; a null challenge becomes an empty list.
        auto& words = _challengeWords.emplace_back();
        if (!challenge)
            continue;
        for (const auto& item : challenge->Items) {
            // Null items are dropped, so a list here can be shorter than the challenge's Items.
            if (!item)
                continue;
            auto found = std::find(_words.begin(), _words.end(), item);
            if (found == _words.end()) {
                _words.push_back(item);
                // push_back can reallocate and invalidates the old end iterator, so the position
                // is taken again from the new end.
                found = std::prev(_words.end());
            }
            words.push_back(static_cast<size_t>(found - _words.begin()));
        }
    }
}

std::optional<size_t> OrvaneMartActivity::WordIndex(const ItemWordRef& word) const {
    auto found = std::find(_words.begin(), _words.end(), word);
    if (found == _words.end())
        return std::nullopt;
    return static_cast<size_t>(found - _words.begin());
}

Engine::Ref<GameWorld::Learning::Assets::WordAssets> OrvaneMartActivity::WordAssetsOf(size_t word) const {
    // An index out of range, a null word and a loader not yet made all give null, so a caller has
    // to check the result.
    if (word >= _words.size() || !_words[word] || !AssetLoader)
        return nullptr;
    return AssetLoader->Word(_words[word]->ID);
}

void OrvaneMartActivity::RegisterAnswer(bool correct) {
    // Each customer served answers the run's scenario; data made without one has nothing to
    // register against, and its answers are kept all the same.
    if (const auto* data = ActivityData.Get())
        BeginQuestion(data->Scenario);
    else
        BeginQuestion();
    // Each call opens a question and records its answer straight away, so two calls make two
    // separate question and answer pairs.
    RecordAnswer(correct);
}

const OrvaneMartAreaDetail* OrvaneMartActivity::AreaDetail() const {
    // The cast gives null for a detail of another kind and also when no detail is selected.
    return dynamic_cast<const OrvaneMartAreaDetail*>(SelectedAreaDetail.Get());
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> OrvaneMartActivity::GetStartCameraData() const {
    const auto* detail = AreaDetail();
    return detail ? detail->ActivityCamera : Engine::Ref<EditorWorldData::RuntimeObjectCamera>();
}

// The previous close-up is ended before anything new is set, so going straight from one customer
// to the next leaves a single KeepTalkersInSight routine running. Without a camera or an area
// detail the method returns earlier and changes nothing.
void OrvaneMartActivity::SwitchToDialogueCamera(NPCs::Customer* customer) {
    auto* camera = ActivityCamera.Get();
    const auto* detail = AreaDetail();
    if (!camera || !detail)
        return;
    auto* player = Run().Child();
    EndCloseUp();
    // A customer without a scene node, or a place without a dialogue camera, falls back to the
    // store view just as a null customer does.
    if (!customer || !customer->HasSceneNode() || !detail->DialogueCamera) {
        if (auto start = GetStartCameraData())
            camera->SetCamera(start, Enums::LerpMode::Snap,
                              player && player->HasSceneNode() ? &player->SceneNode() : nullptr);
        _levelGenerator->ConfineCamera(*camera, OrvaneMartActivitySettings::CameraBoundsExpansion);
        return;
    }
    // The pivot sits halfway between the two who talk, so the close-up holds them both.
    auto data = Engine::New<EditorWorldData::RuntimeObjectCamera>(*detail->DialogueCamera);
    // The data is this call's own copy, so the area's camera keeps its original offset for the
    // next customer. With the two standing 3 units apart, z becomes 1.5; without the child in the
    // scene, z stays as the area set it.
    if (player && player->HasSceneNode())
        data->PivotOffset.z = glm::distance(customer->Position(), player->Position()) * 0.5f;
    camera->SetCamera(data, Enums::LerpMode::Snap, &customer->SceneNode());
    _levelGenerator->ConfineCamera(*camera, OrvaneMartActivitySettings::DialogueCameraBoundsExpansion);
    // The orbit keeps inside the same box.
    if (auto orbit = std::dynamic_pointer_cast<CameraControllers::OrbitalOffsetCamera>(camera->Controller)) {
        // Weak because the camera holds the controller, which in turn holds this lambda. Once the
        // camera is gone the point comes back unchanged.
        Engine::Weak<Cinecameras::Cinecamera> confined(camera);
        orbit->ConfinePoint = [confined](glm::vec3 point) {
            auto held = confined.Lock();
            return held ? held->TryConfinePoint(point) : point;
        };
    }
    // The alerts of the store wait behind the question.
    if (auto* playing = Playing(); playing && !playing->IsDeleted())
        playing->Alerts().SetAlertsShown(false);
    // Kept in _closeUp so that EndCloseUp can stop it. The customer is passed weakly, so the
    // routine does not keep one alive who has left.
    _closeUp =
        NewCoroutine(&OrvaneMartActivity::KeepTalkersInSight, this, Engine::Weak<NPCs::Customer>(customer));
}

// Takes back the three effects of a close-up: the running routine, the hidden pieces and the
// hidden alerts. The routine goes first, as it could otherwise hide pieces again on its next
// frame, and being deleted from outside it does not reach its own ShowAll. Calling this with no
// close-up open is fine, and SwitchToDialogueCamera and Cleanup rely on that.
void OrvaneMartActivity::EndCloseUp() {
    if (_closeUp && !_closeUp->IsDeleted())
        _closeUp->Delete();
    _closeUp = nullptr;
    _sightLines.ShowAll();
    if (auto* playing = Playing(); playing && !playing->IsDeleted())
        playing->Alerts().SetAlertsShown(true);
}

// The list is built afresh at each call, so pieces destroyed in the meantime are left out. It
// holds raw pointers, which should be used at once and not stored across frames.
std::vector<Engine::SceneObject*> OrvaneMartActivity::StorePieces() const {
    std::vector<Engine::SceneObject*> pieces;
    for (const auto& piece : _levelGenerator->Layout().AllPieces)
        if (auto* placed = piece.Get(); Engine::Exists(placed))
            pieces.push_back(&placed->Owner());
    if (_essentials && !_essentials->IsDeleted() && _essentials->HasSceneNode())
        for (auto* piece : _essentials->AllEssentialPieces())
            if (piece)
                pieces.push_back(&piece->Owner());
    return pieces;
}

Routine OrvaneMartActivity::KeepTalkersInSight(Engine::Weak<NPCs::Customer> customer) {
    while (true) {
        // Camera and customer are looked up again on each pass, because either can disappear while
        // the routine waits for the next frame.
        auto* camera = ActivityCamera.Get();
        auto talking = customer.Lock();
        if (!camera || !camera->HasSceneNode() || !talking || talking->IsDeleted() ||
            !talking->HasSceneNode())
            break;
        // Each height adds one point above the customer and, if the child is in the scene, one
        // above the child. Three heights with both present would give six points to keep in view.
        std::vector<glm::vec3> targets;
        auto* player = Run().Child();
        for (float height : StoreSightLines::Heights) {
            targets.push_back(talking->Position() + glm::vec3(0, height, 0));
            if (player && player->HasSceneNode())
                targets.push_back(player->Position() + glm::vec3(0, height, 0));
        }
        _sightLines.Clear(camera->Position(), targets, StorePieces());
        co_yield nullptr;
    }
    // Reached when the camera or the customer goes away while the close-up is still on.
    _sightLines.ShowAll();
}

void OrvaneMartActivity::HandleInput() {
    ActivityMainLoopCustomArea::HandleInput();
    // Taps reach the child only in these two phases; the base class gets its input in every phase.
    if (_phase != Phase::Playing && _phase != Phase::Intro)
        return;
    if (auto* player = Run().Child())
        player->HandleInput();
}

// A run without a sequence counts as quitting. The answer can change during any wait, so the
// routines ask again after their longer co_yields instead of keeping an earlier result.
bool OrvaneMartActivity::Quitting() const {
    const auto* sequence = ActivitySequence.Get();
    return IsDeleted() || !sequence || sequence->IsQuiting || sequence->IsExiting;
}

Routine OrvaneMartActivity::LoadAllContent() {
    // Checked ahead of any loading, so a run started outside the world fails at once.
    if (!Run().Child())
        throw Engine::InvalidOperationError(
            "The shop is run by the child of the world: enter the world first");
    OrvaneMartAssetLoader::Check(ActivityData.Get());
    auto controller = Asset::LoadAsync<Engine::AnimatorController>(
        AssetKey(Client::Assets::World::Physicals::Actors_::Player::StudentOrvaneMartController), this);
    co_yield controller;
    // A controller that did not load leaves _shopController null and the load goes on;
    // StartupRoutine then skips the push. Missing settings, in contrast, stop the run below.
    if (controller->Available())
        _shopController = controller->Value();
    auto document =
        Asset::LoadAsync<Engine::TextAsset>(AssetKey(std::string(OrvaneMartSettings::Address)), this);
    co_yield document;
    if (!document->Available())
        throw Engine::InvalidOperationError(std::string(LogPrefix) +
                                            " The shop's settings did not load from " +
                                            std::string(OrvaneMartSettings::Address));
    // The parser throws on malformed JSON, so a broken document ends the load here with _settings
    // still unset.
    _settings = OrvaneMartSettings::FromJson(nlohmann::json::parse(document->Value()->Text()));
    _settings->SetPlayTimer(_playTimer);
    co_yield _levelGenerator->LoadAll(*this, std::string(LevelGenerationResourcesAddress));
    // Takes the child into the store scene, then loads what was made for the shift.
    co_yield ActivityMainLoopCustomArea::LoadAllContent();
    // The run may have been left while the base class was loading, and then neither the word
    // assets nor the settings are handed on.
    if (Quitting())
        co_return;
    co_yield AssetLoader->Load();
    // The director and the playing phase were made in the constructor, before any settings
    // existed, so they receive them now.
    _npcDirector->SettingsLoaded(_settings);
    _playingPhase->PullSettings(*_settings);
}

// Builds the store in order of need: the shell first, since it supplies the generator's essential
// pieces and the basket's points, then the generated layout, then the items on its shelves, and
// last the customers, who are given the item tracker's word roots and shelves.
Routine OrvaneMartActivity::StartupRoutine() {
    _phase = Phase::Startup;
    if (_essentials->IsLoaded())
        _essentials->Instantiate();
    // Without a shell in the scene, the generator keeps the empty StoreEssentialPieces it was
    // constructed with.
    if (_essentials->HasSceneNode()) {
        co_yield _essentials->PreLoadTimelines();
        StoreEssentialPieces pieces;
        for (auto* piece : _essentials->AllEssentialPieces())
            if (piece)
                pieces.AllPieces.push_back(&piece->Owner());
        Engine::Weak<OrvaneMartEssentials> shell(_essentials.Get());
        // Looks a piece up by kind when asked, and gives null once the shell is gone or when it
        // has no such piece.
        pieces.GetEssentialPiece = [shell](EssentialPiece piece) -> Engine::SceneObject* {
            auto* essentials = shell.Get();
            auto* transform = essentials ? essentials->GetEssentialPiece(piece) : nullptr;
            return transform ? &transform->Owner() : nullptr;
        };
        _levelGenerator->SetEssentials(std::move(pieces));
    }
    if (Quitting())
        co_return;
    _basketManager->SpawnBasket();
    _levelGenerator->PostLoad(nullptr);
    _levelGenerator->Generate();
    // The steps below read the finished layout, so a failed build stops the run here.
    if (!_levelGenerator->Grid())
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The store could not be built");
    _level.Initialise(_levelGenerator->Layout());
    // Must come before SetupForGame, which is passed the word roots and shelves of the tracker.
    _itemTracker->SpawnItems(_levelGenerator->Layout().ItemShelving);
    _npcDirector->SetupForGame(_shopController, _itemTracker->WordRoots(), _itemTracker->Shelves());
    auto* player = Run().Child();
    if (player && player->GetActorController() && _shopController) {
        player->GetActorController()->PushAnimatorController(_shopController);
        // Tells Cleanup that there is a push to undo. A pop without one could take off a
        // controller the shop never put on.
        _pushedController = true;
    }
    auto* spawn = _levelGenerator->Layout().KeyPointOf(KeyPoint::PlayerSpawn);
    // With no spawn point in the layout the child simply stays at its present position.
    if (player && player->GetActorController() && spawn)
        player->GetActorController()->Warp(spawn->GetTransform().Position(),
                                           spawn->GetTransform().Rotation());
    co_return;
}

Routine OrvaneMartActivity::IntroRoutine() {
    _phase = Phase::Intro;
    // One entry per word root, holding its word index and centre, so a word with two roots appears
    // twice.
    std::vector<std::pair<size_t, glm::vec3>> points;
    for (const auto& root : _itemTracker->WordRoots())
        points.emplace_back(root.Word, _itemTracker->RootCentre(root));
    _introPhase =
        Engine::New<IntroPhase>(*this, std::move(points), *_essentials, _npcDirector->PickRandomCustomer());
    _introPhase->OnOutfitChange.Add(this, [this] { OutfitChange(); });
    co_yield _introPhase->Run();
    // Cleanup can delete the intro while this routine waits on it, hence the check before deleting
    // it here.
    if (_introPhase && !_introPhase->IsDeleted())
        _introPhase->Delete();
    if (Quitting())
        co_return;
    _phase = Phase::Setup;
    auto setup = Engine::New<SetupPhase>(*this);
    co_yield setup->Run();
    if (!setup->IsDeleted())
        setup->Delete();
}

// Without a child or a controller the jump is skipped but the timer still starts; PutOnUniform
// checks for the child itself.
void OrvaneMartActivity::OutfitChange() {
    auto* player = Run().Child();
    if (auto* controller = player ? player->GetActorController() : nullptr)
        controller->PlayAnimation(
            Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
                StudentOrvaneMartControllerAnimations::GenderJump,
            0);
    // The uniform goes on as the child lands.
    if (_outfitChangeTimer && !_outfitChangeTimer->IsDeleted())
        _outfitChangeTimer->Delete();
    // Any pending timer was deleted just above, so a second call within the 500 milliseconds
    // restarts the wait and the uniform goes on once.
    auto timer = NewTimer(500);
    timer->Elapsed.Add(this, [this] { PutOnUniform(); });
    _outfitChangeTimer = timer;
}

// Dresses the child in two parts: an override of the child's own outfit, run as a coroutine, and a
// separate uniform model whose skinned meshes are remapped onto the child's bones.
void OrvaneMartActivity::PutOnUniform() {
    auto* player = Run().Child();
    if (!player || !_outfitOverride || Quitting())
        return;
    // Set before the override starts, so that a Cleanup arriving while it is still under way knows
    // there is an outfit to reset.
    _uniformOn = true;
    // The lambda holds its own strong reference, which keeps the outfit object alive independently
    // of the member.
    Engine::Ref<OrvaneMartOutfitOverride> outfit = _outfitOverride;
    NewCoroutine([outfit] { return outfit->OverrideOutfit(); });
    // A uniform already in the scene is not instantiated a second time, and one that has not
    // loaded leaves the child with the outfit override alone.
    if (_orvaneMartUniform->HasSceneNode() || !_orvaneMartUniform->IsLoaded())
        return;
    _orvaneMartUniform->Instantiate();
    // Beside the child's model rather than in it, so the model's merged mesh never takes the
    // uniform in; it goes where the child goes, and is drawn wherever the child is.
    if (player->HasSceneNode())
        _orvaneMartUniform->SetParentAndReset(player->SceneNode());
    const auto* customizer = player->Customizer();
    const auto* kid = customizer ? customizer->Layout() : nullptr;
    Client::Layouts::Activities::OrvaneMart::Physicals::OrvaneMartOutfit::OrvaneMartOutfitLayout uniform(
        _orvaneMartUniform->SceneNode());
    auto* bones = uniform.BonesParent.Get();
    // With no layout for the child or no bones in the uniform there is nothing to remap, and the
    // uniform keeps its own bones.
    if (!kid || !bones)
        return;
    // Empty mesh slots are filtered out, so the remapping receives only valid renderers.
    std::vector<Engine::SkinnedMeshRenderer*> meshes;
    for (const auto& mesh : uniform.SkinnedMeshRenderers)
        if (auto* renderer = mesh.Get())
            meshes.push_back(renderer);
    Character::StudentCustomizer::RemapBonesOnto(*kid, meshes, *bones, player->ToString());
}

Tech::Vexel::PhysicalGeneric* OrvaneMartActivity::Uniform() const {
    return _orvaneMartUniform && _orvaneMartUniform->HasSceneNode() && !_orvaneMartUniform->IsDeleted()
               ? _orvaneMartUniform.Get()
               : nullptr;
}

Routine OrvaneMartActivity::PlayingRoutine() {
    _phase = Phase::Playing;
    co_yield _playingPhase->Run();
    // A quit during play skips the finished phase, and _phase then stays at Playing.
    if (Quitting())
        co_return;
    _phase = Phase::Finished;
    auto finished = Engine::New<FinishedPhase>(*this);
    co_yield finished->Run();
    if (!finished->IsDeleted())
        finished->Delete();
}

// The stages run strictly one after another. StartupRoutine may return early on a quit with no
// store built, and the check after the base call keeps the camera step and the intro from going on
// without one.
Routine OrvaneMartActivity::RunActivityInternal() {
    co_yield StartupRoutine();
    co_yield ActivityMainLoopCustomArea::RunActivityInternal();
    if (Quitting())
        co_return;
    // The iris opens on the built store, with the camera already held over it.
    if (auto* camera = ActivityCamera.Get())
        _levelGenerator->ConfineCamera(*camera, OrvaneMartActivitySettings::CameraBoundsExpansion);
    OpenIntroTransition();
    co_yield IntroRoutine();
    if (Quitting())
        co_return;
    co_yield PlayingRoutine();
}

IntroPhase* OrvaneMartActivity::Intro() const {
    // A deleted intro reads as none, so Cleanup does not delete it twice.
    return _introPhase && !_introPhase->IsDeleted() ? _introPhase.Get() : nullptr;
}

// Can start at any stage of the run. One left during loading has no pushed controller, no uniform
// and no store, so those steps each test a flag or a reference before undoing anything.
Routine OrvaneMartActivity::Cleanup() {
    OpenIntroTransition();
    EndCloseUp();
    // An intro cut short lets the child walk again.
    if (auto* intro = Intro())
        intro->Delete();
    _npcDirector->CleanupNPCs();
    if (_playingPhase && !_playingPhase->IsDeleted())
        _playingPhase->CleanUp();
    if (auto* player = Run().Child()) {
        // The push goes on the stack only once its cross-fade ends; a pop first completes a
        // push still fading in, so a quit during the fade takes the shop's controller off too.
        if (auto* controller = player->GetActorController(); controller && _pushedController)
            controller->PopAnimationController();
        // Cleared so that a second clean-up would not pop a controller that belongs to someone
        // else.
        _pushedController = false;
        player->SetListenForCollisions(false);
    }
    // The child's own outfit comes back, and the uniform goes.
    if (_outfitChangeTimer && !_outfitChangeTimer->IsDeleted())
        _outfitChangeTimer->Delete();
    // The outfit timer was deleted just above, so it cannot dress the child again while
    // ResetOutfit is awaited. If the child never changed, _uniformOn is false and there is no wait
    // at all.
    if (_uniformOn && _outfitOverride) {
        _uniformOn = false;
        co_yield _outfitOverride->ResetOutfit();
    }
    if (_orvaneMartUniform && !_orvaneMartUniform->IsDeleted())
        _orvaneMartUniform->Delete();
    // The store goes only after the close-up, the customers and the playing phase, which work with
    // its pieces, have been cleaned up.
    if (auto* level = _levelGenerator->LevelObject())
        Engine::SceneObject::Destroy(*level);
    co_yield ActivityMainLoopCustomArea::Cleanup();
}

} // namespace Client::Activities::OrvaneMart
