#pragma once

#include "app/text/FontColour.h"
#include "framework/general/Seam.h"

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

#include <functional>

namespace Engine {
class Camera;
}
namespace Engine::UI {
class Image;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::UiExtensions {

/// The click of a world control: a one-shot sound of the interface's bank, played when the
/// control's toggle turns on (or once when it starts). Code that sets a toggle silently mutes
/// it for that moment.
class WorldUISound : public Engine::Cloneable<WorldUISound, Engine::Component> {
public:
    int32_t FmodEventKey = 0;
    bool PlayOnAwake = false;
    bool Mute = false;

    void Play(bool on);
    int Played() const noexcept { return _played; }

protected:
    void Start() override;
    void Read(Engine::TemplateReader& reader) override;

private:
    void MakeSound();
    int _played = 0;
};

/// Colours its image in a palette colour of the parents' area.
class ParentDashboardColourSetter : public Engine::Cloneable<ParentDashboardColourSetter, Engine::Component> {
public:
    TeacherPlatform::FontColour _colour = static_cast<TeacherPlatform::FontColour>(0);
    void SetColour();

protected:
    void Awake() override;
    void Read(Engine::TemplateReader& reader) override;
};

/// Grows its object by a fifth while the pointer is over it.
class HoverOver : public Engine::Cloneable<HoverOver, Engine::Component>,
                  public Engine::UI::IPointerEnterHandler,
                  public Engine::UI::IPointerExitHandler {
public:
    void OnPointerEnter(Engine::UI::PointerEventData&) override;
    void OnPointerExit(Engine::UI::PointerEventData&) override;
};

/// The world's render camera, which the screens install, since the game camera lives above this
/// layer. The null form gives none, and a canvas keeps its camera.
class WorldRenderCamera : public Tech::General::Seam<WorldRenderCamera> {
public:
    virtual Engine::Camera* Camera() { return nullptr; }
};

/// Draws its canvas through the camera the world is drawn through, so that the canvas sits in
/// that camera's view (and its depth) instead of over the whole screen.
class CanvasCameraAssigner : public Engine::Cloneable<CanvasCameraAssigner, Engine::Component> {
public:
protected:
    void Awake() override;
};

} // namespace Client::UiExtensions
