#pragma once

#include "world/data/WorldEnums.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Screen.h"

#include "engine/core/Color.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Camera;
class Material;
class RenderTexture;
class SceneObject;
namespace UI {
class Canvas;
class Image;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Tech::Vexel {
class ManagedRenderTexture;
}

namespace Client::Areas::Transitions {

/// An empty screen that holds the input focus while a transition covers the picture.
class TransitionScreen : public Tech::Vexel::ScreenKind<TransitionScreen, Tech::Vexel::Screen> {
protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
};

/// Hides a change of scene: Enter covers the picture, Exit uncovers the new one. One object
/// serves one change.
class Transition : public Engine::Object {
public:
    explicit Transition(Tech::Vexel::Scope& scope) : _scope(&scope) {}

    Engine::Event<> OnFinished;

    /// Puts the transition screen on top and starts covering; ends when covered.
    Engine::Ref<Tech::Flow::Transient> Start();
    /// Starts uncovering; with `back` the transition screen leaves once uncovered.
    /// OnFinished is raised at once, while the uncovering still runs.
    Engine::Ref<Tech::Flow::Transient> Finish(bool back);
    virtual void Skip();

protected:
    virtual Engine::Ref<Tech::Flow::Transient> Enter() = 0;
    virtual Engine::Ref<Tech::Flow::Transient> Exit() = 0;
    Tech::Vexel::Scope& GetScope() const { return *_scope.Get(); }

    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Ref<TransitionScreen> _transitionScreen;
};

/// The game camera is switched off for the change.
class TransitionCut : public Transition {
public:
    using Transition::Transition;
    /// Switches the game camera; set by the camera service when it exists.
    static std::function<void(bool)> SetGameCameraActive;

protected:
    Engine::Ref<Tech::Flow::Transient> Enter() override;
    Engine::Ref<Tech::Flow::Transient> Exit() override;
};

/// A full-canvas colour that fades in and out.
class TransitionFade : public Transition {
public:
    explicit TransitionFade(Tech::Vexel::Scope& scope) : Transition(scope) {}
    TransitionFade(Tech::Vexel::Scope& scope, std::optional<Engine::Color> fadeColor, float duration)
        : Transition(scope), _halfDuration(duration * 0.5f), _fadeColor(fadeColor) {}

    void Skip() override;
    float HalfDuration() const noexcept { return _halfDuration; }
    std::optional<Engine::Color> FadeColor() const noexcept { return _fadeColor; }

protected:
    Engine::Ref<Tech::Flow::Transient> Enter() override;
    Engine::Ref<Tech::Flow::Transient> Exit() override;

private:
    Tech::Flow::Routine EnterInternal();
    Tech::Flow::Routine ExitInternal();
    void SetAlpha(float alpha);

    Engine::Weak<Engine::SceneObject> _go;
    float _halfDuration = 0.5f;
    Engine::Weak<Engine::UI::Image> _fade;
    std::optional<Engine::Color> _fadeColor = Engine::Color(0, 0, 0, 1);
};

/// An iris: a circle that closes on the middle of the screen and opens again, one second for
/// each half.
class TransitionCircleFade : public Transition {
public:
    using Transition::Transition;

    /// Loads the iris pictures into the runtime scope once, before any change of area.
    static Tech::Flow::Routine LoadContent(Engine::Ref<Tech::Vexel::Scope> scope);

    /// Ends at once, taking the iris off the picture.
    void Skip() override;
    float Intensity() const noexcept { return _intensity; }
    float Scale() const noexcept { return _scale; }
    /// Whether the final pass draws this iris: from `Enter` until its opening ends.
    bool IsDrawn() const;
    /// The iris the final pass draws now, if any.
    static TransitionCircleFade* Drawn();
    /// Whether its two materials are at hand, from `Enter` on.
    bool CanDraw() const { return _additive && _overlayMaterial; }
    /// Draws the open disc into the canvas's overlay texture and lays that over the composed
    /// picture; the final pass calls it once a frame while the iris is drawn.
    void Render();

protected:
    Engine::Ref<Tech::Flow::Transient> Enter() override;
    Engine::Ref<Tech::Flow::Transient> Exit() override;
    Tech::Flow::Routine FadeCircleCoro(float desiredValue);
    void UpdateCenterPosition();

private:
    void TakeMaterials();
    void StopDrawing();

    float _intensity = 0;
    float _scale = 0;
    glm::vec2 _centerPosition{0.0f};
    /// Draws the open part of the iris.
    Engine::Ref<Engine::Material> _additive;
    /// Lays the overlay over the picture.
    Engine::Ref<Engine::Material> _overlayMaterial;
};

/// Makes transitions by type.
class TransitionHelper {
public:
    /// None for None, Crossfade and Wipe.
    static Engine::Ref<Transition> CreateTransition(Tech::Vexel::Scope& scope, TransitionType type);
    static Engine::Ref<Transition> CreateFadeTransition(Tech::Vexel::Scope& scope,
                                                        std::optional<Engine::Color> fadeColor,
                                                        float fadeDuration);
    static Tech::Flow::Routine Prepare(Engine::Ref<Tech::Vexel::Scope> scope);

    /// The canvas a transition covers: the teacher platform's main screen's while it exists,
    /// else the game canvas.
    static Engine::UI::Canvas* GetTargetCanvas();
    /// The teacher platform's main canvas, registered by the teacher platform; null or unset
    /// while it has none.
    static std::function<Engine::UI::Canvas*()> TeacherCanvas;
    /// The camera the world is drawn through, registered with the game camera.
    static std::function<Engine::Camera*()> GameRenderCamera;

    /// The picture as it is now (the world, the canvas and the platform layer) in a new
    /// screen-sized texture of the scope, released with it.
    static Engine::Ref<Tech::Vexel::ManagedRenderTexture> CaptureScreen(Tech::Vexel::Scope& scope,
                                                                        const std::string& name);
    /// Draws one camera into the texture once, leaving its own target as it was; a missing
    /// camera draws nothing.
    static void CaptureCamera(Engine::Camera* camera, Tech::Vexel::ManagedRenderTexture& renderTexture);
    /// Resizes the rectangle to show the texture without distortion.
    static void AdjustRectTransformToMatchTextureAspectRatio(Engine::UI::RectTransform& rectTransform,
                                                             const Engine::RenderTexture& texture);
    /// The size a rectangle takes to show a texture of that size without distortion.
    static glm::vec2 MatchTextureAspectRatio(glm::vec2 rectSize, glm::vec2 textureSize);
};

} // namespace Client::Areas::Transitions
