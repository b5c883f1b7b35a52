/*
 * Draws what a camera sees and runs image effects over the picture, and also converts points
 * between world, screen and viewport. Enabling a camera puts it in a shared list with a rising
 * order number, which Main and AllCameras use to choose and sort. Render takes a snapshot of the
 * view, lets renderers and Gathering listeners fill the camera's own draw list, then draws that
 * list directly, with effects laid over it, or through a chain of temporary textures. Sizes come
 * from the camera's target, else the active render texture, else the screen.
 */
#include "engine/render/Camera.h"

#include "engine/core/StaticReset.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/JsonFields.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

namespace {

ActiveList<Camera>& Cameras() {
    static ActiveList<Camera> list;
    return list;
}

// Starts at 1 and only rises, so a smaller number means enabled earlier and no two enables share
// one.
int64_t NextEnabledOrder() {
    static int64_t order = 0;
    return ++order;
}

} // namespace

// The plain effect copies its input unchanged, so the chain in Camera::Render still carries the
// picture on when a subclass does not override this.
void ImageEffect::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    Graphics::Blit(source, destination);
}

void MaterialImageEffect::OnRenderImage(const Ref<RenderTexture>& source,
                                        const Ref<RenderTexture>& destination) {
    Graphics::Blit(source, destination, _material);
}

// True only when the effect can be drawn on top of the finished picture without reading it: the
// shader has at least one pass, declares no "_MainTex" default, and blends in each pass. One pass
// with blending off is enough to refuse, since it would overwrite what lies beneath.
bool MaterialImageEffect::LaysOver() const {
    const Shader* shader = _material ? _material->GetShader().Get() : nullptr;
    if (!shader || shader->PassCount() == 0 || shader->FindDefault(PropertyToId("_MainTex")))
        return false;
    for (int pass = 0; pass < shader->PassCount(); ++pass)
        if (shader->Pass(pass).state.blend == BlendMode::Off)
            return false;
    return true;
}

// Needs a material. Camera::Render calls this only after LaysOver has returned true, which a
// missing material prevents.
void MaterialImageEffect::OnRenderOver() {
    for (int pass = 0; pass < _material->PassCount(); ++pass)
        Graphics::DrawFullScreen(*_material, pass);
}

// A document without "material" leaves the current one in place. A loading error is passed to the
// reader, so it is reported through the document being read.
void MaterialImageEffect::Read(TemplateReader& reader) {
    if (const auto it = reader.Json().find("material"); it != reader.Json().end()) {
        try {
            _material = RenderAssets::ReadMaterial(*it, reader.Address());
        } catch (const std::exception& e) {
            reader.Fail(e.what());
        }
    }
}

Camera::Camera() : _list(std::make_unique<DrawList>()) {}
// The copy gets an empty draw list of its own and takes over neither the list slot nor the enabled
// order, so it is not among the active cameras until its own OnEnable.
Camera::Camera(const Camera& other)
    : Cloneable(other), _view(other._view), _eventMask(other._eventMask), _depth(other._depth),
      _list(std::make_unique<DrawList>()) {}
Camera::~Camera() { Cameras().Remove(_slot); }

// Each enable takes a new number. If cameras 1 and 2 are active and the first is switched off and
// on, it becomes 3 and now ranks behind the second.
void Camera::OnEnable() {
    _enabledOrder = NextEnabledOrder();
    Cameras().Add(*this, _slot);
}

void Camera::OnDisable() { Cameras().Remove(_slot); }

Ref<RenderTexture> Camera::ActiveTexture() const {
    return _view.target ? _view.target : RenderTexture::Active();
}

void Camera::TargetSize(float& width, float& height) const {
    auto target = ActiveTexture();
    width = float(target ? target->Width() : RenderTarget::ScreenWidth());
    height = float(target ? target->Height() : RenderTarget::ScreenHeight());
}

float Camera::PixelWidth() const {
    float w, h;
    TargetSize(w, h);
    return _view.PixelRect(w, h).width;
}

float Camera::PixelHeight() const {
    float w, h;
    TargetSize(w, h);
    return _view.PixelRect(w, h).height;
}

float Camera::Aspect() const {
    float w, h;
    TargetSize(w, h);
    return _view.Aspect(w, h);
}

// Returns a copy, so Render can change the target without touching the camera's settings. The pose
// comes from the owner's transform; with no owner, the stored pose stays.
CameraView Camera::View() const {
    CameraView view = _view;
    if (auto* owner = OwnerOrNull()) {
        view.position = owner->GetTransform().Position();
        view.rotation = owner->GetTransform().Rotation();
    }
    return view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    float w, h;
    TargetSize(w, h);
    return View().WorldToScreenPoint(world, w, h);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    float w, h;
    TargetSize(w, h);
    return View().WorldToViewportPoint(world, w, h);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    float w, h;
    TargetSize(w, h);
    return View().ScreenToWorldPoint(screen, w, h);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    float w, h;
    TargetSize(w, h);
    return View().ScreenPointToRay(screen, w, h);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    float w, h;
    TargetSize(w, h);
    return View().ViewportToWorldPoint(viewport, w, h);
}

// Needs no pose, only the viewport, and passes z through. On a target 800 wide with a viewport at
// x 0.5 and width 0.5, screen x 600 gives 0.75, then (0.75 - 0.5) / 0.5 = 0.5, the middle of the
// viewport.
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    float w, h;
    TargetSize(w, h);
    const Rect& v = _view.viewport;
    return {(screen.x / w - v.x) / v.width, (screen.y / h - v.y) / v.height, screen.z};
}

void Camera::SetReplacementShader(Ref<Shader> shader, std::string tag) {
    _view.replacementShader = std::move(shader);
    _view.replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    _view.replacementShader = nullptr;
    _view.replacementTag.clear();
}

// Puts back the replacement that was set before, even when Render throws, so a lasting
// SetReplacementShader survives this one draw.
void Camera::RenderWithShader(Ref<Shader> shader, std::string tag) {
    auto previousShader = _view.replacementShader;
    auto previousTag = _view.replacementTag;
    SetReplacementShader(std::move(shader), std::move(tag));
    try {
        Render();
    } catch (...) {
        SetReplacementShader(previousShader, previousTag);
        throw;
    }
    SetReplacementShader(previousShader, previousTag);
}

void Camera::Render() {
    // Raised before the view is copied, so changes a listener makes to this camera or its
    // transform still count in this draw.
    PreRender.Raise(*this);
    Light::PublishAll();
    CameraView view = View();
    // The target is settled once here, so later steps use the same one even if the active texture
    // changes meanwhile.
    view.target = ActiveTexture();
    // Also drops entries left behind if an earlier Render threw before reaching its final Clear.
    _list->Clear();
    const bool preparing = GraphicsDevice::IsPreparing();
    Renderer::ForEachActive([&](Renderer& r) {
        if (preparing || !r.DrawnOnlyWhilePreparing())
            r.Submit(*_list, view);
    });
    Gathering().Raise(*this, *_list, view);

    std::vector<ImageEffect*> effects;
    if (auto* owner = OwnerOrNull())
        for (ImageEffect* effect : owner->GetComponents<ImageEffect>())
            if (effect->IsActiveAndEnabled())
                effects.push_back(effect);
    if (effects.empty()) {
        ViewRenderer::Render(view, *_list);
    } else if (std::all_of(effects.begin(), effects.end(), [](ImageEffect* e) { return e->LaysOver(); })) {
        ViewRenderer::Render(view, *_list);
        int width = 0, height = 0;
        // The overlay draws go to the same target as the picture, and the viewport is set to the
        // camera's pixel rectangle so that they cover only its part of the target.
        RenderTarget::Bind(view.target, width, height);
        const Rect pixels = view.PixelRect(float(width), float(height));
        GraphicsDevice::SetViewport(int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height));
        for (ImageEffect* effect : effects)
            effect->OnRenderOver();
    } else {
        // The picture is drawn at the viewport's size, passed through each effect, and the
        // last result copied into the viewport of the real target.
        float w, h;
        TargetSize(w, h);
        Rect pixels = view.PixelRect(w, h);
        // A very small viewport can truncate to zero pixels; the temporary textures are kept at
        // least 1 by 1.
        int pw = std::max(1, int(pixels.width)), ph = std::max(1, int(pixels.height));
        // A camera that neither clears nor sees anything (the last pass of a composed frame)
        // has no picture of its own: its effects get none, rather than a screen-sized target
        // that nothing was drawn into.
        Ref<RenderTexture> source;
        if (view.clearFlags != CameraClearFlags::Nothing || (view.cullingMask != 0 && _list->Size() > 0)) {
            int samples = view.target ? view.target->AntiAliasing() : 1;
            source = RenderTexture::GetTemporary(pw, ph, 24, RenderTextureFormat::ARGB32,
                                                 RenderTextureReadWrite::Default, samples);
            CameraView inner = view;
            inner.viewport = Rect(0, 0, 1, 1);
            inner.customProjection = true;
            // The projection is taken from the outer view and the full target size, because the
            // inner view has its viewport replaced by the whole texture, whose size was cut to
            // whole pixels.
            inner.projection = view.Projection(w, h);
            inner.target = source;
            ViewRenderer::Render(inner, *_list);
        }
        // The last effect writes straight into the target (none: the screen) when the camera
        // covers it whole; otherwise into a picture copied into the viewport afterwards.
        bool whole = pixels.x == 0 && pixels.y == 0 && pixels.width == w && pixels.height == h;
        // Each effect reads source and writes a new texture, which becomes the next source once
        // the old one is released. With three effects covering the whole target, two textures are
        // taken here and the third effect writes to the target; with a partial viewport, three are
        // taken and the last is copied into the rectangle.
        for (size_t i = 0; i < effects.size(); ++i) {
            bool last = i + 1 == effects.size();
            if (last && whole) {
                effects[i]->OnRenderImage(source, view.target);
                break;
            }
            auto destination = RenderTexture::GetTemporary(pw, ph, 0);
            effects[i]->OnRenderImage(source, destination);
            RenderTexture::ReleaseTemporary(source);
            source = destination;
            if (last)
                Graphics::BlitToRect(source, view.target, pixels);
        }
        // Holds either the input of the last effect, after the break, or the result already copied
        // into the viewport.
        RenderTexture::ReleaseTemporary(source);
    }
    _list->Clear();
    PostRender.Raise(*this);
}

// One event shared by all cameras, raised in Render after the renderers have submitted and before
// anything is drawn, so listeners can still add to the list.
Event<Camera&, DrawList&, const CameraView&>& Camera::Gathering() {
    static Event<Camera&, DrawList&, const CameraView&> event;
    return event;
}

// Of the enabled cameras tagged "MainCamera", the one enabled earliest wins; null when there is
// none.
Camera* Camera::Main() {
    Camera* found = nullptr;
    Cameras().ForEach([&](Camera& c) {
        if (c.Owner().CompareTag("MainCamera") && (!found || c._enabledOrder < found->_enabledOrder))
            found = &c;
    });
    return found;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> all;
    Cameras().ForEach([&](Camera& c) { all.push_back(&c); });
    // Lower depth comes first, and equal depths follow the enabled order. As those numbers are
    // unique, the result does not depend on the order of the list.
    std::sort(all.begin(), all.end(), [](Camera* a, Camera* b) {
        return a->_depth != b->_depth ? a->_depth < b->_depth : a->_enabledOrder < b->_enabledOrder;
    });
    return all;
}

// Each field falls back to its present value, so a document changes only what it names. Where a
// short and a long key both exist, the short one wins.
void Camera::Read(TemplateReader& reader) {
    using namespace JsonFields;
    // Field names as the content build writes them, and the longer ones of hand-written documents.
    _view.fieldOfView = Float(reader, "fov", Float(reader, "fieldOfView", _view.fieldOfView));
    _view.orthographic = Bool(reader, "orthographic", _view.orthographic);
    // Read after the "orthographic" flag, so "projection" overrides it when both are given.
    _view.orthographic =
        Choice(reader, "projection", {{"perspective", false}, {"orthographic", true}}, _view.orthographic);
    _view.orthographicSize = Float(reader, "size", Float(reader, "orthographicSize", _view.orthographicSize));
    _view.nearClip = Float(reader, "near", _view.nearClip);
    _view.farClip = Float(reader, "far", _view.farClip);
    _view.viewport = RectField(reader, "viewport", _view.viewport);
    _depth = Float(reader, "depth", _depth);
    _view.background = ColorField(reader, "background", _view.background);
    _view.clearFlags = Choice(reader, "clear",
                              {{"skybox", CameraClearFlags::Skybox},
                               {"sky", CameraClearFlags::Skybox},
                               {"color", CameraClearFlags::SolidColor},
                               {"colour", CameraClearFlags::SolidColor},
                               {"depth", CameraClearFlags::Depth},
                               {"nothing", CameraClearFlags::Nothing}},
                              _view.clearFlags);
    // The mask is a number, or a list of layer names.
    const char* maskKey = Has(reader, "mask") ? "mask" : "cullingMask";
    if (Has(reader, maskKey)) {
        const auto& mask = reader.Json()[maskKey];
        if (mask.is_number_integer()) {
            // Going through a signed 64-bit value lets -1 wrap to all 32 bits set, which means
            // every layer.
            _view.cullingMask = uint32_t(mask.get<int64_t>());
        } else if (mask.is_array()) {
            // A list replaces the earlier mask instead of adding to it: layers 0 and 5 give 1 + 32
            // = 33, and an empty list gives 0, no layer at all.
            _view.cullingMask = 0;
            for (const auto& name : mask) {
                int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
                if (layer < 0)
                    reader.Fail("\"cullingMask\" names a layer that does not exist: " + name.dump());
                _view.cullingMask |= 1u << layer;
            }
        } else {
            reader.Fail("\"cullingMask\" is a number or a list of layer names");
        }
    }
}

} // namespace Engine
