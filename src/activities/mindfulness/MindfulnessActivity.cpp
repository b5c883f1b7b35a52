/*
 * Runs a guided breathing exercise in which a randomly dressed kid follows the scene's timeline.
 * LoadAllContent waits for the scene, then builds the kid and its mouth animator; PostLoad joins
 * both to the timeline and clears `_loading`, the flag that keeps Step, Suspend and Resume from
 * doing their own work too early. RunActivityInternal then plays the timeline to its end. The
 * timeline belongs to the scene, so the methods ask Timeline() for it and must expect null
 * whenever the scene is not ready.
 */
#include "activities/mindfulness/MindfulnessActivity.h"

#include "SoundKeys.h"
#include "activities/RequirementCollection.h"
#include "app/services/Layers.h"
#include "assets/Activities.h"
#include "assets/World.h"
#include "avatar/StudentData.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"
#include "layouts/WorldPhysicals.h"
#include "world/actors/Blink.h"
#include "world/actors/Shadow.h"
#include "world/animation/ModelTextureAnimator.h"
#include "world/students/StudentOutfitHandler.h"
#include "world/timeline/GraphExtensions.h"
#include "world/timeline/TimelineExtensions.h"

#include "framework/engine/SceneNodeExtensions.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/core/Errors.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Client::Activities::Mindfulness {

namespace {
using MouthShapes = Client::Assets::World::Physicals::Actors_::Player_::Customization::MouthShapes;
const Engine::EnumKey MouthCurves{Client::Assets::World::Physicals::Actors_::Player::MouthCurves};
constexpr int KidLayer = static_cast<int>(Client::Layers::N2DActivities);
constexpr const char* MouthPrefix = "Mouth";
} // namespace

MindfulnessScene::MindfulnessScene() = default;
// Defined here, where the layout header is included: the class header only forward-declares
// Layout, and destroying a unique_ptr needs the complete type.
MindfulnessScene::~MindfulnessScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MindfulnessScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::Mindfulness_::MindfulnessScene::MindfulnessScene);
}

// Builds the layout on the first call and hands out the same object afterwards. Calling it before
// the scene has loaded throws, so callers test IsSceneReady first.
MindfulnessScene::Layout& MindfulnessScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The mindful breathing scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

MindfulnessActivity::MindfulnessActivity(const ActivityBlueprint& blueprint) : Base(blueprint) {}
MindfulnessActivity::~MindfulnessActivity() = default;

std::optional<Engine::EnumKey> MindfulnessActivity::BackgroundMusicKey() const {
    return Client::FMOD::SoundKey(
        Client::FMOD::Banks::MindfulBreathing::sfx::Activities::MindfulBreathing::mindfulBreathing);
}

// Tests readiness before it touches SceneLayout(), which turns that method's exception into a
// plain null for callers that may run at any moment.
Engine::PlayableDirector* MindfulnessActivity::Timeline() const {
    return ActivityScene && ActivityScene->IsSceneReady() ? ActivityScene->SceneLayout().Timeline.Get()
                                                          : nullptr;
}

Tech::Flow::Routine MindfulnessActivity::LoadAllContent() {
    // The kid is the world's, also in the classroom edition, which has no world.
    Physicals::Blink::Register();
    // The base's loading must finish first, because the kid's node is read from the scene below.
    // If the scene is not ready after it, `_kid` and `_mouthAnimator` stay null.
    co_yield Base::LoadAllContent();
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        co_return;
    auto* kid = ActivityScene->SceneLayout().KidSceneNode.Get();
    if (!kid)
        throw Engine::InvalidOperationError("The mindful breathing scene has no kid");
    Physicals::StudentData look;
    look.Gender = Tech::General::Rand::NextBool() ? Orvane::Wrenfold::Shared::Gender::Boy
                                                  : Orvane::Wrenfold::Shared::Gender::Girl;
    look.RandomizeLooks();
    look.RandomizeOutfits();
    look.RandomizeHat();
    // Dressed as it loads: the body drawn as one mesh, the mouth apart so that it can change.
    _kid = Engine::New<Physicals::StudentOutfitHandler>(*this, *kid, std::move(look), KidLayer);
    _mouthAnimator = Engine::New<Physicals::ModelTextureAnimator>(*this);
    // The MouthShapes type and the curve key registered here are the same ones PostLoad passes to
    // Bind, so change them in both places together.
    _mouthAnimator->AddMaterialGroup(Engine::EnumType::Of<MouthShapes>(), MouthPrefix);
    _mouthAnimator->AddCurveFile(MouthCurves);
    co_yield _kid->Loading();
    co_yield NewCoroutine(&Physicals::ModelTextureAnimator::WaitUntilLoaded, _mouthAnimator.Get());
}

void MindfulnessActivity::PostLoad() {
    Base::PostLoad();
    // Cleared before the early return, so Suspend and Resume do their work even when no scene came
    // up; Timeline() then gives them null.
    _loading = false;
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        return;
    auto& layout = ActivityScene->SceneLayout();
    if (auto* skip = layout.SkipButton.Get())
        skip->Owner().SetActive(false);
    // The agent goes off before the kid is placed, so that no enabled agent steers the kid while
    // the timeline guides it.
    if (auto* agent = layout.KidNavMeshAgent.Get())
        agent->SetEnabled(false);
    if (auto* kid = layout.KidTransform.Get())
        kid->SetPosition(glm::vec3(0, 0.03f, 0));
    auto* timeline = layout.Timeline.Get();
    auto* kidLayout = _kid ? _kid->StudentLayout() : nullptr;
    if (timeline)
        _mouthAnimator->SetTimeline(*timeline);
    if (kidLayout && kidLayout->MouthRenderer.Get())
        _mouthAnimator->Bind(*kidLayout->MouthRenderer.Get(), Engine::EnumType::Of<MouthShapes>(),
                             MouthCurves);
    // The shadow is made only when the kid's body is ready, and its layer is set in the callback
    // because its node may not exist sooner. It gets the same layer as the kid, so both are drawn
    // together.
    if (auto* physical = _kid ? _kid->StudentPhysical() : nullptr)
        Physicals::Shadow::CreateWhenReady(
            *physical, Physicals::Shadow::Anchor::Feet, [](Physicals::Shadow& shadow) {
                if (shadow.HasSceneNode())
                    Tech::Vexel::SceneNodeExtensions::SetLayerRecursively(shadow.SceneNode(), KidLayer);
            });
}

Tech::Flow::Routine MindfulnessActivity::RunActivityInternal() {
    co_yield Base::RunActivityInternal();
    auto* timeline = Timeline();
    if (!timeline)
        co_return;
    co_yield Timeline::TimelineExtensions::PreLoadFmodEvents(Engine::Weak<Engine::PlayableDirector>(timeline),
                                                             Engine::Weak<Tech::Flow::Transient>(this));
    // Asked for again because the scene may have gone while the sound events were loading; the
    // pointer from before the wait is not reused.
    timeline = Timeline();
    if (!timeline)
        co_return;
    _phase = Phase::Breathing;
    timeline->Resume();
    // Looks once a frame and fetches the timeline each time, so no raw pointer is held across a
    // yield. A paused timeline is not complete, so a suspended run simply waits here.
    while (!Timeline::PlayableGraphExtensions::IsComplete(Timeline()))
        co_yield nullptr;
    _phase = Phase::Finished;
}

void MindfulnessActivity::Step() {
    Base::Step();
    if (!_loading && _mouthAnimator)
        _mouthAnimator->Step();
}

void MindfulnessActivity::Suspend() {
    Base::Suspend();
    if (_loading)
        return;
    auto* timeline = Timeline();
    // Remembers whether the timeline was really playing, so that Resume does not start one that
    // had not begun or had already ended.
    _wasPlaying = timeline && timeline->State() == Engine::PlayState::Playing;
    if (_wasPlaying)
        timeline->Pause();
}

void MindfulnessActivity::Resume() {
    Base::Resume();
    if (_loading)
        return;
    if (auto* timeline = Timeline(); timeline && _wasPlaying)
        timeline->Resume();
    // Forgotten once used, so a second Resume with no Suspend between them leaves the timeline
    // alone.
    _wasPlaying = false;
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> MindfulnessGame::Requirements() {
    return Entities::ActivityLauncher::RequirementCollection::NoLearningElements();
}

} // namespace Client::Activities::Mindfulness

WRENFOLD_GAME(mindfulness, Client::Activities::Mindfulness::MindfulnessGame)
