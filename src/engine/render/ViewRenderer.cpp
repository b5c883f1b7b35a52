#include "engine/render/ViewRenderer.h"

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace Engine {

namespace {

/// `skyCoversAll`: the view's sky goes over every pixel of the target that the world leaves bare,
/// so no pixel keeps the background colour and the colour is discarded instead of cleared.
void Clear(const CameraView& view, bool skyCoversAll = false) {
    switch (view.clearFlags) {
    case CameraClearFlags::Skybox:
        if (skyCoversAll && !GraphicsDevice::IsPreparing()) {
            GraphicsDevice::DiscardColor();
            GraphicsDevice::Clear(false, true, true);
            break;
        }
        [[fallthrough]];
    case CameraClearFlags::SolidColor: GraphicsDevice::Clear(true, true, true, view.background); break;
    case CameraClearFlags::Depth: GraphicsDevice::Clear(false, true, true); break;
    case CameraClearFlags::Nothing: break;
    }
}

void Draw(const CameraView& view, DrawList& list, const Ref<RenderTexture>& target, const Rect& pixels) {
    int width = 0, height = 0;
    RenderTarget::Bind(target, width, height);
    GraphicsDevice::SetViewport(int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height));
    ViewRenderer::PublishLighting(view.cullingMask);
    ViewRenderer::PublishCamera(view, float(width), float(height));
    if (view.clearFlags != CameraClearFlags::Skybox) {
        // A plain backdrop that would be drawn first over the whole viewport is cleared in its
        // colour instead, with the depth and stencil the view clears (a view that clears nothing
        // keeps them, as the backdrop, which neither tests nor writes them, would).
        list.Execute(view, float(width), float(height), {}, [&](const uint32_t* plain) {
            if (!plain) {
                Clear(view);
                return;
            }
            const bool depth = view.clearFlags != CameraClearFlags::Nothing;
            GraphicsDevice::Clear(true, depth, depth,
                                  ColorFromBytes(uint8_t(*plain), uint8_t(*plain >> 8), uint8_t(*plain >> 16),
                                                 uint8_t(*plain >> 24)));
        });
        return;
    }
    // A sky that tests depth is drawn after the opaque world, over the pixels it left bare, so
    // that what the world covers is shaded once; one that does not goes first, under it all.
    Material& sky = *RenderSettings::Skybox();
    const Shader& skyShader = *sky.GetShader();
    bool behind = true;
    for (int pass = 0; pass < skyShader.PassCount(); ++pass)
        behind = behind && skyShader.Pass(pass).state.depthTest != CompareFunction::Always &&
                 !skyShader.Pass(pass).state.depthWrite;
    // Either way the sky covers the whole viewport, and so the whole target when the viewport is.
    bool whole =
        pixels.x <= 0 && pixels.y <= 0 && pixels.width >= float(width) && pixels.height >= float(height);
    Clear(view, whole && Graphics::PaintsOver(skyShader));
    if (!behind) {
        Graphics::DrawFullScreen(sky);
        list.Execute(view, float(width), float(height));
        return;
    }
    list.Execute(view, float(width), float(height), [&] { Graphics::DrawFullScreen(sky); });
}

} // namespace

void ViewRenderer::PublishCamera(const CameraView& view, float targetWidth, float targetHeight) {
    glm::mat4 v = view.WorldToCamera();
    glm::mat4 p = view.Projection(targetWidth, targetHeight);
    glm::mat4 vp = p * v;
    Shader::SetGlobal("wf_MatrixV", v);
    Shader::SetGlobal("wf_MatrixP", p);
    Shader::SetGlobal("wf_MatrixVP", vp);
    Shader::SetGlobal("wf_MatrixInvVP", glm::inverse(vp));
    Shader::SetGlobal("wf_CameraPosition", glm::vec4(view.position, 0));
    Shader::SetGlobal("wf_Orthographic", view.orthographic ? 1.0f : 0.0f);
}

void ViewRenderer::SetTime(float seconds) {
    Shader::SetGlobal("wf_Time", glm::vec4(seconds / 20, seconds, seconds * 2, seconds * 3));
}

void ViewRenderer::PublishLighting(uint32_t cullingMask) {
    LightData sun = RenderSettings::Sun();
    glm::vec3 direction =
        glm::length(sun.direction) > 0 ? glm::normalize(sun.direction) : glm::vec3(0, -1, 0);
    Shader::SetGlobal("wf_LightDirection", glm::vec4(direction, 0));
    bool sunLights = sun.enabled && (sun.cullingMask & cullingMask);
    Shader::SetGlobal("wf_LightColor",
                      glm::vec4(sun.color.r, sun.color.g, sun.color.b, sunLights ? sun.intensity : 0.0f));
    Shader::SetGlobal("wf_AmbientSky", RenderSettings::AmbientSky().ToVec4());
    Shader::SetGlobal("wf_AmbientEquator", RenderSettings::AmbientEquator().ToVec4());
    Shader::SetGlobal("wf_AmbientGround", RenderSettings::AmbientGround().ToVec4());
    std::vector<glm::vec4> positions(4, glm::vec4(0)), colors(4, glm::vec4(0));
    size_t n = 0;
    for (const LightData& light : RenderSettings::ActiveLights()) {
        if (light.type != LightType::Point || !(light.cullingMask & cullingMask) || n == 4)
            continue;
        positions[n] = glm::vec4(light.position, light.range);
        colors[n] = glm::vec4(light.color.r, light.color.g, light.color.b, light.intensity);
        ++n;
    }
    Shader::SetGlobal("wf_PointLightPositions", positions);
    Shader::SetGlobal("wf_PointLightColors", colors);
    Shader::SetViewVariant(n > 0 ? VariantPointLights : VariantNone);
}

void ViewRenderer::Render(const CameraView& view, DrawList& list,
                          std::span<const Ref<Material>> imageEffects) {
    Ref<RenderTexture> target = view.target ? view.target : RenderTexture::Active();
    float width = float(target ? target->Width() : RenderTarget::ScreenWidth());
    float height = float(target ? target->Height() : RenderTarget::ScreenHeight());
    Rect pixels = view.PixelRect(width, height);
    if (pixels.width <= 0 || pixels.height <= 0)
        return;
    if (imageEffects.empty()) {
        Draw(view, list, target, pixels);
        return;
    }
    // The camera draws its picture into a texture of its own size, which the effects copy on.
    int samples = target ? target->AntiAliasing() : 1;
    auto picture =
        RenderTexture::GetTemporary(int(pixels.width), int(pixels.height), 24, RenderTextureFormat::ARGB32,
                                    RenderTextureReadWrite::Default, samples);
    CameraView inner = view;
    inner.viewport = Rect(0, 0, 1, 1);
    inner.customProjection = true;
    inner.projection = view.Projection(width, height);
    Draw(inner, list, picture, Rect(0, 0, pixels.width, pixels.height));
    Ref<RenderTexture> source = picture;
    for (size_t i = 0; i < imageEffects.size(); ++i) {
        bool last = i + 1 == imageEffects.size();
        if (last) {
            Graphics::BlitToRect(source, target, pixels, imageEffects[i]);
        } else {
            auto next = RenderTexture::GetTemporary(int(pixels.width), int(pixels.height), 0);
            Graphics::Blit(source, next, imageEffects[i]);
            if (source != picture)
                RenderTexture::ReleaseTemporary(source);
            source = next;
        }
    }
    if (source != picture)
        RenderTexture::ReleaseTemporary(source);
    RenderTexture::ReleaseTemporary(picture);
}

} // namespace Engine
