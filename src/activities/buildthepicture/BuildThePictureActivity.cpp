#include "activities/buildthepicture/BuildThePictureActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/buildthepicture/BuildThePictureColouring.h"
#include "activities/buildthepicture/BuildThePictureJigsaw.h"
#include "activities/common/DigitalActivitiesUtil.h"

#include "SoundKeys.h"
#include "app/services/Overlay.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/SmallActivities.h"
#include "world/actors/Effect.h"

#include "framework/general/Log.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::Activities2D::BuildThePicture {

using Tech::Flow::Routine;
using Tech::General::Log;

namespace {

Engine::Ref<BuildThePictureActivityData> OwnData(const ActivityBlueprint& blueprint) {
    return Engine::Cast<BuildThePictureActivityData>(blueprint.ActivityData);
}

} // namespace

BuildThePictureActivity::BuildThePictureActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(ActivityBlueprint(OwnData(blueprint), blueprint.ActivitySequence,
                                           blueprint.ActivityVariationExecutor, nullptr)),
      EffectData(Common::ActivityEffectData::ForPictureGames(*this)) {}

BuildThePictureActivity::~BuildThePictureActivity() = default;

Engine::Camera* BuildThePictureActivity::ViewCamera() const {
    return ActivityScene ? ActivityScene->ViewCamera() : nullptr;
}

void BuildThePictureActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    _effectPreload = Physicals::Effect::Initialize(
        *this, {Tech::Vexel::Assets::AssetKey(EffectData->CorrectSelectedEffectKey)});
    _colouring = Engine::New<BuildThePictureColouring>(*this);
    _jigsaw = Engine::New<BuildThePictureJigsaw>(*this, EffectData, Columns, Rows);
}

Routine BuildThePictureActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    if (!ActivityScene || ActivityScene->IsDeleted() || !ActivityScene->IsSceneReady())
        co_return;
    auto& layout = ActivityScene->SceneLayout();
    auto background = Engine::Weak<Engine::UI::Image>(layout.BackgroundImage.Get());
    auto effects = EffectData;
    co_yield NewBarrier(
        NewCoroutine([this] { return AssetLoader->Load(); }),
        NewCoroutine([effects] { return effects->Loading(); }), NewCoroutine([this, background] {
            return AssetLoader->LoadBackground([background](Engine::Ref<Engine::Sprite> sprite) {
                if (auto* image = background.Get())
                    image->SetSprite(std::move(sprite));
            });
        }));
    const auto& loaded = AssetLoader->LoadedDatasource;
    if (!loaded || !loaded->Mould)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The scene has no picture template");
    co_yield _colouring->Initialise(
        Tech::Vexel::Assets::AssetKey(*loaded->Mould),
        Engine::Weak<Engine::UI::RectTransform>(layout.ColouringPhaseRectTransform.Get()),
        Engine::Weak<Engine::UI::CanvasScaler>(layout.CanvasScaler.Get()), EffectData);
}

void BuildThePictureActivity::PostLoad() {
    ActivityMainLoop2D::PostLoad();
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        return;
    // The scene's canvas takes presses through the camera the game is seen through.
    if (auto* canvas = ActivityScene->SceneLayout().Canvas.Get())
        ActivityScene->EnableCanvasPointer(&canvas->Owner());
    // The picture stands coloured until it is photographed, once the canvas has drawn it.
    _colouring->SetActive(true);
    _colouring->SetGrayscaleOnScene(false);
    if (auto* jigsawParent = ActivityScene->SceneLayout().JigsawPhaseRectTransform.Get())
        jigsawParent->Owner().SetActive(false);
}

Routine BuildThePictureActivity::CapturePicture() {
    auto& layout = ActivityScene->SceneLayout();
    auto* camera = ViewCamera();
    auto* phase = layout.ColouringPhaseRectTransform.Get();
    auto* jigsawParent = layout.JigsawPhaseRectTransform.Get();
    if (!camera || !phase || !jigsawParent || phase->Owner().Children().empty())
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The scene has no picture to capture");
    auto* picture = phase->Owner().Children().front()->GetComponent<Engine::UI::RectTransform>();
    if (!picture)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The picture has no rectangle");
    // The picture as the child will see it once coloured, with nothing of the jigsaw or the
    // overlay over it, photographed in a frame that is drawn.
    _colouring->SetActive(true);
    _colouring->SetGrayscaleOnScene(false);
    jigsawParent->Owner().SetActive(false);
    auto& overlay = Client::Overlay::Get();
    const auto mode = overlay.Mode();
    overlay.SetMode(Client::OverlayMode::Hidden, {.Mute = true, .Force = true, .KeepGameButtons = false});
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*phase);
    Engine::UI::Canvas::ForceUpdateCanvases();
    co_yield nullptr;
    Engine::Application::CaptureNextFrame();
    co_yield nullptr;
    overlay.SetMode(mode, {.Mute = true, .Force = true});
    jigsawParent->Owner().SetActive(true);
    if (auto* board = layout.BoardRenderer.Get())
        board->Owner().SetActive(false);
    _colouring->SetActive(false);
    const auto frame = Engine::Application::TakeCapture();
    if (frame.Rgba.empty() || frame.Width <= 0 || frame.Height <= 0)
        throw Engine::InvalidOperationError(std::string(LogPrefix) +
                                            " The picture could not be photographed");
    // The frame's rows run from the top, a texture's from the bottom.
    auto image = Engine::New<Engine::Texture2D>(frame.Width, frame.Height, Engine::TextureFormat::RGBA32);
    std::vector<Engine::Color32> pixels(size_t(frame.Width) * size_t(frame.Height));
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const uint8_t* p =
                &frame.Rgba[(size_t(frame.Height - 1 - y) * size_t(frame.Width) + size_t(x)) * 4];
            pixels[size_t(y) * size_t(frame.Width) + size_t(x)] =
                Engine::Color32{p[0], p[1], p[2], uint8_t(255)};
        }
    image->SetPixels32(pixels);
    image->Apply();

    // Where the picture lies in the frame, in pixels, and how large it stands in the world.
    const auto corners = picture->GetWorldCorners();
    glm::vec2 low(1e9f), high(-1e9f);
    for (const auto& corner : corners) {
        const glm::vec3 screen = camera->WorldToScreenPoint(corner);
        low = glm::min(low, glm::vec2(screen));
        high = glm::max(high, glm::vec2(screen));
    }
    low = glm::max(low, glm::vec2(0));
    high = glm::min(high, glm::vec2(float(image->Width()), float(image->Height())));
    const Engine::Rect area =
        Engine::Rect::MinMax(std::ceil(low.x), std::ceil(low.y), std::floor(high.x), std::floor(high.y));
    if (area.width < 3 || area.height < 3)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The picture is not on the screen");
    const glm::vec2 worldSize(glm::length(corners[3] - corners[0]), glm::length(corners[1] - corners[0]));
    _jigsaw->PostLoad(image, area, *jigsawParent, worldSize, layout.BoardRenderer.Get());
}

Routine BuildThePictureActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    co_yield CapturePicture();
    _phase = Phase::Jigsaw;
    co_yield _jigsaw->Run();
    _phase = Phase::Colouring;
    co_yield _colouring->Run(*_jigsaw);
    _phase = Phase::Celebrating;
    co_yield PostActivityCompletionWaitTime;
    const bool restart = Common::DigitalActivitiesUtil::OffersPracticeAgain();
    _phase = Phase::Debrief;
    co_yield Common::DigitalActivitiesUtil::PracticeAgainPrompt(ActivitySequence.Lock(), std::string(), true,
                                                                restart);
    _phase = Phase::Ended;
}

} // namespace Client::Activities::Activities2D::BuildThePicture
