#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace Engine {

class Material;
class Mesh;
class Shader;
class RenderTexture;
class Texture;

/// Drawing outside of cameras: copies through materials and single meshes drawn at once.
class Graphics {
public:
    /// Draws `source` into `dest` (the screen when empty) through every pass of `material`, or
    /// through one pass when `pass` is not -1; a plain copy without a material. The material's
    /// "_MainTex" and the active render texture are what they were afterwards.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest,
                     const Ref<Material>& material = nullptr, int pass = -1);
    /// The same into a pixel rectangle of the target (the camera's viewport, say), with the
    /// source's normalised rectangle `sourceRect` stretched over it.
    static void BlitToRect(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Rect& pixelRect,
                           const Ref<Material>& material = nullptr, int pass = -1,
                           const Rect& sourceRect = Rect(0, 0, 1, 1));

    /// Draws `sourceRect` (normalised) of `source` over a pixel rectangle of the framebuffer
    /// bound for drawing through every pass of `material`, or one when `pass` is not -1, and
    /// leaves the viewport there. The material's "_MainTex" is what it was afterwards.
    static void DrawPicture(const Ref<Texture>& source, Material& material, const Rect& pixelRect,
                            const Rect& sourceRect = Rect(0, 0, 1, 1), int pass = -1);

    /// Whether drawing with the shader puts down every pixel it covers in full: some pass draws
    /// with no blending and every channel, so nothing of what lay there before shows.
    static bool PaintsOver(const Shader& shader);

    /// Clears a render texture (the screen when empty) whole, then leaves the active texture as
    /// it was.
    static void ClearRenderTarget(const Ref<RenderTexture>& target, bool clearDepth, bool clearColor,
                                  const Color& color);

    /// Lines between pairs of world points in one colour, drawn now over the bound target with
    /// the camera values last published (a camera's PostRender is the moment for it).
    static void DrawLines(std::span<const glm::vec3> pairs, const Color& color);

    /// Fills the bound viewport with one pass of a material (the sky does this).
    static void DrawFullScreen(Material& material, int pass = 0);

    /// Draws a mesh now with the bound target and the camera globals last set.
    static void DrawMeshNow(const Ref<Mesh>& mesh, const glm::mat4& matrix, Material& material, int pass = 0,
                            int subMesh = 0);
};

} // namespace Engine
