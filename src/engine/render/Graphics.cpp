/*
 * Draws pictures, lines, meshes and full-screen passes at once, in call order, without the sorting
 * of a draw list. Blit works out the destination's size and hands over to BlitToRect, which binds
 * the target and then either copies pixels between framebuffers or draws a quad through
 * DrawPicture. DrawPicture and DrawFullScreen share one quad drawer, whose buffers are refilled on
 * each draw. The draws that take no target go to whatever is bound, so their caller must bind it
 * first.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Format.h"

#include "engine/render/DrawList.h"
#include "engine/render/GpuBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Engine {

namespace {

/// A quad of built vertices drawn with a fixed matrix; shared by copies and the sky.
struct QuadDrawer {
    GpuBuffer vertices{GpuBuffer::Kind::Vertex};
    GpuBuffer indices{GpuBuffer::Kind::Index};
    VertexArray array;
    bool ready = false;

    // The array is bound before the uploads because the index buffer's binding is stored in it.
    // The program must come from a SetPass made just before, since only its uniforms are set here.
    void Draw(const ShaderProgram& program, const DynamicVertex (&quad)[4], const glm::mat4& matrix) {
        array.Bind();
        vertices.Upload(quad, sizeof quad, true);
        // Layout and indices are set once: the array remembers them, and later uploads refill the
        // same vertex buffer under the same name. The vertices are uploaded above, so their buffer
        // is the bound one when the attributes are described.
        if (!ready) {
            static const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
            indices.Upload(order, sizeof order);
            VertexArray::Attribute(VertexSlot::Position, 3, sizeof(DynamicVertex), 0);
            // Offsets follow DynamicVertex: three position floats take 12 bytes, two uv floats
            // bring it to 20, where the four colour bytes start.
            VertexArray::Attribute(VertexSlot::TexCoord0, 2, sizeof(DynamicVertex), 12);
            VertexArray::Attribute(VertexSlot::Color, 4, sizeof(DynamicVertex), 20, true);
            ready = true;
        }
        for (const UniformInfo& u : program.Uniforms())
            if (u.name == "wf_ObjectToWorld" || u.name == "wf_MatrixVP")
                program.Set(u, u.name == "wf_MatrixVP" ? matrix : glm::mat4(1));
        GraphicsDevice::DrawIndexed(PrimitiveType::Triangles, 6, true, 0);
        VertexArray::Unbind();
    }
};

QuadDrawer& Quad() {
    // Never destroyed: at exit the context is gone, and deleting GL objects then aborts.
    static QuadDrawer& drawer = *new QuadDrawer();
    return drawer;
}

// Returned by reference so that BlitToRect can fill the kept material on first use.
Ref<Material>& CopyMaterial() {
    static Ref<Material> material;
    return material;
}

/// Whether drawing `source` through `material` into `pixels` of `dest` puts down its texels
/// unchanged, one a pixel: the plain copy shader untinted, the whole picture at its own size.
bool IsPlainCopy(const Texture& source, const RenderTexture* dest, const Material& material, int pass,
                 const Rect& pixels, const Rect& sourceRect) {
    // Other kinds of texture give null here and fail the test below, as the copy needs a
    // framebuffer to read from.
    const auto* target = dynamic_cast<const RenderTexture*>(&source);
    // A copy between framebuffers asks for the same kind of pixels on both sides and a
    // destination of one sample.
    if (dest && (dest->Descriptor().format != RenderTextureFormat::ARGB32 || dest->AntiAliasing() != 1))
        return false;
    // Pass -1 means all passes, which equals pass 0 only when the material has one. An 800 by 600
    // picture going to an 800 by 600 rectangle at (10, 20) passes; a width of 400 would need
    // scaling and an x of 10.5 would fall between pixels, so both are drawn instead.
    return target && !target->IsDestroyed() && target->Descriptor().format == RenderTextureFormat::ARGB32 &&
           pass <= 0 && material.PassCount() == 1 && material.GetShader()->Name() == "Wrenfold/Blit" &&
           material.MainColor() == Color::White() && sourceRect == Rect(0, 0, 1, 1) &&
           pixels.width == float(target->Width()) && pixels.height == float(target->Height()) &&
           pixels.x == float(int(pixels.x)) && pixels.y == float(int(pixels.y));
}

} // namespace

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Ref<Material>& material,
                    int pass) {
    float w = float(dest ? dest->Width() : RenderTarget::ScreenWidth());
    float h = float(dest ? dest->Height() : RenderTarget::ScreenHeight());
    BlitToRect(source, dest, Rect(0, 0, w, h), material, pass);
}

void Graphics::BlitToRect(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Rect& pixelRect,
                          const Ref<Material>& material, int pass, const Rect& sourceRect) {
    Ref<Material> use = material;
    if (!use) {
        auto& copy = CopyMaterial();
        if (!copy || !GraphicsDevice::IsAvailable())
            copy = New<Material>("Wrenfold/Blit");
        use = copy;
    }
    // Kept so that the caller's active target is put back on both ways out, the early return of
    // the plain copy included.
    auto previousActive = RenderTexture::Active();
    RenderTexture::SetActive(dest);
    if (GraphicsDevice::IsAvailable()) {
        int width = 0, height = 0;
        RenderTarget::Bind(dest, width, height);
        GraphicsDevice::SetViewport(int(pixelRect.x), int(pixelRect.y), int(pixelRect.width),
                                    int(pixelRect.height));
        if (source && IsPlainCopy(*source, dest.Get(), *use, pass, pixelRect, sourceRect)) {
            // The composed frame's copy to the screen: a software rasteriser would otherwise
            // shade every pixel of the window once more just to fetch one texel.
            auto& picture = static_cast<RenderTexture&>(*source);
            // The samples must be resolved before the copy, which reads the resolved framebuffer.
            // This path never reaches SetPass, so the pass's state is applied directly.
            picture.Create();
            picture.Resolve();
            GraphicsDevice::ApplyState(use->GetShader()->Pass(0).state);
            GraphicsDevice::CopyColor(picture.ResolvedFramebuffer(), int(pixelRect.x), int(pixelRect.y),
                                      picture.Width(), picture.Height());
            RenderTexture::SetActive(previousActive);
            return;
        }
        DrawPicture(source, *use, pixelRect, sourceRect, pass);
    }
    RenderTexture::SetActive(previousActive);
}

void Graphics::DrawPicture(const Ref<Texture>& source, Material& material, const Rect& pixelRect,
                           const Rect& sourceRect, int pass) {
    if (!GraphicsDevice::IsAvailable())
        return;
    // The material belongs to the caller and only borrows the picture for this draw; its own main
    // texture is put back at the end.
    auto previousMain = material.MainTexture();
    material.SetMainTexture(source);
    GraphicsDevice::SetViewport(int(pixelRect.x), int(pixelRect.y), int(pixelRect.width),
                                int(pixelRect.height));
    // Positions 0..1 across the rectangle; a sampled texture's v runs upward like y.
    const Rect& s = sourceRect;
    uint32_t white = 0xFFFFFFFF;
    // The source rectangle picks the part shown: (0.5, 0, 0.5, 1) gives u from 0.5 to 1, the right
    // half of the picture, stretched over the whole quad.
    DynamicVertex quad[4] = {{{0, 0, 0}, {s.XMin(), s.YMin()}, white},
                             {{0, 1, 0}, {s.XMin(), s.YMax()}, white},
                             {{1, 1, 0}, {s.XMax(), s.YMax()}, white},
                             {{1, 0, 0}, {s.XMax(), s.YMin()}, white}};
    // Maps 0..1 to clip space -1..1, so the quad exactly fills the viewport set above.
    glm::mat4 ortho = glm::orthoLH_NO(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    // A negative pass runs them all in order: with three passes, -1 gives 0 to 2, while 1 gives 1
    // alone. A pass without a program is skipped.
    int first = pass < 0 ? 0 : pass, last = pass < 0 ? material.PassCount() - 1 : pass;
    for (int p = first; p <= last; ++p)
        if (const ShaderProgram* program = material.SetPass(p)) {
            // The label is formatted only while calls are recorded, sparing ordinary frames the
            // string work.
            if (GraphicsDevice::IsRecordingCalls())
                GraphicsDevice::NoteNextDraw(Format("blit of {0}", material.ToString()), 1,
                                             source ? source->Width() : 0, source ? source->Height() : 0);
            Quad().Draw(*program, quad, ortho);
        }
    material.SetMainTexture(previousMain);
}

// One pass that writes all four channels (mask 0xF) without blending is enough, whatever the other
// passes do.
bool Graphics::PaintsOver(const Shader& shader) {
    for (int pass = 0; pass < shader.PassCount(); ++pass)
        if (shader.Pass(pass).state.blend == BlendMode::Off && shader.Pass(pass).state.colorMask == 0xF)
            return true;
    return false;
}

// The target stays bound afterwards, with the viewport over all of it. Only a colour clear to
// alpha 0 is noted as empty; a clear of depth alone or to alpha 0.5 is not.
void Graphics::ClearRenderTarget(const Ref<RenderTexture>& target, bool clearDepth, bool clearColor,
                                 const Color& color) {
    if (!GraphicsDevice::IsAvailable())
        return;
    int width = 0, height = 0;
    RenderTarget::Bind(target, width, height);
    GraphicsDevice::SetViewport(0, 0, width, height);
    GraphicsDevice::Clear(clearColor, clearDepth, clearDepth, color);
    // A multisampled target is cleared in its samples, and sampled once they are resolved.
    if (target && clearColor && color.a == 0 && target->AntiAliasing() == 1)
        GraphicsDevice::NoteEmpty(target->ResolvedFramebuffer(), true);
}

// Each two points make one line, and a single point draws nothing. Positions are taken as world
// space: only the object matrix is set here, to identity, so the view's matrix must already be in
// place.
void Graphics::DrawLines(std::span<const glm::vec3> pairs, const Color& color) {
    if (!GraphicsDevice::IsAvailable() || pairs.size() < 2)
        return;
    static Ref<Material> material;
    if (!material)
        material = New<Material>("Wrenfold/Colored");
    // The material is shared by all calls, so the colour is set each time; the vertices stay white
    // and leave it unchanged.
    material->SetMainColor(color);
    const ShaderProgram* program = material->SetPass(0);
    if (!program)
        return;
    for (const UniformInfo& u : program->Uniforms())
        if (u.name == "wf_ObjectToWorld")
            program->Set(u, glm::mat4(1));
    static GpuBuffer buffer{GpuBuffer::Kind::Vertex};
    static VertexArray& array = *new VertexArray(); // outlives the GL context at exit
    std::vector<DynamicVertex> vertices;
    for (const auto& p : pairs)
        vertices.push_back({p, {0, 0}, 0xFFFFFFFF});
    array.Bind();
    buffer.Upload(vertices.data(), vertices.size() * sizeof(DynamicVertex), true);
    VertexArray::Attribute(VertexSlot::Position, 3, sizeof(DynamicVertex), 0);
    VertexArray::Attribute(VertexSlot::TexCoord0, 2, sizeof(DynamicVertex), 12);
    VertexArray::Attribute(VertexSlot::Color, 4, sizeof(DynamicVertex), 20, true);
    // Rounds down to whole pairs: five points give 5 / 2 * 2 = 4, and the last is left out.
    GraphicsDevice::DrawArrays(PrimitiveType::Lines, 0, int(vertices.size() / 2 * 2));
    VertexArray::Unbind();
}

// Sets neither target nor viewport, so it fills whatever viewport the caller has set.
void Graphics::DrawFullScreen(Material& material, int pass) {
    const ShaderProgram* program = material.SetPass(pass);
    if (!program)
        return;
    uint32_t white = 0xFFFFFFFF;
    // Clip-space corners: the sky's vertex stage passes them through unchanged.
    DynamicVertex quad[4] = {{{-1, -1, 0}, {0, 0}, white},
                             {{-1, 1, 0}, {0, 1}, white},
                             {{1, 1, 0}, {1, 1}, white},
                             {{1, -1, 0}, {1, 0}, white}};
    if (GraphicsDevice::IsRecordingCalls()) {
        auto texture = material.MainTexture();
        GraphicsDevice::NoteNextDraw(Format("full screen {0}", material.ToString()), 1,
                                     texture ? texture->Width() : 0, texture ? texture->Height() : 0);
    }
    // The corners are already in clip space, hence the identity matrix.
    Quad().Draw(*program, quad, glm::mat4(1));
}

// Draws one sub-mesh with one pass into the bound target. SetPass comes first because the object
// matrix is set on the program it returns; without a program or a mesh nothing is drawn.
void Graphics::DrawMeshNow(const Ref<Mesh>& mesh, const glm::mat4& matrix, Material& material, int pass,
                           int subMesh) {
    const ShaderProgram* program = material.SetPass(pass);
    if (!program || !mesh)
        return;
    for (const UniformInfo& u : program->Uniforms())
        if (u.name == "wf_ObjectToWorld")
            program->Set(u, matrix);
    mesh->Bind();
    mesh->DrawSubMesh(subMesh);
    // Unbinding keeps a later index buffer bind from replacing the one stored in the mesh's array.
    VertexArray::Unbind();
}

} // namespace Engine
