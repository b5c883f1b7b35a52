/*
 * Drives the grey amount that GreyScaleShader keeps on a material, either at once or through value
 * tweens run for a scene object. Since the amount lives on the material, graphics that share one
 * turn grey together, unless PrepareMaterialForGrayscaleEffect has first given a graphic its own
 * copy.
 */
#include "app/widgets/ColorTweener.h"

#include "app/widgets/GreyScaleShader.h"

#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Client::UiExtensions {

using Tech::Vexel::Utility::PhysicalTwinerUtility;

Tech::Flow::Routine ColorTweener::LerpGrayscale(Engine::Weak<Engine::SceneObject> sceneNode, float target,
                                                float fadeTime,
                                                std::vector<Engine::Weak<Engine::UI::Graphic>> images) {
    // Kept in the coroutine's frame, so these references last through the wait at the end.
    std::vector<Engine::Ref<Tech::Flow::Transient>> tweens;
    for (auto& weak : images) {
        auto* graphic = weak.Get();
        // A graphic that is already gone gets no tween; one that goes during the fade is caught by
        // the check inside the callback.
        if (graphic == nullptr)
            continue;
        const float from = GreyScaleShader::GetGreyScaleAmount(*graphic->GetMaterial());
        tweens.push_back(
            PhysicalTwinerUtility::ValueTo(sceneNode.Get(), from, target, fadeTime, [weak](float value) {
                if (auto* g = weak.Get())
                    GreyScaleShader::SetGreyScaleAmount(*g->GetMaterial(), value);
            }));
    }
    // The wait is on time, not on the tweens, so an empty list still takes the full fadeTime.
    co_yield fadeTime;
}

Tech::Flow::Routine ColorTweener::LerpGrayscale(Engine::Weak<Engine::SceneObject> sceneNode, float target,
                                                Engine::Ref<Engine::Material> material, float fadeTime) {
    if (!material)
        co_return;
    const float from = GreyScaleShader::GetGreyScaleAmount(*material);
    // The callback holds a strong reference to the material, so no existence check is needed in
    // it.
    co_yield PhysicalTwinerUtility::ValueTo(sceneNode.Get(), from, target, fadeTime, [material](float value) {
        GreyScaleShader::SetGreyScaleAmount(*material, value);
    });
}

void ColorTweener::SetGrayscaleAmount(Engine::Material& material, float amount) {
    GreyScaleShader::SetGreyScaleAmount(material, amount);
}

void ColorTweener::PrepareMaterialForGrayscaleEffect(Engine::UI::Graphic& graphic) {
    auto copy = Engine::New<Engine::Material>(*graphic.GetMaterial());
    GreyScaleShader::SetGreyScaleAmount(*copy, 1);
    graphic.SetMaterial(copy);
}

} // namespace Client::UiExtensions
