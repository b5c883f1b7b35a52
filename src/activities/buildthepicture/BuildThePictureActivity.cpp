/*
 * Runs the picture game from loading to the closing popup. Loading fetches the scene's template,
 * the effects and a background side by side, then lets the colouring build the picture from the
 * template. LayOut photographs that picture while it is still in colour and gives the texture and
 * its world size to the jigsaw, so it depends on the loading being finished. Round 0 plays the
 * jigsaw and round 1 the colouring, which works on with the same jigsaw object.
 */
#include "activities/buildthepicture/BuildThePictureActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/buildthepicture/BuildThePictureColouring.h"
#include "activities/buildthepicture/BuildThePictureJigsaw.h"
#include "activities/common/DigitalActivitiesUtil.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/SmallActivities.h"
#include "world/actors/Effect.h"

#include "framework/general/Log.h"
#include "framework/scene/ManagedRenderTexture.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Client::Activities::Activities2D::BuildThePicture {

using Tech::Flow::Routine;
using Tech::General::Log;

namespace {

// Data of another type comes out of the cast as null, which the asset loader's LoadInternal
// refuses.
Engine::Ref<BuildThePictureActivityData> OwnData(const ActivityBlueprint& blueprint) {
    return Engine::Cast<BuildThePictureActivityData>(blueprint.ActivityData);
}

} // namespace

// The base gets a blueprint rebuilt around the cast data. EffectData is made from this object, so
// it can only follow the base.
BuildThePictureActivity::BuildThePictureActivity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(OwnData(blueprint), blueprint.ActivitySequence,
                                  blueprint.ActivityVariationExecutor, nullptr)),
      EffectData(Common::ActivityEffectData::ForPictureGames(*this)) {}

BuildThePictureActivity::~BuildThePictureActivity() = default;

Engine::Camera* BuildThePictureActivity::ViewCamera() const {
    return ActivityScene ? ActivityScene->ViewCamera() : nullptr;
}

void BuildThePictureActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    // The handle is kept in a member, so the preload of the right-move effect is held as long as
    // the game.
    _effectPreload = Physicals::Effect::Initialize(
        *this, {Tech::Vexel::Assets::AssetKey(EffectData->CorrectSelectedEffectKey)});
    _colouring = Engine::New<BuildThePictureColouring>(*this);
    _jigsaw = Engine::New<BuildThePictureJigsaw>(*this, EffectData, Columns, Rows);
}

Routine BuildThePictureActivity::LoadRoundContent() {
    auto& layout = ActivityScene->SceneLayout();
    // Held weakly because the sprite arrives later, and the image may be gone by then.
    auto background = Engine::Weak<Engine::UI::Image>(layout.BackgroundImage.Get());
    auto effects = EffectData;
    // All three loads must end before the code goes on, since the template key and the effects are
    // both used below.
    co_yield NewBarrier(
        NewCoroutine([this] { return AssetLoader->Load(); }),
        NewCoroutine([effects] { return effects->Loading(); }), NewCoroutine([this, background] {
            return AssetLoader->LoadBackground([background](Engine::Ref<Engine::Sprite> sprite) {
                if (auto* image = background.Get())
                    image->SetSprite(std::move(sprite));
            });
        }));
    const auto& loaded = AssetLoader->LoadedDatasource;
    // The template key is dereferenced just below, so a missing one stops the game here with a
    // clear error.
    if (!loaded || !loaded->Mould)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The scene has no picture template");
    co_yield _colouring->Initialise(
        Tech::Vexel::Assets::AssetKey(*loaded->Mould),
        Engine::Weak<Engine::UI::RectTransform>(layout.ColouringPhaseRectTransform.Get()),
        Engine::Weak<Engine::UI::CanvasScaler>(layout.CanvasScaler.Get()), EffectData);
}

void BuildThePictureActivity::LayOut() {
    // The scene's canvas takes presses through the camera the game is seen through.
    if (auto* canvas = ActivityScene->SceneLayout().Canvas.Get())
        ActivityScene->EnableCanvasPointer(&canvas->Owner());
    // Comes last in the set-up, as it needs the picture that LoadRoundContent had the colouring
    // build.
    CapturePicture();
}

// The first child of the colouring phase is taken to be the picture, so the phase must be filled
// by now. A missing camera, canvas, parent or picture throws before anything is hidden.
void BuildThePictureActivity::CapturePicture() {
    auto& layout = ActivityScene->SceneLayout();
    auto* camera = ViewCamera();
    auto* phase = layout.ColouringPhaseRectTransform.Get();
    auto* jigsawParent = layout.JigsawPhaseRectTransform.Get();
    auto* canvas = layout.Canvas.Get();
    if (!camera || !phase || !jigsawParent || !canvas || phase->Owner().Children().empty())
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The scene has no picture to capture");
    auto* picture = phase->Owner().Children().front()->GetComponent<Engine::UI::RectTransform>();
    if (!picture)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The picture has no rectangle");
    // The picture alone, with nothing of the jigsaw over it.
    jigsawParent->Owner().SetActive(false);
    auto photograph = _colouring->CaptureRenderTexture(*camera, *canvas, *picture);
    // Shown again straight after the capture, because the first round is played under this parent.
    jigsawParent->Owner().SetActive(true);
    if (auto* board = layout.BoardRenderer.Get())
        board->Owner().SetActive(false);
    // How large the picture stands in the world.
    const auto corners = picture->GetWorldCorners();
    // Corner 0 to corner 3 gives the width and corner 0 to corner 1 the height. Corners at (-2,
    // -1.5), (-2, 1.5), (2, 1.5) and (2, -1.5) give 4 by 3. Lengths are used instead of coordinate
    // differences, so a turned picture measures the same.
    const glm::vec2 worldSize(glm::length(corners[3] - corners[0]), glm::length(corners[1] - corners[0]));
    _jigsaw->PostLoad(photograph->RenderTexture(), *jigsawParent, worldSize, layout.BoardRenderer.Get());
}

// Answers count only while a phase runs. The plan has two rounds, so the else branch is round 1.
Routine BuildThePictureActivity::PlayRound(int32_t round) {
    TakeAnswers(true);
    if (round == 0)
        co_yield _jigsaw->Run();
    else
        co_yield _colouring->Run(*_jigsaw);
    TakeAnswers(false);
}

Routine BuildThePictureActivity::EndPlay() { co_yield PostActivityCompletionWaitTime; }

Routine BuildThePictureActivity::Debrief() {
    // Whether another go is offered is asked here, as the popup opens.
    co_yield Common::DigitalActivitiesUtil::PracticeAgainPrompt(
        ActivitySequence.Lock(), std::string(), true, Common::DigitalActivitiesUtil::OffersPracticeAgain());
}

} // namespace Client::Activities::Activities2D::BuildThePicture
