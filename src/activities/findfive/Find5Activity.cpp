/*
 * Plays two phases as the rounds of one game: colouring a scene, then comparing two pictures.
 * CreatePhysicals makes the strip master and both phase objects, which loading, layout and play
 * then use without checking for null. LoadRoundContent waits for the assets before it builds
 * either picture, and LayOut leaves both hidden. PlayRound then hands control to the phase for
 * that round, and AfterRound adds the pause.
 */
#include "activities/findfive/Find5Activity.h"

#include "activities/ActivitySequence.h"
#include "activities/findfive/Find5ActivitySettings.h"
#include "activities/findfive/Find5Colouring.h"
#include "activities/findfive/Find5SpotTheDifference.h"
#include "activities/findfive/GenericNotificationStrip.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/DigitalMatchMasterToFindFive.h"
#include "localisation/Strings.h"
#include "world/actors/Effect.h"

#include "framework/scene/PhysicalGeneric.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D::Find5 {

using Settings = Find5ActivitySettings;
using Tech::Flow::Routine;
using Keys = Client::Assets::Activities::DigitalActivities::Find5::Moulds;

namespace {

Engine::Ref<Find5ActivityData> OwnData(const ActivityBlueprint& blueprint) {
    return Engine::Cast<Find5ActivityData>(blueprint.ActivityData);
}

} // namespace

// The blueprint is rebuilt around its data cast to the find-five type, keeping the sequence and
// variation executor. EffectData is made from *this, so it has to follow the base.
Find5Activity::Find5Activity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(OwnData(blueprint), blueprint.ActivitySequence,
                                  blueprint.ActivityVariationExecutor, nullptr)),
      EffectData(Common::ActivityEffectData::ForPictureGames(*this)) {}

Find5Activity::~Find5Activity() = default;

std::string Find5Activity::GameTitle() const { return Client::Strings::Activity::Find5::Title(); }

Tech::Vexel::Assets::AssetKey Find5Activity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Find5ReadyScreen);
}

// Two rounds, numbered 0 and 1, matching the branch in PlayRound.
RoundPlan Find5Activity::DeclarePlan() const { return {2, 0, 0}; }

// Null until the scene exists, so callers must check.
Engine::Camera* Find5Activity::ViewCamera() const {
    return ActivityScene ? ActivityScene->ViewCamera() : nullptr;
}

void Find5Activity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    // Kept in a member so the preload is held as long as the activity holds it.
    _effectPreload = Physicals::Effect::Initialize(
        *this, {Tech::Vexel::Assets::AssetKey(EffectData->CorrectSelectedEffectKey)});
    NotificationStrip = Engine::New<GenericNotificationStrip>(*this);
    _colouringPhase = Engine::New<Find5Colouring>(*this);
    _spotTheDifferencePhase = Engine::New<Find5SpotTheDifference>(*this);
}

Routine Find5Activity::LoadRoundContent() {
    // The lambda captures its own shared_ptr, so the effect data stays alive while it loads.
    auto effects = EffectData;
    co_yield NewBarrier(NewCoroutine([this] { return AssetLoader->Load(); }),
                        NewCoroutine([effects] { return effects->Loading(); }));
    // Read only after the barrier, since the loader fills it during Load.
    const auto& loaded = AssetLoader->LoadedDatasource;
    auto& layout = ActivityScene->SceneLayout();
    co_yield _colouringPhase->Initialise(
        Tech::Vexel::Assets::AssetKey(*loaded->ColoringMould),
        Engine::Weak<Engine::UI::RectTransform>(layout.ColouringContainerRect.Get()),
        Engine::Weak<Engine::UI::CanvasScaler>(layout.CanvasScaler.Get()), EffectData);
    co_yield CreateSpotTheDifference(Tech::Vexel::Assets::AssetKey(*loaded->SpotTheDifferenceMould));
}

Routine Find5Activity::CreateSpotTheDifference(Tech::Vexel::Assets::AssetKey mould) {
    auto& layout = ActivityScene->SceneLayout();
    _spotTheDifferencePicture = Engine::New<Tech::Vexel::PhysicalGeneric>(*this, std::move(mould));
    co_yield _spotTheDifferencePicture->Load();
    _spotTheDifferencePicture->Instantiate();
    auto& node = _spotTheDifferencePicture->SceneNode();
    // Passing false keeps local rather than world placement. The reset to scale 1 must precede the
    // fit, which multiplies whatever scale it finds.
    node.GetTransform().SetParent(&layout.SpotTheDifferenceContainer->GetTransform(), false);
    node.GetTransform().SetLocalPosition({0, 0, 0});
    node.GetTransform().SetLocalScale({1, 1, 1});
    if (auto* rect = node.GetComponent<Engine::UI::RectTransform>(); rect && layout.CanvasRect)
        FitMouldWidthToScreen(*rect, *layout.CanvasRect);
}

void Find5Activity::FitMouldWidthToScreen(Engine::UI::RectTransform& rect,
                                          const Engine::UI::RectTransform& canvas) {
    // Layout is brought up to date first, otherwise the size read below could be stale.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    Engine::UI::Canvas::ForceUpdateCanvases();
    const glm::vec3 scale = rect.GetTransform().LocalScale();
    const float width = rect.SizeDelta().x * scale.x;
    // A rect without width keeps its scale, which also avoids dividing by zero.
    if (width <= 0)
        return;
    // All axes share one factor, so proportions hold. With a size of 800, scale 0.5 and a canvas
    // of 1920, the width is 400, the factor 4.8 and the new scale 2.4, giving 800 * 2.4 = 1920.
    rect.GetTransform().SetLocalScale(scale * (canvas.Size().x / width));
}

void Find5Activity::LayOut() {
    auto& layout = ActivityScene->SceneLayout();
    // The scene's canvas takes presses through the camera the game is seen through.
    ActivityScene->EnableCanvasPointer(layout.CanvasParentGO.Get());
    // The phase is set up from its container before that container is hidden.
    _spotTheDifferencePhase->PostLoad(*layout.SpotTheDifferenceContainer);
    layout.SpotTheDifferenceContainer->SetActive(false);
    _colouringPhase->SetActive(false);
}

Engine::Ref<Tech::Flow::Transient> Find5Activity::ShowStrip(const std::string& text) {
    // Each call replaces the previous copy in _strip; the returned reference is that same copy, so
    // a phase can wait on it.
    _strip = NotificationStrip->CloneInstantiate<GenericNotificationStrip>();
    _strip->SetText(text);
    return _strip;
}

Routine Find5Activity::PlayRound(int32_t round) {
    if (round == 0)
        co_yield _colouringPhase->Run();
    else
        co_yield _spotTheDifferencePhase->Run();
    // Reached only once the phase's routine has ended.
    TakeAnswers(false);
}

// The pause comes before the hiding, so the coloured scene stays in view for that time. After
// round 1 nothing is hidden.
Routine Find5Activity::AfterRound(int32_t round) {
    co_yield Settings::TimeBetweenBeats;
    if (round == 0)
        _colouringPhase->SetActive(false);
}

} // namespace Client::Activities::Activities2D::Find5
