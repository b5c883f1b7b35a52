/*
 * Runs an art class in the garden, where pupils paint and the child judges whether the title of a
 * painting fits its picture. Loading pairs pictures with titles and casts the pupils;
 * RunActivityInternal then plays the intro and reveals one painting per round. A tap on an easel
 * starts RunViewingSequence as a separate coroutine, which asks the question, records the answer
 * and has the easel packed away. The main loop does not wait on that coroutine but watches the
 * easel's Available object, and goes on once it is deleted. The child, the stork and the garden
 * are borrowed from the world, so GiveBackTheWorld runs both on cleanup and on deletion.
 */
#include "activities/drawing/DrawingActivity.h"

#include "activities/common/WorldGameArea.h"
#include "activities/drawing/DrawingActivityWowSequence.h"
#include "activities/drawing/DrawingHUD.h"
#include "activities/drawing/DrawingStudentBot.h"
#include "activities/drawing/Easel.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/SpokenClips.h"
#include "animations/World/Physicals/Actors/Player/StudentArtClassAnimController.h"
#include "areas/AreaTables.h"
#include "assets/Activities.h"
#include "assets/World.h"
#include "audio/FMODEvent.h"
#include "avatar/ClassMateData.h"
#include "layouts/FindItAndArtClass.h"
#include "learning/assets/CurriculumAssetLoaders.h"
#include "services/accounts/Analytics.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "world/actors/ActorController.h"
#include "world/areas/AreaManager.h"
#include "world/areas/Formal_Garden.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/npcs/Animals.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/npcs/StorkArtClassBehaviour.h"
#include "world/player/Player.h"
#include "world/props/ArtChest.h"
#include "world/stories/Actors.h"

#include "SoundKeys.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Until.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Client::Activities::Drawing {

using Areas::Generated::Formal_GardenAreaData;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;
using State = DrawingActivity::ActivityGameState;
using Sfx = Client::FMOD::Banks::Painting::sfx::Activities::Painting;
using Vo = Client::FMOD::Banks::Painting::vo::Activities::Painting;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentArtClassAnimController::
    StudentArtClassAnimControllerAnimations;
using Tech::Flow::Routine;
using Tech::General::Rand;

namespace {
template <class E>
Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, E sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Engine::EnumKey(Client::FMOD::SoundKey(sound)), &scope, false,
                                              false, true);
}
// The number of drawing positions placed in the garden sets the size of the class. A missing group
// counts as 0, which leaves the main loop without rounds.
int32_t PaintingPositionCount() {
    const auto& group = Formal_GardenAreaData::Global::Get().DrawingActivity_DrawingPositions;
    return group ? static_cast<int32_t>(group->Objects.size()) : 0;
}
// Tolerates a missing link at each step, which lets SetBool and SetTrigger below be called with a
// null child or stork and do nothing.
Engine::Animator* AnimatorOf(Physicals::Actor* actor) {
    auto* controller = actor ? actor->GetActorController() : nullptr;
    return controller ? controller->Animator() : nullptr;
}
void SetBool(Physicals::Actor* actor, std::string_view name, bool value) {
    if (auto* animator = AnimatorOf(actor))
        animator->SetBool(name, value);
}
void SetTrigger(Physicals::Actor* actor, std::string_view name) {
    if (auto* animator = AnimatorOf(actor))
        animator->SetTrigger(name);
}
/// Lets the child walk again: moving allowed, and a controller made static put back on the
/// walking ground where the child stands.
void FreeToWalk(Physicals::Player& player) {
    auto* controller = player.GetActorController();
    if (!controller)
        return;
    controller->DenialOfMoving = false;
    // A controller that is not static is not warped, so calling this again on a child who is
    // already free leaves the position alone.
    if (controller->IsStatic()) {
        controller->SetIsStatic(false);
        controller->Warp(player.Position(), player.Rotation(), true);
    }
}

} // namespace

// A missing structure and a structure without a sentence both give an empty string, so a caller
// cannot tell them apart.
std::string PainterAssetData::CreateSentence() const {
    return Structure ? Structure.Target().Sentence.value_or(std::string()) : std::string();
}

Easel* PainterData::GetEasel() const { return Bot ? Bot->DrawingEasel.Get() : nullptr; }

// ---- loading the sentences ---------------------------------------------------------------------

Routine DrawingAssetLoader::LoadInternal(Engine::Ref<DrawingActivityData> activityData,
                                         Engine::Ref<ListFuture> future) {
    if (!activityData)
        throw Engine::NullReferenceError("The art class's loader was given no sentences");
    co_yield LoadInternal(activityData->Structures(), future);
}

// The list is taken by value because the routine is suspended while the clips load, when a
// reference could outlast the caller's list.
Routine DrawingAssetLoader::LoadInternal(std::vector<Element> structures, Engine::Ref<ListFuture> future) {
    auto loader = Engine::New<GameWorld::Learning::Assets::SimpleStructureLoader>(
        &LoadScope(),
        std::vector<CurriculumSpeaker>{CurriculumSpeaker::Narrator, CurriculumSpeaker::Student});
    std::vector<Engine::Ref<CurriculumSimpleStructure>> targets;
    for (const auto& structure : structures) {
        if (!structure)
            continue;
        Engine::Ref<CurriculumSimpleStructure> target(&structure.Target());
        // Elements that share a target are loaded once, in order of first appearance: targets A,
        // B, A give A, B.
        if (std::ranges::find(targets, target) == targets.end())
            targets.push_back(target);
    }
    auto loaded = loader->LoadAssets(targets);
    co_yield loaded;
    future->SetValue(loaded->Value());
}

// ---- the class ---------------------------------------------------------------------------------

DrawingActivity::DrawingActivity(const ActivityBlueprint& blueprint) : LoadedActivityMainLoop(blueprint) {
    GameMode = ActivityData ? ActivityData->GameMode : Mode::Read;
    // This count fixes the length of Painters, and later loops index that list up to _numStudents;
    // the two must stay equal.
    _numStudents = PaintingPositionCount();
    _artChestCinematic = SetDependant(Engine::New<DrawingActivityIntro>(*this));
    // _stork is still empty at this point, so the call goes through the garden's NPCs; the result
    // may be null when the class is started from elsewhere.
    _stork = Engine::Weak<Physicals::Stork>(Stork());
    for (int32_t i = 0; i < _numStudents; ++i)
        Painters.push_back(Engine::New<PainterData>());
    _incorrectSound = MakeSound(*this, Sfx::IncorrectAnswer);
    _correctSound = MakeSound(*this, Sfx::Correct_Answer_Bling_11);
    _storkCross = MakeSound(*this, Sfx::UI_Cross_Stork);
    _storkTick = MakeSound(*this, Sfx::UI_Tick_Stork);
    _storkCheckWork = MakeSound(*this, Sfx::StorkCheckWork);
    _storkCheckWorkIncorrect = MakeSound(*this, Sfx::IncorrectAnswerStorkCheck);
    _storkDisappointed = MakeSound(*this, Sfx::StorkClapping);
    _storkQuestion = MakeSound(*this, Vo::ArtClass_Stella_Question);
    _storkAnswer = MakeSound(*this, Vo::ArtClass_Stella_Answer);
    // Quitting at any frame gives the child, the stork and the garden back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBackTheWorld(); });
}

DrawingActivity::~DrawingActivity() = default;

Physicals::Stork* DrawingActivity::Stork() const {
    auto* stork = _stork.Get();
    if (stork)
        return stork;
    // The garden's NPCs may have come after the class was made (it was started from afar).
    auto* manager = Areas::AreaManager::Instance();
    if (auto* npcs = Physicals::NPCManager::Of(manager ? manager->Current() : nullptr)) {
        Physicals::NPC* npc = nullptr;
        // A stork found this late is returned without being stored, so the search is repeated on
        // later calls. The cast gives null if the actor under that name is of another type.
        if (npcs->TryGet(Stories::ActorNames::Stork, npc) && npc && npc->Actor)
            return dynamic_cast<Physicals::Stork*>(npc->Actor.Get());
    }
    return nullptr;
}

// Held weakly, as Painters is the list that keeps the painters alive.
void DrawingActivity::SetCurrentPainter(PainterData* painter) {
    _currentPainter = Engine::Weak<PainterData>(painter);
}

// An easel counts while its Available object exists and is not deleted. With four easels of which
// one is packed away the result is 3; painters without a bot or an easel are left out.
int32_t DrawingActivity::NumPaintingsLeftToView() const {
    return static_cast<int32_t>(std::ranges::count_if(Painters, [](const auto& painter) {
        auto* easel = painter ? painter->GetEasel() : nullptr;
        return easel && easel->Available && !easel->Available->IsDeleted();
    }));
}

Routine DrawingActivity::Within(Engine::Ref<Tech::Flow::Transient> what, float seconds, bool isWalk) {
    // A walk that ends short is the walker's to report; anything else taking too long is the class's.
    if (isWalk || !what)
        return Tech::Flow::Within(std::move(what), seconds);
    // The awaited object is copied here, not moved, because the label built in the same call also
    // reads it and the order in which arguments are evaluated is not fixed.
    return Tech::Flow::Within(what, seconds,
                              GiveUp(Engine::Format("{0} after {1} s", what->ToString(), seconds)));
}

Routine DrawingActivity::UntilOnlyState(Engine::Ref<Physicals::Actor> actor, std::string state) {
    // The captures are copies, so the actor and the state name live as long as the wait does,
    // whatever the caller does meanwhile.
    auto reached = [actor, state] {
        // A null actor has no animator, so the first test ends the wait before the actor is
        // dereferenced. Otherwise layer 0 must be in the named state with no blend still running,
        // so the next step does not start in the middle of a transition.
        auto* animator = AnimatorOf(actor.Get());
        return !animator || actor->IsDeleted() ||
               (!animator->IsInTransition(0) && animator->GetCurrentAnimatorStateInfo(0).IsName(state));
    };
    const std::string what =
        actor ? Engine::Format("{0} to reach the state {1}", actor->ActorName, state) : std::string();
    return Tech::Flow::Until(reached, LongestAnimatorWaitSeconds, GiveUp(what));
}

// The callback can outlive the activity, hence the weak handle: a timeout that fires after the
// class is gone does nothing.
std::function<void()> DrawingActivity::GiveUp(std::string what) {
    return [self = Engine::Weak<DrawingActivity>(this), what = std::move(what)] {
        if (auto* activity = self.Get())
            activity->GaveUpWaiting(what);
    };
}

// Records a wait that ran out and throws nothing, so a stuck animation or walk does not by itself
// end the class. The counter and the list of names grow together.
void DrawingActivity::GaveUpWaiting(std::string what) {
    ++TimedOutWaits;
    Tech::General::Log::Warning("[DrawingActivity] Gave up waiting for " + what);
    TimedOutWaitNames.push_back(std::move(what));
}

// The sounds can be deleted before the sequence that plays them ends, so a missing or deleted one
// is skipped.
void DrawingActivity::PlaySound(const Engine::Ref<Tech::FMOD::FMODEvent>& sound) {
    if (sound && !sound->IsDeleted())
        sound->Play(true);
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> DrawingActivity::GetStartCameraData() const {
    return Formal_GardenAreaData::Global::Get().DrawingActivity_InitialCam;
}

std::optional<Engine::EnumKey> DrawingActivity::BackgroundMusicKey() const {
    if (const auto& music = Formal_GardenAreaData::Global::Get().SceneAudio_ArtclassBgm)
        return music->FMODEventKey;
    return std::nullopt;
}

std::vector<Engine::Ref<Tech::Flow::Transient>>
DrawingActivity::GetTransientsToExcludeFromPhysicalsReset() const {
    std::vector<Engine::Ref<Tech::Flow::Transient>> kept;
    if (Hud)
        kept.emplace_back(Hud.Get());
    // The easel is listed beside its bot as an entry of its own; a painter not yet cast adds
    // nothing.
    for (const auto& painter : Painters)
        if (painter && painter->Bot) {
            kept.emplace_back(painter->Bot.Get());
            if (painter->Bot->DrawingEasel)
                kept.emplace_back(painter->Bot->DrawingEasel.Get());
        }
    return kept;
}

void DrawingActivity::CreatePhysicals() {
    LoadedActivityMainLoop::CreatePhysicals();
    Hud = Engine::New<DrawingHUD>(*this);
    CastPainters();
    PaintThrow::Prepare(*this);
    WowCameraPaintSplat::Prepare(*this);
    WowPaintFrenzyEffect::Prepare(*this);
}

// Fills the places in order of preference: classmates first, then named children of the world,
// then the general Student. With 5 places and 2 classmates, the other 3 come from the named
// children as long as there are enough of them.
void DrawingActivity::CastPainters() {
    std::vector<Stories::ActorNames> names = Stories::Actors::NpcStudentNames();
    std::vector<CharacterCustomization::AccountAvatar> classmates;
    if (auto* world = Tech::Fernwick::Fernwick::WorldService(); world && world->ClassMates)
        classmates = world->ClassMates->ClassmatesData();
    struct Cast {
        Stories::ActorNames Name;
        std::shared_ptr<Physicals::StudentData> Outfit;
    };
    std::vector<Cast> cast;
    while (static_cast<int32_t>(cast.size()) < _numStudents && !classmates.empty()) {
        const auto at = static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(classmates.size())));
        auto look = std::make_shared<Physicals::StudentData>(
            CharacterCustomization::ClassMateData::From(classmates[at]).StudentData);
        // Removing the pick keeps a classmate from being cast twice. It comes after the look is
        // built, since the index refers to the list as it was before the removal.
        classmates.erase(classmates.begin() + static_cast<std::ptrdiff_t>(at));
        cast.push_back({Stories::ActorNames::Classmate, std::move(look)});
    }
    // The rest are children of the world, each a different one.
    while (static_cast<int32_t>(cast.size()) < _numStudents && !names.empty())
        cast.push_back({Rand::PopRandom(names), nullptr});
    // The last resort may repeat, so the cast reaches _numStudents whatever the first two sources
    // offered; the loop below indexes it without a check.
    while (static_cast<int32_t>(cast.size()) < _numStudents)
        cast.push_back({Stories::ActorNames::Student, nullptr});
    for (int32_t i = 0; i < _numStudents; ++i) {
        auto& painter = *Painters[static_cast<size_t>(i)];
        // The bot receives the animator controller at construction, so ArtClassAnimatorController
        // has to be loaded before the casting.
        painter.Bot =
            Engine::New<DrawingStudentBot>(*this, painter, cast[static_cast<size_t>(i)].Name, i,
                                           cast[static_cast<size_t>(i)].Outfit, ArtClassAnimatorController);
    }
}

// Gives each painter a picture and a title, and keeps in PictureMatchesDescription whether they
// belong together. That flag is the answer key for the whole review. It needs the asset container,
// so it must run after AssetLoader has loaded.
void DrawingActivity::ChoosePicturesAndTitles() {
    const auto& structures = ActivityData->Structures();
    auto assetsOf = [this](const StructureElement& element) {
        return AssetLoader->AssetContainer->Get<GameWorld::Learning::Assets::SimpleStructureAssets>(
            element.Target().ID);
    };
    for (int32_t i = 0; i < _numStudents && i < static_cast<int32_t>(structures.size()); ++i) {
        auto& painter = *Painters[static_cast<size_t>(i)];
        const auto& shown = structures[static_cast<size_t>(i)];
        painter.DisplayedItem = PainterAssetData(shown, assetsOf(shown));
        // A coin toss decides whether this painter is right. For example, with a cat as the
        // picture, true writes the cat's sentence, and false picks the sentence of a structure
        // with another ID.
        painter.PictureMatchesDescription = Rand::NextBool();
        if (painter.PictureMatchesDescription) {
            painter.WrittenItem = painter.DisplayedItem;
        } else {
            std::vector<const StructureElement*> candidates;
            for (const auto& other : structures)
                if (other && other.Target().ID != shown.Target().ID)
                    candidates.push_back(&other);
            // With no other ID to choose from, a wrong title cannot be made. The flag is turned
            // back to true so that the answer key agrees with what the easel shows.
            if (candidates.empty()) {
                painter.PictureMatchesDescription = true;
                painter.WrittenItem = painter.DisplayedItem;
            } else {
                const auto& written =
                    *candidates[static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(candidates.size())))];
                painter.WrittenItem = PainterAssetData(written, assetsOf(written));
            }
        }
        // Taken from the written item, not the displayed one: this is the title, which may be
        // wrong on purpose.
        painter.TargetPhrase = painter.WrittenItem.CreateSentence();
    }
}

Routine DrawingActivity::LoadAllContent() {
    // Checked before anything is loaded, since the class moves the child and changes the child's
    // animations.
    if (!Run().Child())
        throw Engine::InvalidOperationError(
            "The art class is played by the child of the world: enter the world first");
    // Started away from the garden (from a menu or the driver), the child is taken there.
    if (!Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::Formal_Garden)) {
        const auto& garden = Formal_GardenAreaData::Global::Get();
        co_yield Common::TakeTheChildTo(Areas::AreaNames::Formal_Garden,
                                        *garden.DrawingActivity_ArtChestStudentPos, "The art class",
                                        "the formal garden");
    }
    // No activity data is treated as an empty list, so it meets the same count check as data that
    // is too short.
    const auto& structures = ActivityData ? ActivityData->Structures() : std::vector<StructureElement>{};
    // Each position needs a picture of its own. With 5 positions and 3 sentences the load stops
    // here, and the message lists the three sentences that were given.
    if (static_cast<int32_t>(structures.size()) < _numStudents) {
        std::string sentences;
        for (const auto& structure : structures)
            sentences +=
                (sentences.empty() ? "" : ", ") + structure.Target().Sentence.value_or(std::string());
        throw Engine::InvalidOperationError(
            Engine::Format("We don't have enough learning data to work with, number provided: {0}, number "
                           "expected: {1} | Data "
                           "Provided: {2}",
                           structures.size(), _numStudents, sentences));
    }
    co_yield AssetLoader->Load();
    // Runs between the two loads because it reads the sentence assets fetched just above.
    ChoosePicturesAndTitles();
    co_yield _artChestCinematic->Load();
    auto controller = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
        Tech::Vexel::Assets::AssetKey(
            Client::Assets::World::Physicals::Actors_::Player::StudentArtClassAnimController),
        this);
    co_yield controller;
    // If the controller fails to load the field stays empty, and RunActivityInternal then leaves
    // the child's own controller in place.
    if (controller->Available())
        ArtClassAnimatorController = controller->Value();
    co_yield LoadedActivityMainLoop::LoadAllContent();
    for (auto& painter : Painters) {
        painter->SpokenSentence.clear();
        const auto& shown = painter->DisplayedItem.Assets;
        const auto& written = painter->WrittenItem.Assets;
        // The narrator speaks for the picture and the student for the title. If the picture is a
        // cat and the title says dog, the narrator's clip is the cat's and the student's is the
        // dog's. Swapping the two would make the stork's explanation contradict the easel.
        painter->SpokenSentence[CurriculumSpeaker::Narrator] =
            shown && shown->HasSpeaker(CurriculumSpeaker::Narrator)
                ? shown->Get(CurriculumSpeaker::Narrator)
                : GameWorld::Learning::Assets::SpokenAudio{};
        // A speaker without a recording gets an empty entry, so later lookups still find the key.
        painter->SpokenSentence[CurriculumSpeaker::Student] =
            written && written->HasSpeaker(CurriculumSpeaker::Student)
                ? written->Get(CurriculumSpeaker::Student)
                : GameWorld::Learning::Assets::SpokenAudio{};
    }
    if (ActivityData) {
        auto picture = Activities2D::LoadSpriteAsync(ActivityData->BackgroundImageKey, *this, 100.0f);
        co_yield picture;
        // A picture that did not load leaves BackgroundSprite as it was, and the load carries on.
        if (picture->Available())
            BackgroundSprite = picture->Value();
    }
    if (Hud && Hud->IsLoaded()) {
        // The HUD must exist in the scene before it can be moved under the canvas.
        Hud->Instantiate();
        Hud->SetCanvasAsParent();
    }
}

Routine DrawingActivity::BringInPainters() {
    auto barrier = NewBarrier();
    for (auto& painter : Painters) {
        auto bot = painter->Bot;
        // A bot that did not load is passed over, so its easel gets no tap handler here.
        if (!bot || !bot->IsLoaded())
            continue;
        bot->Instantiate();
        if (auto* easel = bot->DrawingEasel.Get()) {
            // The handler sits on the easel, which the painter reaches through its bot. A strong
            // reference back to the painter could keep the three alive in a loop, so it is held
            // weakly.
            Engine::Weak<PainterData> weak(painter.Get());
            easel->OnInteract.Add(this, [this, weak](Physicals::Actor&) {
                if (auto* p = weak.Get())
                    StartViewingPainting(*p);
            });
        }
        barrier->Add(bot->NewCoroutine(&DrawingStudentBot::Start, bot.Get()));
        // The pause between two starts makes the pupils come in one after another; the barrier
        // still gathers them for a common wait.
        co_yield 500;
    }
    // Passed as a walk, so pupils who are late are not added to the class's list of timed-out
    // waits.
    co_yield Within(barrier, LongestWalkSeconds + LongestAnimatorWaitSeconds * 2, true);
}

Routine DrawingActivity::RunActivityInternal() {
    co_yield LoadedActivityMainLoop::RunActivityInternal();
    if (auto* player = Run().Child(); player && ArtClassAnimatorController)
        if (auto* controller = player->GetActorController()) {
            // Set before the wait, not after it: if the child quits while the controller is being
            // pushed, GiveBackTheWorld still knows that it has to pop it.
            _controllerPushed = true;
            co_yield Within(controller->PushAnimatorController(ArtClassAnimatorController), 2.0f);
        }
    if (auto* stork = Stork())
        stork->StartArtClassActivity(*this);
    GameState = State::CinematicBegan;
    co_yield 100;
    co_yield _artChestCinematic->StartCinematic();
    GameState = State::CinematicEnded;
    co_yield 100;
    // Opens HandleInput, which drops input until the intro is over.
    _activityIsReady = true;
    // The child walks between the easels from now on.
    if (auto* player = Run().Child())
        FreeToWalk(*player);
    // A copy, because painters are popped from it as their rounds begin, while Painters must stay
    // whole for counting the easels and for the cleanup.
    std::vector<Engine::Ref<PainterData>> available = Painters;
    while (NumPaintingsLeftToView() >= 1 && !available.empty()) {
        auto painter = Rand::PopRandom(available);
        // Set before the painting is revealed: HandleInput, RegisterResult and the teacher's
        // bubble find the easel of the round through it.
        SetCurrentPainter(painter.Get());
        ++RoundsStarted;
        co_yield 800;
        GameState = State::BotPaintingBegan;
        co_yield 100;
        auto* easel = painter->GetEasel();
        // The stork walks in a coroutine of its own while the painting is revealed.
        // RunViewingSequence does the waiting for it, should the child tap the easel first.
        if (auto* stork = Stork(); stork && stork->ArtClassBehaviour && easel)
            NewCoroutine(&StorkArtClassBehaviour::WalkToPainting, stork->ArtClassBehaviour.Get(),
                         Engine::Weak<Engine::SceneObject>(&easel->SceneNode()));
        if (painter->Bot)
            co_yield painter->Bot->RevealPainting();
        // The child taps the easel, the review runs and the easel is packed away; no time limit.
        while (easel && easel->Available && !easel->Available->IsDeleted())
            co_yield nullptr;
        GameState = State::BotPaintingEnded;
        co_yield 2000;
        RoundEnded.Raise();
        // The count has already dropped by the easel just packed away, so the last round skips
        // this extra pause.
        if (NumPaintingsLeftToView() >= 1)
            co_yield 1000;
    }
    if (auto* stork = Stork())
        stork->EndArtClassActivity();
    Complete();
}

void DrawingActivity::StartViewingPainting(PainterData& painter) {
    // A second tap during a review does start a coroutine, but it returns at once because
    // ViewingSequence is set.
    _viewing = NewCoroutine(&DrawingActivity::RunViewingSequence, this, Engine::Ref<PainterData>(&painter));
}

void DrawingActivity::SetButterfliesVisible(bool visible) {
    auto* manager = Areas::AreaManager::Instance();
    // The cast fails when the child is in another area, so a class that ends elsewhere leaves that
    // area untouched.
    if (auto* garden = dynamic_cast<Areas::Formal_Garden*>(manager ? manager->Current() : nullptr))
        if (auto* butterflies = garden->ButterfliesContainerGO.Get())
            butterflies->SetActive(visible);
}

// Plays one review from the tap to the packed easel. The steps are tied to animator states and
// sounds, mostly with time limits, so a missing stork or a stuck animation delays the review
// instead of halting it. The child's answer is the one wait without a limit here.
Routine DrawingActivity::RunViewingSequence(Engine::Ref<PainterData> painter) {
    if (ViewingSequence || !painter || !painter->Bot)
        co_return;
    ViewingSequence = true;
    // Bot, easel and child are held by references of their own, since the routine spans many waits
    // in which other owners could let go of them.
    auto bot = painter->Bot;
    auto easelRef = Engine::Ref<Easel>(painter->GetEasel());
    auto* player = Run().Child();
    auto playerRef = Engine::Ref<Physicals::Actor>(player);
    // 1. The stork comes to this easel before the close-up.
    co_yield Tech::Flow::Until(
        [this, easelRef] {
            auto* stork = Stork();
            // The stork's behaviour names the scene node of its easel, the same node that the main
            // loop gave to WalkToPainting. Without a stork or its behaviour there is nobody to
            // wait for.
            return !stork || !stork->ArtClassBehaviour ||
                   stork->ArtClassBehaviour->Easel() == &easelRef->SceneNode();
        },
        LongestWalkSeconds, GiveUp("the stork to reach the easel"));
    // Fetched after the wait, as the stork may have turned up meanwhile, and then kept for the
    // rest of the review.
    auto storkRef = Engine::Ref<Physicals::Actor>(Stork());
    SetButterfliesVisible(false);
    if (storkRef) {
        storkRef->PlayAnimation(Client::Animation("Artclass_Look_Idle_Painting"), 0, {}, 0.2f);
        Tech::FMOD::FMODEvent::PlayOneShot(
            this, Engine::EnumKey(Client::FMOD::SoundKey(Sfx::StorkHandsBehindBack)));
    }
    if (playerRef)
        playerRef->PlayAnimation(StudentAnims::ArtclassIdleLookLeft, 0, {}, 0.2f);
    Tech::FMOD::FMODEvent::PlayOneShot(this, Engine::EnumKey(Client::FMOD::SoundKey(Sfx::CameraZoom)));
    GameState = State::CameraZoomIn;
    co_yield 100;
    // 2-3. The close-up and the title.
    co_yield bot->AnnouncePainting([this] { GameState = State::CameraZoomedIn; });
    GameState = State::BotAnnounced;
    co_yield 100;
    // 4-5. The stork asks; the child answers.
    const float gender =
        bot->Data && bot->Data->Gender == Orvane::Wrenfold::Shared::Gender::Boy ? 0.0f : 1.0f;
    if (storkRef)
        storkRef->PlayAnimation(Client::Animation("Artclass_Talk_Loop"), 0, {}, 0.5f);
    if (_storkQuestion && !_storkQuestion->IsDeleted()) {
        // The sound chooses its line by number: Mode is 1 when the child reads the title and 0
        // otherwise; Gender is 0 for a boy and 1 for everyone else, including a bot without data.
        _storkQuestion->SetFloat("Mode", GameMode == Mode::Read ? 1.0f : 0.0f);
        _storkQuestion->SetFloat("Gender", gender);
        _storkQuestion->Play(true);
        // No give-up callback is passed here, so a line that overruns its limit moves on without
        // counting as a timed-out wait.
        co_yield Tech::Flow::Until(
            [this] { return !_storkQuestion || _storkQuestion->IsDeleted() || !_storkQuestion->IsPlaying(); },
            LongestLineSeconds);
    }
    if (storkRef)
        storkRef->PlayAnimation(Client::Animation("Artclass_Look_Idle_Painting"), 0, {}, 0.5f);
    easelRef->EnablePlayerThoughtBubble();
    SetTrigger(playerRef.Get(), "ArtClassPlayerStartThinking");
    // The answer may already be in by the time the bubble is shown; then the wait is skipped.
    if (!easelRef->PlayerAnswerSelected->Available())
        co_yield easelRef->PlayerAnswerSelected;
    // True means the child says that the title fits. A wait that ends without a value counts as
    // false.
    const bool answer =
        easelRef->PlayerAnswerSelected->Available() && easelRef->PlayerAnswerSelected->Value();
    // 6-7. The judgement and the reactions.
    bot->_suspendPreviewEvents = true;
    const bool painterWasCorrect = painter->PictureMatchesDescription;
    GameState = State::AnswerChosen;
    // The child is right when the verdict agrees with the answer key, not when the title is right.
    // A wrong title (false) answered with the cross (false) gives true; the same title answered
    // with the tick gives false.
    PlayerIsCorrect = answer == painter->PictureMatchesDescription;
    co_yield 100;
    auto* bubbles = easelRef->GetLayout() ? easelRef->GetLayout()->ThoughtBubblesAnimator.Get() : nullptr;
    // The plain pointer serves up to the next wait. After that the animator may be gone, so the
    // later steps ask this weak handle again.
    Engine::Weak<Engine::Animator> bubblesWeak(bubbles);
    if (GameMode == Mode::Read)
        SetBool(storkRef.Get(), "StudentWroteIncorrectAnswer", !painterWasCorrect);
    if (bubbles)
        bubbles->SetTrigger("PlayerSelectionMade");
    SetTrigger(playerRef.Get(), "ArtClassPlayerFinishedThinking");
    SetBool(playerRef.Get(), "ArtClassPlayerWasCorrect", PlayerIsCorrect);
    if (!PlayerIsCorrect)
        PlaySound(_storkDisappointed);
    // The flag and the trigger are set with no wait between them, so the reaction that the trigger
    // starts is chosen with this answer and not with the last painting's.
    SetBool(storkRef.Get(), "PositiveReaction", PlayerIsCorrect);
    SetTrigger(storkRef.Get(), "PlayerAnswerSelected");
    if (bubbles) {
        bubbles->SetBool("PositiveReaction", PlayerIsCorrect);
        bubbles->SetTrigger("TeacherStartedThinking");
    }
    // Recorded before the long reactions, so the judgement counts even if the child quits while
    // the stork is still talking.
    RegisterResult(PlayerIsCorrect);
    if (storkRef)
        co_yield UntilOnlyState(storkRef, "Artclass_Look_Closer_Idle");
    // 8-10. The stork checks the work and says what the picture shows.
    PlaySound(PlayerIsCorrect ? _storkCheckWork : _storkCheckWorkIncorrect);
    if (storkRef)
        co_yield UntilOnlyState(storkRef, "Artclass_Talk_Enter2");
    if (_storkAnswer && !_storkAnswer->IsDeleted()) {
        _storkAnswer->SetFloat("Gender", gender);
        // The scale is inverted: 0 stands for right and 1 for wrong. A child who rightly rejects a
        // wrong title sends PlayerCorrect 0 and KidCorrect 1.
        _storkAnswer->SetFloat("PlayerCorrect", PlayerIsCorrect ? 0.0f : 1.0f);
        _storkAnswer->SetFloat("KidCorrect", painterWasCorrect ? 0.0f : 1.0f);
        _storkAnswer->Play(true);
        co_yield Tech::Flow::Until(
            [this] { return !_storkAnswer || _storkAnswer->IsDeleted() || !_storkAnswer->IsPlaying(); },
            LongestLineSeconds);
    }
    DisplayTeacherThoughtBubble();
    // The tick and the cross judge the painter's title here, not the child; the child's own result
    // is sounded later, with the merge.
    PlaySound(painterWasCorrect ? _storkTick : _storkCross);
    // The narrator's clip belongs to the displayed item, so after a wrong title the child hears
    // what the picture really shows.
    if (auto found = painter->SpokenSentence.find(CurriculumSpeaker::Narrator);
        found != painter->SpokenSentence.end())
        co_yield Within(Common::PlayClips(*this, found->second), LongestLineSeconds);
    if (storkRef)
        co_yield UntilOnlyState(storkRef, "Artclass_Talk_Loop");
    // 12-13. The stork has finished; the bubbles merge; a star for a right judgement.
    SetBool(storkRef.Get(), "FinishedTalking", true);
    // Several waits have passed since the animator was fetched, hence the fresh look through the
    // weak handle.
    if (auto* b = bubblesWeak.Get())
        b->SetBool("TeacherFinishedThinking", true);
    PlaySound(PlayerIsCorrect ? _correctSound : _incorrectSound);
    // The merge ends in a named state that the bubbles' animator must reach. If the animator has
    // gone there is nothing left to merge, and the review moves on.
    co_yield Tech::Flow::Until(
        [bubblesWeak] {
            auto* b = bubblesWeak.Get();
            return !b || b->GetCurrentAnimatorStateInfo(0).IsName("MergeComplete");
        },
        LongestAnimatorWaitSeconds, GiveUp("the thought bubbles to merge"));
    SetBool(storkRef.Get(), "BubbleMergeComplete", true);
    SetTrigger(playerRef.Get(), "ArtClassStorkFinishedTalking");
    // The layout is read again after the waits; both bubbles are hidden here so that they do not
    // stay on the easel after the merge.
    if (auto* layout = easelRef->GetLayout()) {
        if (auto* bubble = layout->PlayerThoughtBubbleParent.Get())
            bubble->SetActive(false);
        if (auto* bubble = layout->TeacherThoughtBubbleParent.Get())
            bubble->SetActive(false);
    }
    if (PlayerIsCorrect && Hud)
        co_yield Hud->RunGoldStarAnim();
    else
        co_yield 0.5f;
    // 14-16. Back to the class; the painter packs up and, but for the last, sits down.
    SetButterfliesVisible(true);
    GameState = State::StellaReacted;
    co_yield 2000;
    if (ActivityCamera && !ActivityCamera->IsDeleted())
        if (const auto& camera = Formal_GardenAreaData::Global::Get().DrawingActivity_DrawingActivityCamera)
            co_yield Within(ActivityCamera->SetCamera(camera, Enums::LerpMode::Smooth, 1.0f),
                            LongestAnimatorWaitSeconds);
    // Counted before this easel is packed away, so it is still included: 2 means that one more
    // follows, 1 that this is the last. Moving the count below the next call would shift the test
    // by one.
    const int32_t left = NumPaintingsLeftToView();
    // The main loop goes on when this easel's Available object is deleted, and does not wait for
    // the steps below.
    co_yield bot->PutAwayEasel(left > 1);
    // 17.
    easelRef->EnableGraphicsRaycasters(false);
    easelRef->IsShowingPainting = false;
    // The child is free for the next painting.
    easelRef->EndInteraction();
    if (auto* canvas = easelRef->Canvas())
        canvas->EndInteraction();
    if (playerRef && !playerRef->IsDeleted())
        playerRef->PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
    // These flags hold their value until changed, so without the reset the stork would enter the
    // next review with this one's verdicts.
    for (const char* flag :
         {"FinishedTalking", "StudentWroteIncorrectAnswer", "PositiveReaction", "BubbleMergeComplete"})
        SetBool(storkRef.Get(), flag, false);
    SetBool(playerRef.Get(), "ArtClassPlayerWasCorrect", false);
    // Cleared last, so that a tap cannot start another review while this one is still putting
    // things back.
    ViewingSequence = false;
}

void DrawingActivity::DisplayTeacherThoughtBubble() {
    auto* painter = CurrentPainter();
    auto* easel = painter ? painter->GetEasel() : nullptr;
    auto* layout = easel ? easel->GetLayout() : nullptr;
    // No current painter, no easel and an easel not yet laid out all end here, before the child's
    // animator is told of a bubble.
    if (!layout)
        return;
    if (auto* bubble = layout->TeacherThoughtBubbleParent.Get())
        bubble->SetActive(true);
    // Both icons are set from the same flag, one as its opposite, so an icon left on earlier
    // cannot show beside the other.
    if (auto* icon = layout->TeacherCorrectIcon.Get())
        icon->SetActive(painter->PictureMatchesDescription);
    if (auto* icon = layout->TeacherIncorrectIcon.Get())
        icon->SetActive(!painter->PictureMatchesDescription);
    SetTrigger(Run().Child(), "ArtClassStorkThoughtBubbleDisplayed");
}

void DrawingActivity::RegisterResult(bool correct) {
    auto* painter = CurrentPainter();
    // Without a structure there is no element to record against, so neither the answer nor the
    // score is reported.
    if (!painter || !painter->DisplayedItem.Structure)
        return;
    // The judgement counts for what the picture shows, whatever the title said.
    BeginQuestion(painter->DisplayedItem.Structure.Element());
    // Recorded for right and wrong answers alike, after the question has been opened; the report
    // below is sent for right ones.
    RecordAnswer(correct);
    if (correct) {
        // Without a sequence the type falls back to Drawing, and the report then reads
        // "Drawing/ConvictLyingArtists".
        const auto type = ActivitySequence.Get() ? ActivitySequence->Type
                                                 : Orvane::Curriculum::Data::VexelActivityType::Drawing;
        Tech::Fernwick::InteractiveWorldObserver::Report(
            Tech::Fernwick::InteractiveWorldObserver::Action::ScoreActivity,
            Engine::Format("{0}/ConvictLyingArtists", boost::describe::enum_to_string(type, "Drawing")));
    }
}

void DrawingActivity::HandleInput() {
    // Until the intro is over, input stops here, ahead of the base class's own handling.
    if (!_activityIsReady)
        return;
    LoadedActivityMainLoop::HandleInput();
    // The tick and the cross stand on the easel in the world: a tap on one answers, and walks
    // nobody anywhere.
    if (auto* painter = CurrentPainter(); painter && Pointer().Pressed)
        if (auto* easel = painter->GetEasel(); easel && easel->PressAnswerAt(Pointer().Position))
            return;
    if (auto* player = Run().Child(); player && player->IsInstatiated())
        player->HandleInput();
    // Reached when the press was not an answer; the bot of the current round alone is offered the
    // input, after the child.
    if (auto* painter = CurrentPainter(); painter && painter->Bot && !painter->Bot->IsDeleted())
        painter->Bot->HandleInput();
}

void DrawingActivity::Suspend() {
    LoadedActivityMainLoop::Suspend();
    // The state is tested first here and in Resume, so a stork already suspended is not suspended
    // twice.
    if (auto* stork = Stork(); stork && !stork->IsSuspended)
        stork->Suspend();
    if (auto* chest = ArtChest::Instance().Get(); chest && chest->Running())
        chest->Suspend();
}

void DrawingActivity::Resume() {
    LoadedActivityMainLoop::Resume();
    if (auto* stork = Stork(); stork && stork->IsSuspended)
        stork->Resume();
    // The chest has no flag for being suspended that is read here; one that is not running and not
    // deleted is taken as paused.
    if (auto* chest = ArtChest::Instance().Get(); chest && !chest->IsDeleted() && !chest->Running())
        chest->Resume();
}

void DrawingActivity::RestartingActivity() {
    // The stork and the chest are reset independently, so a missing one does not keep the other
    // from its starting state.
    if (auto* stork = Stork()) {
        stork->SetActive(true);
        stork->Controller().SetAsStatic(true);
        stork->MoveToDefaultLocation();
    }
    if (auto* chest = ArtChest::Instance().Get()) {
        chest->RestartSFX();
        chest->CloseChest();
    }
}

Routine DrawingActivity::Cleanup() {
    // Runs ahead of the base cleanup. The Deleted handler calls the same method later, so it has
    // to bear being run twice.
    GiveBackTheWorld();
    if (_artChestCinematic)
        _artChestCinematic->Cleanup();
    co_yield LoadedActivityMainLoop::Cleanup();
}

void DrawingActivity::GiveBackTheWorld() {
    if (auto* stork = Stork()) {
        stork->StopViewingPaintings();
        // If the child quits while the class is paused, nobody else here would wake the stork, and
        // it would stay frozen in the garden.
        if (stork->IsSuspended)
            stork->Resume();
    }
    SetButterfliesVisible(true);
    if (auto* player = Run().Child())
        if (auto* controller = player->GetActorController()) {
            // The flag makes push and pop balance: a class that never pushed its controller pops
            // nothing, and a second run does not take away a controller that belongs to something
            // else.
            if (_controllerPushed) {
                _controllerPushed = false;
                controller->PopAnimationController();
            }
            FreeToWalk(*player);
            // Played after the pop, so that the default animation starts on the controller the
            // child keeps.
            player->PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
        }
}

} // namespace Client::Activities::Drawing
