/*
 * Makes a rhyme's template into a scene object whose timeline, camera, kids and mouths work
 * together. PostInstantiate puts the tree on the rhyme layer and finds the timeline and camera
 * container. SetActorOutfits then loads the outfits and mouth animators and ties the mouths to the
 * timeline by index, after which Step drives them. Suspend and Resume work as a pair through
 * _suspendedAnimators. References into the tree are weak, so the accessors can return null.
 */
#include "activities/nurseryrhyme/RhymePhysical.h"

#include "app/services/Layers.h"
#include "assets/World.h"
#include "layouts/WorldPhysicals.h"
#include "world/actors/Shadow.h"
#include "world/actors/StudentOutfitSpecifier.h"
#include "world/animation/ModelTextureAnimator.h"
#include "world/students/StudentOutfitHandler.h"
#include "world/timeline/GraphExtensions.h"

#include "framework/engine/SceneNodeExtensions.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Activities::NurseryRhyme {

namespace {
using MouthShapes = Client::Assets::World::Physicals::Actors_::Player_::Customization::MouthShapes;
const Engine::EnumKey MouthCurves{Client::Assets::World::Physicals::Actors_::Player::MouthCurves};
constexpr int RhymeLayer = static_cast<int>(Client::Layers::N2DActivities);
} // namespace

RhymePhysical::RhymePhysical(Tech::Vexel::Scope& scope, std::string mouldAddress)
    : CloneableWrapper(scope), _mouldAddress(std::move(mouldAddress)) {}
RhymePhysical::RhymePhysical(const RhymePhysical& other) = default;
RhymePhysical::~RhymePhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RhymePhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(_mouldAddress);
}

void RhymePhysical::PostInstantiate() {
    Physical::PostInstantiate();
    // Outfits and shadows come later than this pass and are given the same layer when they are
    // made.
    Tech::Vexel::SceneNodeExtensions::SetLayerRecursively(SceneNode(), RhymeLayer);
    Initialise();
}

void RhymePhysical::Initialise() {
    if (!HasSceneNode())
        return;
    // Both lookups write an empty reference on a miss, so a repeated call drops what an earlier
    // one found. With several directors the first one is used.
    auto directors = SceneNode().GetComponentsInChildren<Engine::PlayableDirector>(true);
    _timeline = directors.empty() ? Engine::Weak<Engine::PlayableDirector>()
                                  : Engine::Weak<Engine::PlayableDirector>(directors.front());
    auto* container = SceneNode().Find(CameraContainerName);
    _cameraContainer = container ? Engine::Weak<Engine::Transform>(&container->GetTransform())
                                 : Engine::Weak<Engine::Transform>();
}

Engine::PlayableDirector* RhymePhysical::Timeline() const { return _timeline.Get(); }
Engine::Transform* RhymePhysical::CameraContainerTransform() const { return _cameraContainer.Get(); }

Engine::Camera* RhymePhysical::FindCamera() const {
    if (!HasSceneNode())
        return nullptr;
    // Searched afresh at each call, inactive objects included; the result is not cached.
    auto cameras = SceneNode().GetComponentsInChildren<Engine::Camera>(true);
    return cameras.empty() ? nullptr : cameras.front();
}

bool RhymePhysical::IsComplete() const { return Timeline::PlayableGraphExtensions::IsComplete(Timeline()); }

Tech::Flow::Routine RhymePhysical::SetActorOutfits() {
    if (!HasSceneNode())
        co_return;
    auto& scope = GetScope();
    std::vector<Engine::Weak<Engine::SceneObject>> kids;
    std::vector<Engine::Ref<Physicals::StudentOutfitHandler>> handlers;
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Rhyme kids"));
    // The handlers list starts empty while _mouths is a member that grows, so index k means the
    // same kid in both lists provided _mouths is empty on entry.
    for (auto* specifier : SceneNode().GetComponentsInChildren<Physicals::StudentOutfitSpecifier>(true)) {
        auto handler = Physicals::StudentOutfitHandler::Create(scope, *specifier, RhymeLayer);
        auto mouth = Engine::New<Physicals::ModelTextureAnimator>(scope);
        mouth->AddMaterialGroup(Engine::EnumType::Of<MouthShapes>(), ActorsMouthPrefix);
        mouth->AddCurveFile(MouthCurves);
        barrier->Add(handler->Loading());
        // The lambda's own reference keeps the animator in existence while the barrier waits.
        barrier->Add([mouth] { return mouth->WaitUntilLoaded(); });
        kids.emplace_back(&specifier->Owner());
        handlers.push_back(handler);
        _mouths.push_back(mouth);
    }
    // Held in a member before the wait, because the local list ends with this routine.
    _outfits.assign(handlers.begin(), handlers.end());
    co_yield barrier;
    auto* timeline = Timeline();
    for (size_t k = 0; k < handlers.size(); ++k) {
        auto* layout = handlers[k]->StudentLayout();
        auto* mouthRenderer = layout ? layout->MouthRenderer.Get() : nullptr;
        // The position in the search order picks the track: the third specifier found has k = 2,
        // so its mouth gets the track prefix together with 2.
        if (timeline)
            _mouths[k]->SetTimelineWithSpecificTrack(*timeline, ActorAnimationTrackPrefixName,
                                                     static_cast<int>(k));
        if (mouthRenderer)
            _mouths[k]->Bind(*mouthRenderer, Engine::EnumType::Of<MouthShapes>(), MouthCurves);
        if (auto* kid = handlers[k]->StudentPhysical())
            Physicals::Shadow::CreateWhenReady(
                *kid, Physicals::Shadow::Anchor::Feet, [](Physicals::Shadow& shadow) {
                    // The shadow can become ready long after the tree's layers were set, so it has
                    // to be moved to the rhyme layer by itself.
                    if (shadow.HasSceneNode())
                        Tech::Vexel::SceneNodeExtensions::SetLayerRecursively(shadow.SceneNode(), RhymeLayer);
                });
    }
    // Step leaves the mouths alone until this is set, as before it they may be unloaded or
    // unbound.
    _mouthsReady = true;
}

void RhymePhysical::Step() {
    Physical::Step();
    if (!_mouthsReady)
        return;
    for (const auto& mouth : _mouths)
        mouth->Step();
}

void RhymePhysical::Suspend() {
    Physical::Suspend();
    if (auto* timeline = Timeline())
        timeline->Pause();
    if (!HasSceneNode())
        return;
    // Records just the animators it turns off. One disabled beforehand is left out and so stays
    // disabled after Resume, and a second Suspend in a row does not add the same animator twice.
    for (auto* animator : SceneNode().GetComponentsInChildren<Engine::Animator>(true))
        if (animator->Enabled()) {
            animator->SetEnabled(false);
            _suspendedAnimators.emplace_back(animator);
        }
}

void RhymePhysical::Resume() {
    Physical::Resume();
    if (auto* timeline = Timeline())
        timeline->Resume();
    // Animators destroyed in the meantime read as null and are skipped. Clearing the list
    // afterwards lets the next Suspend start from nothing.
    for (auto& animator : _suspendedAnimators)
        if (auto* live = animator.Get())
            live->SetEnabled(true);
    _suspendedAnimators.clear();
}

} // namespace Client::Activities::NurseryRhyme
