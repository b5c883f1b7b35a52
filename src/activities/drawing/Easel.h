#pragma once

#include "world/actors/Interactable.h"

#include "framework/engine/GeTransform.h"
#include "framework/flow/Future.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Material;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Layouts::Activities::Drawing::Physicals {
namespace Easel {
class EaselLayout;
}
namespace Canvas {
class CanvasLayout;
}
} // namespace Client::Layouts::Activities::Drawing::Physicals

namespace Client::Activities::Drawing {

class DrawingActivity;
class Easel;
class PainterData;
enum class DrawingMode : int32_t;

/// The canvas on an easel: a bare sheet until the paint is thrown, then the painting. A tap on it
/// is a tap on its easel.
class EaselCanvas : public Tech::Vexel::CloneableWrapper<EaselCanvas, Physicals::Interactable> {
public:
    using Layout = Layouts::Activities::Drawing::Physicals::Canvas::CanvasLayout;
    explicit EaselCanvas(Tech::Vexel::Scope& scope);
    EaselCanvas(const EaselCanvas& other);
    ~EaselCanvas() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Layout* GetLayout() const { return _layout.get(); }
    void SetParentEasel(Easel& easel);

    glm::vec3 InteractionPoint() const override;
    glm::quat InteractRotation() const override;
    float InteractRange() const override;
    bool SnapToInteractPosition() const override { return true; }
    bool CanInteract() const override;
    void PreInteract(Physicals::Actor& actor) override;
    void Interact(Physicals::Actor& actor) override;

    void SetSplatIdleParticleEffectActive(bool active);
    void SetSplatsParticleEffectActive(bool active);
    void Suspend() override;
    void Resume() override;
    using Interactable::Suspend;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    Engine::Weak<Easel> _parentEasel;
    bool _shouldResumePaintSplatIdlePs = false;
    bool _shouldResumeSplatsPs = false;
};

/// A painter's easel: it unfolds in front of its painter, carries the canvas, the sign with the
/// title (read mode only) and the two thought bubbles, turns the child's tap into the start of
/// the painting's review and the tick or cross into the answer. Each easel is reviewed once a run.
class Easel : public Tech::Vexel::CloneableWrapper<Easel, Physicals::Interactable> {
public:
    using Layout = Layouts::Activities::Drawing::Physicals::Easel::EaselLayout;
    static constexpr float HighlightLerpAnimTime = 0.15f;
    static constexpr float UnpackSoundDelay = 0.375f;
    static constexpr float PackSoundDelay = 0.24f;

    Easel(Tech::Vexel::Scope& scope, PainterData& painter);
    Easel(const Easel& other);
    ~Easel() override;

    /// From the painting's reveal until it is packed or its review is over; only then can it be
    /// tapped.
    bool IsShowingPainting = false;
    /// Completed once, by the tick (true) or the cross (false).
    Engine::Ref<Tech::Flow::Future<bool>> PlayerAnswerSelected;
    /// Lives until the easel is packed away.
    Engine::Ref<Tech::Flow::Transient> Available;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Layout* GetLayout() const { return _layout.get(); }
    EaselCanvas* Canvas() const { return _canvas.Get(); }
    PainterData* Painter() const;
    bool Selected() const noexcept { return _selected; }

    glm::vec3 InteractionPoint() const override { return _fixInteractionPointTransform.Position; }
    glm::quat InteractRotation() const override { return _fixInteractionPointTransform.Rotation; }
    /// Close enough once the walk up has ended within a hand's breadth of the child's place: the
    /// snap then puts the child exactly there. (The walk ends where the walking mesh lets it, a
    /// little short of a spot next to carved obstacles, and a tap must never come to nothing.)
    float InteractRange() const override { return 0.3f; }
    bool SnapToInteractPosition() const override { return true; }
    bool CanInteract() const override { return IsShowingPainting; }
    void PreInteract(Physicals::Actor& actor) override;
    void Interact(Physicals::Actor& actor) override;

    void Unpack();
    void Pack();
    void RevealPainting();
    void StartBouncing();
    /// The painter says the title; ends when it has been heard.
    Engine::Ref<Tech::Flow::Coroutine> PlaySentence(DrawingMode mode);
    void EnablePlayerThoughtBubble();
    void EnableGraphicsRaycasters(bool enable);
    void SetPaintSplatEffectActive(bool active);
    void AnswerButtonPressed(bool correct);
    /// Presses the tick or the cross under a tap at the screen point, if either takes taps now;
    /// whether one did.
    bool PressAnswerAt(glm::vec2 screenPoint);
    void SetMode(DrawingMode mode);
    void SetOverlayMaterials(bool overlay);
    void TakePainting();
    /// The title shown so far, one more character each step of the painter's writing.
    int32_t VisibleCharacters() const noexcept { return _visibleCharacters; }
    int32_t TitleLength() const;
    void ShowCharacters(int32_t count);
    Tech::Flow::Routine RunHighlightTargetPhraseAnimation(std::string rawText, float width,
                                                          bool doFullHighlight);
    void Suspend() override;
    void Resume() override;
    using Interactable::Suspend;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine DoBounceAnim();
    Tech::Flow::Routine SpeakTitle(Engine::Ref<Tech::Flow::Transient> heard);
    void PlayState(const char* state, float crossfade = 0);
    void PlaySfx(int32_t sound);

    std::unique_ptr<Layout> _layout;
    Engine::Ref<EaselCanvas> _canvasMaster;
    Engine::Ref<EaselCanvas> _canvas;
    Tech::Vexel::GeTransform _fixInteractionPointTransform;
    Engine::Weak<DrawingActivity> _drawingActivity;
    Engine::Weak<PainterData> _painter;
    std::string _writtenPhrase;
    Engine::Ref<Tech::FMOD::FMODEvent> _packSfx, _unpackSfx;
    Engine::Ref<Tech::Flow::Coroutine> _bouncingCoro;
    Engine::Ref<Engine::Material> _overlayBackgroundImageMaterial, _overlayBorderImageMaterial;
    Engine::Ref<Engine::Material> _defaultBackgroundImageMaterial, _defaultBorderImageMaterial;
    bool _checkForTargetWordSelection = false;
    bool _shouldResumePaintSplatPs = false;
    bool _selected = false;
    int32_t _visibleCharacters = 0;
};

} // namespace Client::Activities::Drawing
