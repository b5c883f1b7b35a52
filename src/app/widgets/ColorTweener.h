#pragma once

#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class Material;
class SceneObject;
} // namespace Engine
namespace Engine::UI {
class Graphic;
}

namespace Client::UiExtensions {

/// Fades pictures or a material between colour and grey.
class ColorTweener {
public:
    /// Each graphic from its own material's amount to `target`, side by side; ends after
    /// `fadeTime` seconds. The tweens belong to `sceneNode`.
    static Tech::Flow::Routine LerpGrayscale(Engine::Weak<Engine::SceneObject> sceneNode, float target,
                                             float fadeTime,
                                             std::vector<Engine::Weak<Engine::UI::Graphic>> images);
    /// One material; ends when its tween has.
    static Tech::Flow::Routine LerpGrayscale(Engine::Weak<Engine::SceneObject> sceneNode, float target,
                                             Engine::Ref<Engine::Material> material, float fadeTime);
    static void SetGrayscaleAmount(Engine::Material& material, float amount);
    /// Gives the graphic a copy of its material, fully grey, so that fading it leaves the other
    /// graphics that shared the material alone.
    static void PrepareMaterialForGrayscaleEffect(Engine::UI::Graphic& graphic);
};

} // namespace Client::UiExtensions
