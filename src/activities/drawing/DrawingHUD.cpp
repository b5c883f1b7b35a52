/*
 * Keeps the row of gold stars won in the art class and plays the class's opening. StarCount is
 * both the number of stars in the row and the index of the next slot to fill: RunGoldStarAnim
 * fills that slot and raises it, while FlyStarTo lowers it and sends the last star off to a
 * classmate. The layout these methods use exists only after PostInstantiate. The opening is a
 * separate beat whose Load has to finish before its cinematic starts, or the camera stays without
 * its animation.
 */
#include "activities/drawing/DrawingHUD.h"

#include "activities/drawing/DrawingActivity.h"

#include "animations/Activities/Drawing/Misc/Camera.h"
#include "areas/AreaTables.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/FindItAndArtClass.h"
#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/npcs/Animals.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/assets/Asset.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/animation/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Drawing {

using Areas::Generated::Formal_GardenAreaData;
using Sfx = Client::FMOD::Banks::Painting::sfx::Activities::Painting;
using Effects = Client::Assets::Activities::Drawing::Effects;
using CameraAnims = Client::Animations::Activities::Drawing::Misc::Camera::CameraAnimations;
using Tech::Flow::Routine;
using Tween = Tech::Vexel::Utility::PhysicalTwinerUtility;

namespace {
const Engine::Color ActiveGoldStarColour(1, 1, 1, 1);
// An icon without its star is not seen: the empty slot under it shows.
const Engine::Color InactiveGoldStarColour(0.5f, 0.5f, 0.5f, 0);
// Runs backwards because stars leave from the highest index down. With three stars the indexes are
// 2, 1 and 0 and the sounds CountingWonStars4, 5 and 6, so the last star always gets the same
// closing sound.
constexpr Sfx CountingWonStarKeys[DrawingHUD::StarPlaces] = {Sfx::CountingWonStars6, Sfx::CountingWonStars5,
                                                             Sfx::CountingWonStars4, Sfx::CountingWonStars3,
                                                             Sfx::CountingWonStars2, Sfx::CountingWonStars1};

// Gives null for a missing layout, an index outside the row or an empty slot, so callers need only
// test the result.
Engine::UI::Image* IconAt(DrawingHUD::Layout* layout, int32_t index) {
    if (!layout || index < 0 || index >= static_cast<int32_t>(layout->GoldStarIcons.size()))
        return nullptr;
    return layout->GoldStarIcons[static_cast<size_t>(index)].Get();
}
} // namespace

// ---- the stars ---------------------------------------------------------------------------------

DrawingHUD::DrawingHUD(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {
    _collectStarSound = Engine::New<Tech::FMOD::FMODEvent>(
        Engine::EnumKey(Client::FMOD::SoundKey(Sfx::CollectStar)), &scope, false, false, true);
    // Both masters are readied with the HUD, so that their effects can load before RunGoldStarAnim
    // spawns them by the same keys.
    _spawnEffectMaster =
        Physicals::Effect::Initialize(scope, {Tech::Vexel::Assets::AssetKey(Effects::StarSpawn)});
    _collectEffectMaster =
        Physicals::Effect::Initialize(scope, {Tech::Vexel::Assets::AssetKey(Effects::StarCollect)});
}

// A copy shares the collecting sound but not the layout, which it builds from its own nodes in
// PostInstantiate.
DrawingHUD::DrawingHUD(const DrawingHUD& other)
    : CloneableWrapper(other), StarCount(other.StarCount), _collectStarSound(other._collectStarSound) {}

DrawingHUD::~DrawingHUD() = default;

std::optional<Tech::Vexel::Assets::AssetKey> DrawingHUD::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Drawing::UI::DrawingHUD);
}

void DrawingHUD::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    if (auto* award = _layout->GoldStarAwardImage.Get()) {
        // Read before any flight has moved the image; each later run starts from this position
        // again.
        _goldStarStartPos = award->Owner().GetTransform().Position();
        award->Owner().SetActive(false);
    }
    if (auto* trail = _layout->StarTrailParticleSystem.Get())
        trail->Stop();
    for (int32_t i = 0; i < StarPlaces; ++i)
        SetGoldStarActive(i, false);
}

void DrawingHUD::SetGoldStarActive(int32_t index, bool active) {
    if (auto* icon = IconAt(_layout.get(), index))
        icon->SetColor(active ? ActiveGoldStarColour : InactiveGoldStarColour);
}

// Sets the row at once, without animation. SetStar(4) lights slots 0 to 3, clears the rest and
// leaves StarCount at 4; zero or less clears the row, and a number above StarPlaces stops at
// StarPlaces.
void DrawingHUD::SetStar(int32_t num) {
    StarCount = 0;
    for (int32_t i = 0; i < StarPlaces; ++i) {
        if (i < num) {
            SetGoldStarActive(StarCount, true);
            ++StarCount;
        } else {
            SetGoldStarActive(i, false);
        }
    }
}

// Shows one newly won star: it pops up at the award's place, flies to the next free slot and
// lights it, in about 0.95 seconds. StarCount is read to aim and again to light the slot, so it
// must not change during the flight.
Routine DrawingHUD::RunGoldStarAnim() {
    auto* award = _layout ? _layout->GoldStarAwardImage.Get() : nullptr;
    if (!award)
        co_return;
    auto& star = award->Owner();
    // The previous run left the image at its slot, shrunk to nothing and turned, so all of that is
    // reset before it is shown.
    star.GetTransform().SetPosition(_goldStarStartPos);
    star.GetTransform().SetLocalScale(glm::vec3(0));
    star.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    star.SetActive(true);
    if (auto* trail = _layout->StarTrailParticleSystem.Get())
        trail->Play();
    if (auto* scope = &GetScope())
        if (auto effect = Physicals::Effect::Spawn(*scope, Tech::Vexel::Assets::AssetKey(Effects::StarSpawn),
                                                   _goldStarStartPos, std::nullopt, true);
            effect && effect->HasSceneNode()) {
            // As a child of the star, the sparkle follows it on its flight.
            effect->SceneNode().SetParent(&star, false);
            effect->SceneNode().GetTransform().SetLocalPosition(glm::vec3(0));
        }
    if (_collectStarSound && !_collectStarSound->IsDeleted())
        _collectStarSound->Play(true);
    co_yield Tween::ScaleTo(star, glm::vec3(1.3f), 0.3f, Engine::EaseType::Linear);
    co_yield Tween::ScaleTo(star, glm::vec3(1.0f), 0.15f, Engine::EaseType::Linear);
    auto* icon = IconAt(_layout.get(), StarCount);
    // When the row is full the star still pops up, but then just disappears and StarCount stays as
    // it is.
    if (!icon) {
        star.SetActive(false);
        co_return;
    }
    auto& place = icon->Owner().GetTransform();
    const glm::vec3 target = place.Position();
    // Move, shrink and spin run together, and the single wait below lasts as long as each of them.
    // The spin of 3600 degrees is ten full turns.
    auto move = Tween::MoveTo(star, target, 0.5f, Engine::EaseType::Linear);
    Tween::ScaleTo(star, glm::vec3(0), 0.5f, Engine::EaseType::Linear);
    Tween::RotateTo(star, glm::vec3(0, 0, 3600), 0.5f, Engine::EaseType::Linear);
    co_yield 0.5f;
    if (auto* trail = _layout->StarTrailParticleSystem.Get())
        trail->Stop();
    if (auto* scope = &GetScope())
        if (auto effect = Physicals::Effect::Spawn(
                *scope, Tech::Vexel::Assets::AssetKey(Effects::StarCollect), target, std::nullopt, true);
            effect && effect->HasSceneNode()) {
            effect->SceneNode().SetParent(&icon->Owner(), false);
            effect->SceneNode().GetTransform().SetLocalPosition(glm::vec3(0));
        }
    star.SetActive(false);
    // The icon lights up only now, as the flying image is hidden, so the star seems to settle into
    // its slot.
    SetGoldStarActive(StarCount, true);
    ++StarCount;
}

// Sends the last star of the row to a classmate and calls onArrived when the flight ends, however
// it ends. With no star to send, the call comes at once, before this method returns.
void DrawingHUD::FlyStarTo(Tech::Vexel::Scope& wowScope, Tech::Vexel::Physical& student,
                           std::function<void()> onArrived) {
    --StarCount;
    auto* icon = IconAt(_layout.get(), StarCount);
    if (StarCount < 0 || !icon || !HasSceneNode()) {
        // Undoes the step below zero, so that asking an empty row again and again leaves the count
        // at 0.
        StarCount = std::max(StarCount, 0);
        if (onArrived)
            onArrived();
        return;
    }
    auto& node = icon->Owner();
    // Taken out of its slot and put under the HUD itself, so that its anchored position is
    // measured across the whole HUD.
    node.SetParent(&SceneNode(), true);
    Tech::FMOD::FMODEvent::PlayOneShot(
        &wowScope, Engine::EnumKey(Client::FMOD::SoundKey(CountingWonStarKeys[StarCount])));
    Engine::Weak<Engine::SceneObject> flying(&node);
    Engine::Weak<Tech::Vexel::Physical> to(&student);
    auto timer = wowScope.NewTimer(1, true);
    // The tick handler belongs to the timer, so a strong reference in it would keep the timer
    // alive through itself.
    Engine::Weak<Tech::Flow::Timer> weakTimer(timer.Get());
    timer->Elapsed.Add(this, [flying, to, weakTimer] {
        auto* object = flying.Get();
        auto* target = to.Get();
        auto* rect = object ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!rect || !target || !target->HasSceneNode()) {
            if (auto* t = weakTimer.Get())
                t->Delete();
            return;
        }
        const glm::vec2 size = rect->SizeDelta();
        // Worked out afresh on each tick, because the classmate or the camera may be moving. The
        // target is a point 1.1 above the classmate's position, shifted by half the icon's size:
        // an icon of 100 by 80 aims 50 to the left and 40 up.
        const glm::vec2 goal =
            Tech::Vexel::GameCanvas::WorldToCanvas(target->Position() + glm::vec3(0, 1.1f, 0)) +
            glm::vec2(-size.x * 0.5f, size.y * 0.5f);
        const glm::vec2 from = rect->AnchoredPosition();
        const float distance = glm::distance(from, goal);
        // Each tick covers a twentieth of what is left, so the star starts fast and slows down.
        // From 300 away, with the target still, 59 steps bring it to about 14.6, under the limit
        // of 15 that ends the flight; without such a limit it would never quite arrive.
        rect->SetAnchoredPosition(from + 0.05f * (goal - from));
        if (distance < 15.0f) {
            Tween::ScaleTo(*object, glm::vec3(2.0f), 0.5f, Engine::EaseType::Linear);
            if (auto* image = object->GetComponent<Engine::UI::Image>())
                image->CrossFadeColor(Engine::Color(1, 1, 1, 0), 0.5f, false, true);
            if (auto* t = weakTimer.Get())
                t->Delete();
        }
    });
    // Tied to the timer's deletion and not to the landing, so a classmate who vanishes in
    // mid-flight still gets the caller its answer. On a landing it comes as the star begins to
    // fade, not half a second later.
    timer->Deleted.Add(this, [onArrived](Tech::Flow::Transient&) {
        if (onArrived)
            onArrived();
    });
}

// ---- the opening -------------------------------------------------------------------------------

DrawingActivityIntro::DrawingActivityIntro(DrawingActivity& activity)
    : ActivityBeat(activity), _drawingActivity(&activity) {}

// Fetches the animations for the camera's opening. If they are not available the reference stays
// empty, and the cinematic leaves the swing out.
Routine DrawingActivityIntro::Load() {
    auto* activity = _drawingActivity.Get();
    if (!activity)
        co_return;
    auto controller = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Drawing::Misc::Camera), activity);
    co_yield controller;
    if (controller->Available())
        _cameraAnimatorController = controller->Value();
}

Engine::Ref<Tech::Flow::Coroutine> DrawingActivityIntro::StartCinematic() {
    return NewCoroutine(&DrawingActivityIntro::RunCinematicInternal, this);
}

// Runs on fixed waits beside the camera's animation: the stork jumps after 1 second and the
// painters come in after 4. The strong reference keeps the activity alive throughout.
Routine DrawingActivityIntro::RunCinematicInternal() {
    auto activity = Engine::Ref<DrawingActivity>(_drawingActivity.Get());
    if (!activity)
        co_return;
    const auto& garden = Formal_GardenAreaData::Global::Get();
    if (activity->ActivityCamera && _cameraAnimatorController)
        _animationTransient = activity->ActivityCamera->PlayAnimation(_cameraAnimatorController,
                                                                      CameraAnims::CameraIntro.Name, false);
    // Runs on its own clock beside the waits below. The child and the spot are looked up when it
    // fires, so a child who has gone by then is simply skipped.
    NewScheduleOnce(PlayerToChestMilliseconds, [] {
        const auto& place = Formal_GardenAreaData::Global::Get().DrawingActivity_ArtChestStudentPos;
        if (auto* player = Client::Activities::ActivityHost::Get().Child(); player && place)
            if (auto* controller = player->GetActorController())
                controller->Warp(place->Transform);
    });
    co_yield 1000;
    // Not waited for: the jump plays on during the pause below.
    if (auto* stork = activity->Stork())
        NewCoroutine(&Physicals::Stork::JumpOffBox, stork, Engine::Ref<Tech::Vexel::Scope>(activity.Get()));
    co_yield 3000;
    co_yield activity->BringInPainters();
    // The limit counts from here, after the painters are in, and not from the start of the
    // animation.
    if (_animationTransient)
        co_yield activity->Within(_animationTransient, DrawingActivity::LongestAnimatorWaitSeconds);
    // Follows the animation, so that the snap to the class's working camera does not cut it short.
    if (activity->ActivityCamera && garden.DrawingActivity_DrawingActivityCamera)
        co_yield activity->Within(activity->ActivityCamera->SetCamera(
                                      garden.DrawingActivity_DrawingActivityCamera, Enums::LerpMode::Snap),
                                  DrawingActivity::LongestAnimatorWaitSeconds);
    // Puts the stork at the teacher's place wherever its jump ended, and switches it on in case it
    // was hidden.
    if (auto* stork = activity->Stork(); stork && stork->HasSceneNode()) {
        stork->SceneNode().SetActive(true);
        if (garden.DrawingActivity_ArtTeacherSpawnPoint)
            stork->Controller().Warp(garden.DrawingActivity_ArtTeacherSpawnPoint->Transform);
    }
    if (auto* player = Client::Activities::ActivityHost::Get().Child())
        player->SetPlayerOutlineActive(true, false);
}

} // namespace Client::Activities::Drawing
