#pragma once

#include "activities/UITutorial.h"

#include "app/services/Overlay.h"

#include "engine/core/Event.h"
#include "engine/render/Material.h"

#include <glm/vec2.hpp>

namespace Engine {
namespace UI {
class RawImage;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Client::Activities {

/// A tutorial that can also darken the whole screen but for round spots around chosen
/// targets: fixed screen points, canvas objects and world objects (followed every frame).
class UITutorialSpots : public UITutorial {
public:
    explicit UITutorialSpots(Tech::Vexel::Scope& scope);

    /// The camera distance at which spots have their normal size; -1 switches scaling off.
    float SpotSizeScaleDistance = -1.0f;
    glm::vec3 SpotSizeScalePosition{0.0f};
    /// Raised once the monkey is on screen to ask the grown-up's question of its own accord,
    /// when none of the game's own sequences was showing it (MonkeyOverridePrompt).
    Engine::Event<> OverridePromptBegan;

    /// The point on screen now; moving the camera later does not move the spot.
    void AddSpot(glm::vec3 worldPoint);
    void AddSpot2D(Engine::SceneObject& canvasObject);
    void AddSpot3D(Engine::SceneObject& worldObject);
    void RemoveAllSpots();
    int32_t GetTotalSpotCount() const;
    void EnableOverlay();
    void DisableOverlay();
    bool IsOverlayEnabled() const;
    /// Every service of the tutorial and its hand: what keeps running while a sequence
    /// freezes its activity.
    std::vector<Engine::Ref<Tech::Flow::Service>> GetAllDependantsToOmitFromSuspension();

    /// The spot diameter in screen pixels at this moment: 300 canvas units.
    float SpotSize() const;
    /// A spot of `baseSize` seen from `cameraDistance`; a scale distance of -1 keeps it as it is.
    static float ScaledSpotSize(float baseSize, float scaleDistance, float cameraDistance);
    /// The spot centres in screen pixels: world spots, canvas spots, then fixed points.
    std::vector<glm::vec2> SpotCentres() const;
    Engine::SceneObject* OverlayObject() const { return _overlay.Get(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;
    void Destroy() override;

private:
    void RenderSpots();
    void AfterAdding();
    /// Lays the veil over the whole screen and points it at the mask.
    void FitOverlay();
    /// Draws the spots into the veil's mask on the final pass, while the veil is shown.
    void HookSpots();
    void UnhookSpots();

    std::vector<glm::vec2> _fixedSpots;
    std::vector<Engine::Weak<Engine::UI::RectTransform>> _spots2D;
    std::vector<Engine::Weak<Engine::SceneObject>> _spots3D;
    Engine::Ref<Engine::Material> _highlightMaterial;
    Engine::Ref<Engine::Material> _overlayMaterial;
    OverlayMode _savedDisplayMode = OverlayMode::Hidden;
    Engine::Weak<Engine::SceneObject> _overlay;
    Engine::Weak<Engine::UI::RawImage> _overlayImage;
    Engine::Weak<Engine::UI::RectTransform> _overlayRect;
    bool _renderHooked = false;
    Engine::Subscription _spotsDrawing;
};

/// The spot tutorial of an activity, owned by the current activity run.
class UIActivityTutorialSpots : public UITutorialSpots {
public:
    UIActivityTutorialSpots();
};

} // namespace Client::Activities
