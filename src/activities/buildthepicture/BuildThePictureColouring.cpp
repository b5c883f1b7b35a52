/*
 * Plays the colouring phase and also supplies the jigsaw with what it needs from the coloured
 * scene. CaptureRenderTexture photographs the picture and hides the phase again; Run later shows
 * the same items, ends the jigsaw's own image, fades to grey and hands over to the base class's
 * colouring. The jigsaw borrows the items' material through GetGreyscaleMaterial.
 */
#include "activities/buildthepicture/BuildThePictureColouring.h"

#include "activities/buildthepicture/BuildThePictureActivity.h"
#include "activities/buildthepicture/BuildThePictureJigsaw.h"

#include "app/services/Layers.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::Activities2D::BuildThePicture {

BuildThePictureColouring::BuildThePictureColouring(BuildThePictureActivity& activity)
    : ColouringBeat(activity) {}

using Tech::Flow::Routine;

Routine BuildThePictureColouring::Run(BuildThePictureJigsaw& jigsaw) {
    // Both beats are held by reference because this coroutine goes on using them after it
    // suspends.
    Engine::Ref<BuildThePictureColouring> keep(this);
    Engine::Ref<BuildThePictureJigsaw> keepJigsaw(&jigsaw);
    SetActive(true);
    SetGrayscaleOnScene(false);
    jigsaw.Finish();
    co_yield DoIntro();
    co_yield RunColoring();
    co_yield PostBeatWait;
}

Routine BuildThePictureColouring::DoIntro() {
    Engine::Ref<BuildThePictureColouring> keep(this);
    float amount = 1;
    while (amount > 0) {
        // The step may carry `amount` below zero, so the clamp makes the last frame exactly 1.
        // After a quarter of a second `amount` is 0.75 and the items are 0.25 grey.
        amount -= Engine::Time::DeltaTime();
        for (const auto& item : SceneItems())
            item->SetGrayscale(std::min(1.0f, 1 - std::max(amount, 0.0f)));
        co_yield nullptr;
    }
}

Engine::Ref<Tech::Vexel::ManagedRenderTexture>
BuildThePictureColouring::CaptureRenderTexture(Engine::Camera& camera, Engine::UI::Canvas& canvas,
                                               Engine::UI::RectTransform& picture) {
    // The items must be active and laid out before the photograph, hence the forced canvas and
    // layout passes.
    SetActive(true);
    SetGrayscaleOnScene(false);
    Engine::UI::Canvas::ForceUpdateCanvases();
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(
        static_cast<Engine::UI::RectTransform&>(canvas.GetTransform()));
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto loop = TypedActivity.Lock();
    auto texture = Tech::Vexel::GameCanvas::RenderRectTransformToTexture(
        *loop, picture, "build-the-picture-rt", camera,
        int(1u << static_cast<int>(Client::Layers::N2DActivities)));
    SetActive(false);
    return texture;
}

Engine::Ref<Engine::Material> BuildThePictureColouring::GetGreyscaleMaterial() const {
    for (const auto& item : SceneItems())
        if (auto* image = item->Image.Get(); image && image->GetMaterial())
            return image->GetMaterial();
    return nullptr;
}

} // namespace Client::Activities::Activities2D::BuildThePicture
