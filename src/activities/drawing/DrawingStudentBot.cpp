/*
 * Runs a classmate who paints in the art class, from walking to the easel through revealing and
 * announcing the picture to packing up and sitting down. Start ends by launching an endless
 * painting loop, which RevealPainting stops before the paint is thrown. Control then passes to
 * AnnouncePainting, which moves the camera and has the easel speak the title; after that, clicks
 * on the painter replay it. The steps are coroutines that can outlive the painter, so they test
 * for deletion and fetch the actor controller again after waiting. The painter, its easel and its
 * paint logic are shared through references, with the easel cloned from a master for each painter.
 */
#include "activities/drawing/DrawingStudentBot.h"

#include "activities/drawing/DrawingActivity.h"
#include "activities/drawing/Easel.h"

#include "animations/Activities/Drawing/Physicals/Internals/Animation/PaintThrow/PaintSplatController.h"
#include "animations/World/Physicals/Actors/Player/StudentArtClassAnimController.h"
#include "app/animation/AnimationUtility.h"
#include "areas/AreaTables.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/FindItAndArtClass.h"
#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/actors/Journey.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"

#include "SoundKeys.h"

#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIText.h"

#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace Client::Activities::Drawing {

using Areas::Generated::Formal_GardenAreaData;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentArtClassAnimController::
    StudentArtClassAnimControllerAnimations;
using ThrowAnims = Client::Animations::Activities::Drawing::Physicals::Internals::Animation::PaintThrow::
    PaintSplatController::PaintSplatControllerAnimations;
using Effects = Client::Assets::Activities::Drawing::Effects;
using Sfx = Client::FMOD::Banks::Painting::sfx::Activities::Painting;
using Tech::Flow::Routine;
using Tech::General::Rand;

namespace {
// glm gives Euler angles in radians, while the turns below are passed on in degrees: a quarter
// turn about Y becomes (0, 90, 0), not (0, 1.57, 0).
glm::vec3 Degrees(glm::quat rotation) { return glm::degrees(glm::eulerAngles(rotation)); }

// Gives a default transform when the group is missing, the index is out of range or the entry is
// null, so the caller gets no sign of failure. With 4 objects, index 3 is read, while 4 and -1
// give the default.
Tech::Vexel::GeTransform PlaceOf(const Engine::Ref<EditorWorldData::RuntimeObjectGroup>& group,
                                 int32_t index) {
    Tech::Vexel::GeTransform place;
    if (group && index >= 0 && index < static_cast<int32_t>(group->Objects.size()) && group->Objects[index])
        place = group->Objects[static_cast<size_t>(index)]->Transform;
    return place;
}

/// A walk that may stop short of its place.
Physicals::Journey::Options PartialWalk() {
    Physicals::Journey::Options options;
    options.AllowPartialPath = true;
    options.Speed = Physicals::JourneySpeed::Default;
    return options;
}
} // namespace

// ---- the paint throw ---------------------------------------------------------------------------

std::optional<Tech::Vexel::Assets::AssetKey> PaintThrow::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Drawing::Physicals::PaintThrow);
}

// The master stays in the scope that made it, which finds it again.
void PaintThrow::Prepare(Tech::Vexel::Scope& scope) { Engine::New<PaintThrow>(scope); }

// Clones the master found in the scope, plays one animation on the clone and deletes it when that
// animation has run. The result is empty unless a master made by Prepare is there and has loaded,
// so callers must accept a null reference.
Engine::Ref<PaintThrow> PaintThrow::Spawn(Tech::Vexel::Scope& scope, Engine::SceneObject& parent,
                                          bool splat) {
    auto* master = scope.FindMaster<PaintThrow>();
    if (!master || master->IsDeleted() || !master->IsLoaded())
        return {};
    auto clone = Engine::Cast<PaintThrow>(master->CloneInstantiate());
    if (!clone || !clone->HasSceneNode())
        return clone;
    auto& node = clone->SceneNode();
    // The parent is set first and the local transform cleared afterwards, so the clone sits
    // exactly on the parent's origin with its turn, whatever the master's own placing was.
    node.SetParent(&parent, false);
    node.GetTransform().SetLocalPosition(glm::vec3(0));
    node.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    node.GetTransform().SetLocalScale(glm::vec3(1));
    // The lifetime used when there is no animator or the animation's length is not above zero;
    // otherwise the real length replaces it.
    float seconds = 1.0f;
    if (auto* animator = node.GetComponent<Engine::Animator>()) {
        const auto& state =
            splat ? (Rand::NextInt(2) == 0 ? ThrowAnims::Splat1 : ThrowAnims::Splat2) : ThrowAnims::Throw1;
        AnimationUtility::Play(*animator, state, 0, 0.0f, 0.0f);
        if (const float length = AnimationUtility::GetAnimationLengthSeconds(*animator, state.Name);
            length > 0)
            seconds = length;
    }
    // The timer holds only a weak reference, so it does not keep the clone alive, and it does
    // nothing if the clone was deleted earlier.
    Engine::Weak<PaintThrow> weak(clone.Get());
    scope.NewScheduleOncef(seconds, [weak] {
        if (auto* gone = weak.Get(); gone && !gone->IsDeleted())
            gone->Delete();
    });
    return clone;
}

// ---- the painting ------------------------------------------------------------------------------

DrawingBotPaintingLogic::DrawingBotPaintingLogic(DrawingStudentBot& bot, Tech::Vexel::Scope& scope)
    : _bot(&bot), _scope(&scope) {
    // The loop below runs over _effectMasters but reads from this table, so that array must not be
    // larger than the five keys here.
    const Effects keys[] = {Effects::PaintSplatEffect1, Effects::PaintSplatEffect2,
                            Effects::PaintSplatEffect3, Effects::PaintSplatEffect4,
                            Effects::PaintSplatEffect5};
    for (size_t i = 0; i < _effectMasters.size(); ++i)
        _effectMasters[i] = Physicals::Effect::Initialize(scope, {Tech::Vexel::Assets::AssetKey(keys[i])});
    _paintThrowSfx = Engine::New<Tech::FMOD::FMODEvent>(
        Engine::EnumKey(Client::FMOD::SoundKey(Sfx::PaintSplatter)), &scope, false, false, true);
}

// The handle can still be set after its coroutine has been deleted, so both are tested.
bool DrawingBotPaintingLogic::IsPainting() const { return _paintingCoro && !_paintingCoro->IsDeleted(); }

// Calling this while the loop runs does nothing, so two loops never play gestures on the same
// painter. The coroutine belongs to the bot, although its code and state live in this object.
void DrawingBotPaintingLogic::StartPainting() {
    auto* bot = _bot.Get();
    if (!bot || IsPainting())
        return;
    _paintingCoro = bot->NewCoroutine(&DrawingBotPaintingLogic::RunPaintLogic, this);
}

// Repeats a random pause followed by one random gesture until the bot is gone or FinishPainting
// deletes the coroutine. It has no other end, so nothing should wait for it to complete.
Routine DrawingBotPaintingLogic::RunPaintLogic() {
    for (;;) {
        co_yield NextPause(Rand::NextFloat());
        // The strong reference lasts for one pass: it holds the bot through the gesture and is
        // dropped before the next pause. Deletion is a separate state from being referenced, hence
        // the second test.
        auto bot = Engine::Ref<DrawingStudentBot>(_bot.Get());
        if (!bot || bot->IsDeleted())
            co_return;
        // The flag makes the splashes on the easel start once per painting, after the first pause,
        // and not again with each gesture. FinishPainting clears it.
        if (!_hasStartedPaintSplats && bot->DrawingEasel) {
            bot->DrawingEasel->SetPaintSplatEffectActive(true);
            _hasStartedPaintSplats = true;
        }
        if (auto* controller = bot->GetActorController())
            if (auto playing = controller->NewAnimation(PickRandomPaintIdle(), 0.2f))
                co_yield playing;
    }
}

const Animation& DrawingBotPaintingLogic::PickRandomPaintIdle() const {
    static const Animation* const gestures[] = {
        &StudentAnims::ArtclassPaintingAdmireWork, &StudentAnims::ArtclassPaintingMixColours,
        &StudentAnims::ArtclassPaintingTouchUp, &StudentAnims::ArtclassPaintingTouchUp2,
        &StudentAnims::ArtclassPaintingVigorous};
    // The bound must equal the number of gestures in the table: a larger one could read past its
    // end, and a smaller one would leave the last gestures unused.
    return *gestures[Rand::NextInt(5)];
}

void DrawingBotPaintingLogic::AddPaintBrushAndPaletteProps() {
    // Both hands are emptied first, so calling this again does not stack a second brush or palette
    // on the first.
    RemoveProps();
    if (auto* bot = _bot.Get()) {
        bot->AddProp(Physicals::HandProp::PaintBrush, true, 0.5f);
        bot->AddProp(Physicals::HandProp::ArtPalette, false, 0.5f);
    }
}

void DrawingBotPaintingLogic::RemoveProps() {
    if (auto* bot = _bot.Get()) {
        // The flag picks the hand, matching AddProp: true is the hand that takes the brush or the
        // bucket, false the one that takes the palette.
        bot->RemoveProp(true);
        bot->RemoveProp(false);
    }
}

void DrawingBotPaintingLogic::PlayEffect(PaintEffect effect, glm::vec3 position, glm::quat rotation) {
    // The effect's numeric value is the index here, so PaintEffect must stay within 0 to 4 and in
    // this order. The constructor initialises the same five keys, so the two tables have to change
    // together.
    static constexpr Effects keys[] = {Effects::PaintSplatEffect1, Effects::PaintSplatEffect2,
                                       Effects::PaintSplatEffect3, Effects::PaintSplatEffect4,
                                       Effects::PaintSplatEffect5};
    if (auto* scope = _scope.Get())
        Physicals::Effect::Spawn(*scope, Tech::Vexel::Assets::AssetKey(keys[static_cast<size_t>(effect)]),
                                 position, rotation, true);
}

// Swaps the brush and palette for a bucket, times the sound and the splat to the throw, then
// reveals the picture. If the bot or its easel is gone after the throw, it ends before the reveal.
Routine DrawingBotPaintingLogic::FinishPainting() {
    // The loop has to stop before the throw starts, or its next gesture would replace the throwing
    // animation.
    if (_paintingCoro && !_paintingCoro->IsDeleted())
        _paintingCoro->Delete();
    _paintingCoro = {};
    auto bot = Engine::Ref<DrawingStudentBot>(_bot.Get());
    if (!bot || bot->IsDeleted())
        co_return;
    bot->PlayAnimation(StudentAnims::ArtclassPaintingThrowPaint, 0, {}, 0.2f);
    RemoveProps();
    bot->AddProp(Physicals::HandProp::BluePaintBucket, true, 0.5f);
    co_yield 0.5f;
    if (_paintThrowSfx && !_paintThrowSfx->IsDeleted())
        _paintThrowSfx->Play(true);
    // Sound and splat are separate beats of the throw. The bot may be deleted during either wait,
    // so it and the easel are tested again before the canvas is touched.
    co_yield 0.5f;
    if (bot->IsDeleted() || !bot->DrawingEasel)
        co_return;
    auto& easel = *bot->DrawingEasel;
    if (auto* canvas = easel.Canvas(); canvas && canvas->HasSceneNode()) {
        const auto& at = canvas->SceneNode().GetTransform();
        // The burst starts 0.2 units out along the canvas's own forward axis. A canvas at (0, 1,
        // 0) with no rotation puts it at (0, 1, 0.2).
        PlayEffect(PaintEffect::BucketThrow, at.Position() + 0.2f * (at.Rotation() * glm::vec3(0, 0, 1)),
                   at.Rotation());
        if (auto* scope = _scope.Get())
            PaintThrow::Spawn(*scope, canvas->SceneNode(), true);
    }
    _hasStartedPaintSplats = false;
    easel.RevealPainting();
    RemoveProps();
    co_yield 1.125f;
}

// ---- the painter -------------------------------------------------------------------------------

DrawingStudentBot::DrawingStudentBot(Tech::Vexel::Scope& scope, PainterData& painter,
                                     Stories::ActorNames actorName, int32_t index,
                                     std::shared_ptr<Physicals::StudentData> outfit,
                                     Engine::Ref<Engine::AnimatorController> animatorController)
    : CloneableWrapper(scope, actorName), _index(index), _activity(dynamic_cast<DrawingActivity*>(&scope)),
      _overrideAnimatorController(std::move(animatorController)) {
    // The easel built below is only a master. PostInstantiate clones from it, so DrawingEasel
    // stays empty until then.
    HideOnActivityStart = false;
    _masterEasel = Engine::New<Easel>(scope, painter);
    _paintLogic = Engine::New<DrawingBotPaintingLogic>(*this, scope);
    // Without an outfit, Data stays as the base class left it. The reload mark goes on the shared
    // outfit itself, so other holders of that object see it too.
    if (outfit) {
        Data = std::move(outfit);
        Data->MarkToReloadMaterials = true;
    }
    const auto& garden = Formal_GardenAreaData::Global::Get();
    // One index picks both places, so the painting and sitting groups must list the painters in
    // the same order.
    _paintingPositionTransform = PlaceOf(garden.DrawingActivity_DrawingPositions, index);
    _sitDownPositionTransform = PlaceOf(garden.DrawingActivity_SittingPositions, index);
}

// Shares the easel master and the two places with the source but not DrawingEasel, which each copy
// gets in its own PostInstantiate.
DrawingStudentBot::DrawingStudentBot(const DrawingStudentBot& other)
    : CloneableWrapper(other), _index(other._index), _masterEasel(other._masterEasel),
      _activity(other._activity), _overrideAnimatorController(other._overrideAnimatorController),
      _paintingPositionTransform(other._paintingPositionTransform),
      _sitDownPositionTransform(other._sitDownPositionTransform) {
    // The paint logic keeps a pointer to its bot, so the copy needs its own; with the source's
    // logic, the gestures and props would go to the source.
    if (auto* scope = other._activity.Get())
        _paintLogic = Engine::New<DrawingBotPaintingLogic>(*this, *scope);
    else
        _paintLogic = other._paintLogic;
}

DrawingStudentBot::~DrawingStudentBot() = default;

// Null when the scope given to the constructor was not a DrawingActivity, so callers test the
// result before using it.
DrawingActivity* DrawingStudentBot::Activity() const { return _activity.Get(); }

glm::vec3 DrawingStudentBot::InteractionPoint() const {
    return DrawingEasel ? DrawingEasel->InteractionPoint() : StudentBot::InteractionPoint();
}

void DrawingStudentBot::PostInstantiate() {
    StudentBot::PostInstantiate();
    // The easel is cloned only from a loaded master. Without one DrawingEasel stays null, which
    // the later steps check for.
    if (_masterEasel && _masterEasel->IsLoaded()) {
        DrawingEasel = Engine::Cast<Easel>(_masterEasel->CloneInstantiate());
        if (DrawingEasel && DrawingEasel->HasSceneNode()) {
            // Hidden until SetupEasel has placed it beside the painter.
            DrawingEasel->SceneNode().SetActive(false);
            DrawingEasel->DependsOn(this);
        }
    }
    ApplyOutfits();
    SceneNode().SetName(ActorName);
    // Rays pass the painter by until AnnouncePaintingTitle turns this off, so it cannot be clicked
    // before its title has been spoken.
    SetIgnoreRaycast(true);
    if (auto* controller = GetActorController(); controller && _overrideAnimatorController)
        controller->PushAnimatorControllerImmediately(_overrideAnimatorController);
}

// Warps to the shared spawn point, walks to the easel's place and unpacks. The walk must finish
// first, because its last step turns the painter and SetupEasel places the easel by that turn.
Routine DrawingStudentBot::Start() {
    const auto& garden = Formal_GardenAreaData::Global::Get();
    if (auto* controller = GetActorController(); controller && garden.DrawingActivity_ArtStudentsSpawnPoint)
        controller->Warp(garden.DrawingActivity_ArtStudentsSpawnPoint->Transform);
    co_yield WalkToDoPaintingPosition();
    co_yield SetupEasel();
}

Routine DrawingStudentBot::WalkToDoPaintingPosition() {
    auto* controller = GetActorController();
    auto* activity = Activity();
    if (!controller || !activity)
        co_return;
    // Static mode is lifted before the walk and set again after arrival; StandNextToPainting and
    // GoAndSitDown follow the same pattern.
    controller->SetIsStatic(false);
    if (auto* agent = controller->Agent())
        agent->SetAcceleration(10);
    PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
    auto options = PartialWalk();
    options.WaitAFrame = true;
    if (auto walk = controller->WalkToWorldPoint(_paintingPositionTransform.Position, options))
        co_yield activity->Within(walk, DrawingActivity::LongestWalkSeconds, true);
    // The bot may have been deleted or its controller replaced during the walk, so the pointer
    // taken before the wait is not used again.
    if (IsDeleted() || !(controller = GetActorController()))
        co_return;
    // A walk that stopped short (someone in the way) still leaves the painter at its easel.
    if (glm::distance(Position(), _paintingPositionTransform.Position) > 0.25f)
        controller->Warp(_paintingPositionTransform.Position, Rotation(), true);
    controller->SetAsStatic(true, true, 0.1f);
    co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
        SceneNode(), Degrees(_paintingPositionTransform.Rotation), 0.3f, Engine::EaseType::Linear);
}

Routine DrawingStudentBot::SetupEasel() {
    auto* activity = Activity();
    if (!activity || IsDeleted() || !DrawingEasel || !DrawingEasel->HasSceneNode())
        co_return;
    const auto& me = SceneNode().GetTransform();
    // Half a turn about the vertical axis makes the easel face the painter.
    const glm::quat facing = me.Rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    auto& easel = DrawingEasel->SceneNode();
    // One unit ahead of the planned place, not of where the painter stopped, so a small walking
    // error does not move the easel. A place at (2, 0, 5) with an unturned painter gives (2, 0,
    // 6).
    easel.GetTransform().SetPosition(_paintingPositionTransform.Position +
                                     me.Rotation() * glm::vec3(0, 0, 1));
    easel.GetTransform().SetRotation(facing);
    easel.GetTransform().SetLocalScale(glm::vec3(1));
    easel.SetActive(true);
    DrawingEasel->Unpack();
    if (auto* controller = GetActorController()) {
        if (auto playing = controller->NewAnimation(StudentAnims::ArtclassEaselUnpack, 0.2f))
            co_yield activity->Within(playing, DrawingActivity::LongestAnimatorWaitSeconds);
        // Brush and palette appear between the unpacking and the pick-up animation, so the hands
        // are free while the easel is unfolded.
        _paintLogic->AddPaintBrushAndPaletteProps();
        if (auto playing = controller->NewAnimation(StudentAnims::ArtclassPickup, 0.2f))
            co_yield activity->Within(playing, DrawingActivity::LongestAnimatorWaitSeconds);
    }
    _paintLogic->StartPainting();
}

// Order matters: the throw reveals the canvas, then the painter steps aside, then the easel
// bounces. The bounce starts even when the painter was deleted on the way, as long as the easel is
// still there.
Routine DrawingStudentBot::RevealPainting() {
    // Keeps this object in memory while the coroutine is suspended; it does not prevent deletion,
    // which is why IsDeleted is still tested.
    auto self = Engine::Ref<DrawingStudentBot>(this);
    co_yield _paintLogic->FinishPainting();
    if (!IsDeleted())
        co_yield StandNextToPainting();
    if (DrawingEasel)
        DrawingEasel->StartBouncing();
}

Routine DrawingStudentBot::StandNextToPainting() {
    auto* controller = GetActorController();
    auto* layout = DrawingEasel ? DrawingEasel->GetLayout() : nullptr;
    auto* spot = layout ? layout->ArtistSpot.Get() : nullptr;
    if (!controller || !spot)
        co_return;
    // Position and turn are copied before any wait, so the later steps do not read the easel's
    // layout again after it may have gone.
    const glm::vec3 target = spot->Position();
    const glm::quat turn = spot->Rotation();
    controller->SetIsStatic(false);
    // A random acceleration makes painters who set off together reach speed at different moments.
    if (auto* agent = controller->Agent())
        agent->SetAcceleration(static_cast<float>(Rand::NextInt(4, 12)));
    PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
    if (auto walk = controller->WalkToWorldPoint(target, PartialWalk())) {
        // A walk that has not got there in five seconds is cut short.
        auto* activity = Activity();
        if (activity)
            co_yield activity->Within(walk, LongestStandNextToPaintingSeconds, true);
        // Ends a walk that is still running, so it cannot pull the painter off the spot after the
        // warp. With no activity nothing waits above, so the walk is dropped at once and the warp
        // does the whole move.
        if (!walk->IsDeleted())
            walk->Delete();
    }
    if (IsDeleted() || !(controller = GetActorController()))
        co_return;
    // However the walk ended, the painter stands on the spot.
    controller->Warp(target, turn, false);
    controller->SetAsStatic(true, true, 0.1f);
    co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(SceneNode(), Degrees(turn), 0.3f,
                                                                   Engine::EaseType::Linear);
}

// Builds a new camera description on each call from the easel's camera spot. Without a spot, only
// the position and rotation keep their defaults; the lens settings are still filled in.
Engine::Ref<EditorWorldData::RuntimeObjectCamera> DrawingStudentBot::GetCamera() const {
    auto camera = Engine::New<EditorWorldData::RuntimeObjectCamera>();
    auto* layout = DrawingEasel ? DrawingEasel->GetLayout() : nullptr;
    if (auto* spot = layout ? layout->CameraSpot.Get() : nullptr) {
        camera->SetPosition(spot->Position());
        camera->SetRotation(spot->Rotation());
    }
    camera->Fov = 65;
    camera->Mode = Tech::Vexel::CameraMode::Fixed;
    camera->ClippingPlanes = {0.2f, 1000.0f};
    return camera;
}

Routine DrawingStudentBot::MoveCameraToShowPainting() {
    auto* activity = Activity();
    // With no usable camera this returns at once, and AnnouncePainting carries on without the
    // move.
    if (!activity || !activity->ActivityCamera || activity->ActivityCamera->IsDeleted())
        co_return;
    co_yield activity->Within(
        activity->ActivityCamera->SetCamera(GetCamera(), Enums::LerpMode::Smooth, 1.75f),
        DrawingActivity::LongestAnimatorWaitSeconds);
}

// Moves the camera to the picture, tells the caller, then announces the title; in Read mode the
// painter writes the title out first.
Routine DrawingStudentBot::AnnouncePainting(std::function<void()> onCameraZoomedIn) {
    auto self = Engine::Ref<DrawingStudentBot>(this);
    if (DrawingEasel)
        DrawingEasel->EnableGraphicsRaycasters(true);
    co_yield 500;
    co_yield MoveCameraToShowPainting();
    // Runs after the camera step even when there was no camera to move, so a caller may rely on it
    // for its next step, provided this coroutine is not stopped earlier.
    if (onCameraZoomedIn)
        onCameraZoomedIn();
    co_yield 100;
    auto* activity = Activity();
    if (!activity || IsDeleted())
        co_return;
    if (activity->GameMode == DrawingMode::Read)
        co_yield WritePaintingTitle();
    co_yield AnnouncePaintingTitle();
}

// Walks back to the easel, shows the title one character at a time, then returns to the spot
// beside the picture.
Routine DrawingStudentBot::WritePaintingTitle() {
    co_yield WalkToDoPaintingPosition();
    if (IsDeleted() || !DrawingEasel)
        co_return;
    PlayAnimation(StudentAnims::ArtclassWriting, 0, {}, 0.2f);
    // A reference of its own keeps the easel valid through the waits in the loop, even if the
    // bot's member is cleared.
    auto easel = DrawingEasel;
    // Continues from what is already visible: with 2 of 5 characters shown it runs three times,
    // and with a full or empty title not at all.
    while (easel->VisibleCharacters() < easel->TitleLength()) {
        easel->ShowCharacters(easel->VisibleCharacters() + 1);
        co_yield 100;
    }
    if (IsDeleted())
        co_return;
    PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
    co_yield StandNextToPainting();
    FacePainting(false);
}

Routine DrawingStudentBot::AnnouncePaintingTitle() {
    auto* activity = Activity();
    if (!activity || IsDeleted() || !DrawingEasel)
        co_return;
    if (activity->ActivityCamera && activity->ActivityCamera->HasSceneNode()) {
        glm::vec3 look = activity->ActivityCamera->Position();
        // Levelling the target to the painter's height makes it turn about the vertical axis only,
        // without tilting. A painter at the origin and a camera at (3, 2, 4) give (3, 0, 4),
        // normalised to (0.6, 0, 0.8).
        look.y = Position().y;
        const glm::vec3 towards = look - Position();
        // A camera straight above or below leaves a vector of length zero, which cannot be
        // normalised, so the turn is skipped.
        if (glm::length(towards) > 0.001f)
            co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
                SceneNode(), Degrees(glm::quatLookAtLH(glm::normalize(towards), glm::vec3(0, 1, 0))), 0.3f,
                Engine::EaseType::Linear);
    }
    PlayAnimation(StudentAnims::ArtclassTalkEnter, 0, {}, 0.3f);
    co_yield activity->UntilOnlyState(Engine::Ref<Physicals::Actor>(this),
                                      StudentAnims::ArtclassZoomIdle.Name);
    co_yield 0.15f;
    if (IsDeleted() || !DrawingEasel)
        co_return;
    co_yield DrawingEasel->PlaySentence(activity->GameMode);
    FacePainting(false);
    // Clicks are enabled only once the first reading is over: the ray can now hit the painter, and
    // the flag lets HandleInput act on it.
    SetIgnoreRaycast(false);
    _canRepeatTitle = true;
}

void DrawingStudentBot::FacePainting(bool indicateToPainting) {
    PlayAnimation(indicateToPainting ? StudentAnims::ArtclassTalkEnter : StudentAnims::ArtclassZoomIdle, 0,
                  {}, 0.3f);
}

void DrawingStudentBot::HandleInput() {
    auto* activity = Activity();
    // Presses are ignored during a preview, while a title is being spoken, and whenever the easel
    // is not showing its picture.
    if (!activity || _suspendPreviewEvents || !_canRepeatTitle || !DrawingEasel ||
        !DrawingEasel->IsShowingPainting)
        return;
    const auto& pointer = activity->Pointer();
    if (!pointer.Pressed)
        return;
    OnClick.Raise();
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return;
    const Engine::Ray ray = camera->ScreenPointToRay(pointer.Position);
    // The mask has one bit per layer: layers 8 and 10 would give 256 + 1024 = 1280. A name lookup
    // below zero means there is no such layer, and shifting by it would be undefined.
    uint32_t layers = 1u << Tech::Vexel::Physical::InteractLayer();
    if (const int ground = Engine::Layers::NameToLayer("GROUND"); ground >= 0)
        layers |= 1u << ground;
    auto hit = Tech::Vexel::Scope::Raycast(ray, std::numeric_limits<float>::infinity(), layers);
    if (!hit.HitSomething || hit.HitPhysical.Get() != this)
        return;
    // Cleared before the coroutine starts, so a second press cannot start the sentence over the
    // first; ReplayTitle sets it again at the end.
    _canRepeatTitle = false;
    activity->NewCoroutine(&DrawingStudentBot::ReplayTitle, this);
}

Routine DrawingStudentBot::ReplayTitle() {
    auto self = Engine::Ref<DrawingStudentBot>(this);
    auto* activity = Activity();
    if (activity && DrawingEasel)
        co_yield DrawingEasel->PlaySentence(activity->GameMode);
    if (IsDeleted())
        co_return;
    PlayAnimation(StudentAnims::ArtclassZoomIdle, 0, {}, 0.3f);
    _canRepeatTitle = true;
}

// Waits for the packing animation before hiding the easel, so the easel does not vanish while it
// is being folded.
Routine DrawingStudentBot::PutAwayEasel(bool sitdown) {
    auto self = Engine::Ref<DrawingStudentBot>(this);
    _paintLogic->RemoveProps();
    if (DrawingEasel)
        DrawingEasel->Pack();
    PlayAnimation(StudentAnims::ArtclassEaselPack, 0, {}, 0.2f);
    co_yield PackSeconds;
    if (IsDeleted())
        co_return;
    if (DrawingEasel && DrawingEasel->HasSceneNode())
        DrawingEasel->SceneNode().SetActive(false);
    if (sitdown)
        if (auto* activity = Activity())
            activity->NewCoroutine(&DrawingStudentBot::GoAndSitDown, this);
}

Routine DrawingStudentBot::GoAndSitDown() {
    auto self = Engine::Ref<DrawingStudentBot>(this);
    auto* controller = GetActorController();
    auto* activity = Activity();
    if (!controller || !activity)
        co_return;
    controller->SetIsStatic(false);
    PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
    if (auto walk = controller->WalkToWorldPoint(_sitDownPositionTransform.Position, PartialWalk()))
        co_yield activity->Within(walk, DrawingActivity::LongestWalkSeconds, true);
    if (IsDeleted() || !(controller = GetActorController()))
        co_return;
    co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
        SceneNode(), Degrees(_sitDownPositionTransform.Rotation), 0.3f, Engine::EaseType::Linear);
    // The turn is another wait, so the bot and its controller are checked once more before the
    // sitting pose is played.
    if (IsDeleted() || !(controller = GetActorController()))
        co_return;
    PlayAnimation(PickRandomSittingAnimation(), 0, {}, 0.3f);
    controller->SetAsStatic(true);
}

// Splits draws of 0 to 99 into four equal bands. A draw of 49 fails the first test and passes the
// second, giving IdleSittingTransition21; values below 0 fall in the first band and those above 99
// in the last.
const Animation& DrawingStudentBot::SittingAnimationFor(int32_t draw) {
    if (draw < 25)
        return StudentAnims::IdleSittingTransition11;
    if (draw < 50)
        return StudentAnims::IdleSittingTransition21;
    if (draw < 75)
        return StudentAnims::IdleSittingTransition31;
    return StudentAnims::IdleSittingTransition41;
}

const Animation& DrawingStudentBot::PickRandomSittingAnimation() {
    const auto& chosen = SittingAnimationFor(Rand::NextInt(100));
    // Remembers the choice as a pointer to the shared animation, not a copy, so other code can
    // tell which sitting pose this painter took.
    SittingAnimation = &chosen;
    return chosen;
}

} // namespace Client::Activities::Drawing
