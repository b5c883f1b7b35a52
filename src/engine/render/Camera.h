#pragma once

#include "engine/core/Event.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class DrawList;
class RenderTexture;
class Shader;

/// A component that works on the picture of the camera on its object before the picture
/// reaches the camera's target (a post effect). Effects run in component order; the last one
/// of a camera that covers its whole target gets that target as destination (none: the screen).
class ImageEffect : public Component {
public:
    /// Draws `source` into `destination`; the default copies it unchanged.
    virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    /// Whether the effect only lays something over the picture, reading none of it (a wash of
    /// colour): a camera whose effects all do so draws straight into its target, with no picture
    /// of its own, and each effect then draws over what it drew (`OnRenderOver`).
    virtual bool LaysOver() const { return false; }
    /// Draws over the camera's target, bound with the camera's viewport, once the camera has drawn.
    virtual void OnRenderOver() {}
};

/// An image effect that copies the picture through one material ("Wrenfold/FXAA", say).
class MaterialImageEffect : public Cloneable<MaterialImageEffect, ImageEffect> {
public:
    const Ref<Material>& GetMaterial() const { return _material; }
    void SetMaterial(Ref<Material> material) { _material = std::move(material); }
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;
    /// True for a material whose shader takes no picture ("_MainTex") and blends in every pass.
    bool LaysOver() const override;
    void OnRenderOver() override;

protected:
    void Read(TemplateReader& reader) override;

private:
    Ref<Material> _material;
};

/// Draws what its culling mask selects, seen from its object, into its target texture or the
/// screen. Enabled cameras draw every frame in depth order (lowest first); a disabled camera
/// draws only when Render is called.
class Camera : public Cloneable<Camera, Component> {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    float FieldOfView() const { return _view.fieldOfView; }
    void SetFieldOfView(float degrees) { _view.fieldOfView = degrees; }
    bool Orthographic() const { return _view.orthographic; }
    void SetOrthographic(bool orthographic) { _view.orthographic = orthographic; }
    float OrthographicSize() const { return _view.orthographicSize; }
    void SetOrthographicSize(float size) { _view.orthographicSize = size; }
    float NearClipPlane() const { return _view.nearClip; }
    void SetNearClipPlane(float distance) { _view.nearClip = distance; }
    float FarClipPlane() const { return _view.farClip; }
    void SetFarClipPlane(float distance) { _view.farClip = distance; }
    /// The normalised viewport rectangle.
    Rect ViewportRect() const { return _view.viewport; }
    void SetViewportRect(const Rect& rect) { _view.viewport = rect; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags ClearFlags() const { return _view.clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _view.clearFlags = flags; }
    Color BackgroundColor() const { return _view.background; }
    void SetBackgroundColor(const Color& color) { _view.background = color; }
    uint32_t CullingMask() const { return _view.cullingMask; }
    void SetCullingMask(uint32_t mask) { _view.cullingMask = mask; }
    /// The layers whose objects a pointer cast through this camera may reach; every layer
    /// unless a template or the game narrows it.
    uint32_t EventMask() const { return _eventMask; }
    void SetEventMask(uint32_t mask) { _eventMask = mask; }
    const Ref<RenderTexture>& TargetTexture() const { return _view.target; }
    void SetTargetTexture(Ref<RenderTexture> texture) { _view.target = std::move(texture); }
    /// The texture the camera draws into: its target, else the active render texture; none
    /// for the screen.
    Ref<RenderTexture> ActiveTexture() const;

    /// Every later drawing of this camera uses the replacement shader (see CameraView).
    void SetReplacementShader(Ref<Shader> shader, std::string tag);
    void ResetReplacementShader();

    /// Draws now, whether the camera is enabled or not.
    void Render();
    /// Draws once with a replacement shader and tag.
    void RenderWithShader(Ref<Shader> shader, std::string tag);

    /// The view as of now: the object's position and rotation with the settings.
    CameraView View() const;
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    /// The ray through a screen point, from the near plane away from the camera.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    /// Raised around each drawing of the camera.
    Event<Camera&> PreRender;
    Event<Camera&> PostRender;

    /// Raised while a camera gathers what it draws, after the renderers: systems that are not
    /// renderers (the canvases) add their geometry for that camera here.
    static Event<Camera&, DrawList&, const CameraView&>& Gathering();

    /// The first enabled camera on an object tagged "MainCamera", or null.
    static Camera* Main();
    /// Enabled cameras by depth, then by the order they were enabled.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    void TargetSize(float& width, float& height) const;

    CameraView _view;
    uint32_t _eventMask = 0xffffffffu;
    float _depth = 0;
    int64_t _enabledOrder = 0;
    int32_t _slot = -1;
    std::unique_ptr<DrawList> _list;
};

} // namespace Engine
