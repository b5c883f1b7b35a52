#include "engine/render/DrawList.h"

#include "engine/core/BoundingBox.h"
#include "engine/render/CameraView.h"
#include "engine/render/GpuBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ViewRenderer.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace Engine {

namespace {

struct Item {
    Ref<Mesh> mesh;
    int subMesh = 0;
    Ref<Material> material;
    glm::mat4 matrix{1};
    int layer = 0;
    SortKey sort;
    uint32_t jointFirst = 0, jointCount = 0;
    bool dynamic = false;
    uint32_t vertexFirst = 0, vertexCount = 0, indexFirst = 0, indexCount = 0;
    std::optional<StencilState> stencil;
    Ref<Texture> texture;
    std::optional<uint32_t> plain;
    Ref<Texture> lightmap;
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};
    BoundingBox bounds;
    // Filled per execution.
    Material* draw = nullptr;
    Mesh* shown = nullptr; ///< the mesh or, drawn small, a coarser copy of it
    float depth = 0;
    /// The depth of the nearest visible item of the same material and mesh.
    float groupDepth = 0;
    /// Lies flat below the eye: see `Underfoot`.
    bool underfoot = false;
    int queue = 0;
    Rect screen;
};

struct Batch {
    std::vector<uint32_t> items;
    Rect screen;
    bool barrier = false; ///< a mesh batch: nothing moves across it
};

struct InstanceRecord {
    glm::mat4 matrix;
    glm::vec4 color;
};

bool SameStencil(const Item& a, const Item& b) { return a.stencil == b.stencil; }

bool CanInstance(const Item& a, const Item& b) {
    return !a.dynamic && !b.dynamic && a.shown == b.shown && a.subMesh == b.subMesh && a.jointCount == 0 &&
           b.jointCount == 0 && SameStencil(a, b) && a.lightmap == b.lightmap &&
           a.lightmapScaleOffset == b.lightmapScaleOffset && a.draw->DrawsLike(*b.draw);
}

bool CanMerge(const Item& a, const Item& b) {
    return a.dynamic && b.dynamic && a.queue == b.queue && a.texture == b.texture && SameStencil(a, b) &&
           a.draw->DrawsLike(*b.draw);
}

/// Whether an object covers what lies behind it and writes its depth in every pass.
bool WritesOpaqueDepth(const Item& item) {
    if (item.queue > RenderQueue::AlphaTest)
        return false;
    const Shader& shader = *item.draw->GetShader();
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        const RenderState& state = shader.Pass(pass).state;
        if (state.blend != BlendMode::Off || !state.depthWrite || state.colorMask != 0xF)
            return false;
    }
    return true;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMax(std::min(a.XMin(), b.XMin()), std::min(a.YMin(), b.YMin()),
                        std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax()));
}

/// Whether any object of the batch overlaps `item` on screen; the batch's outline first.
bool Overlaps(const std::vector<Item>& items, const Batch& batch, const Item& item) {
    if (!batch.screen.Overlaps(item.screen))
        return false;
    for (uint32_t i : batch.items)
        if (items[i].screen.Overlaps(item.screen))
            return true;
    return false;
}

/// Whether a thing lies flat below a perspective eye: a floor, the ground, a path or a rug, which
/// can hide only what lies under its top, while what stands on it hides parts of it.
bool Underfoot(const BoundingBox& b, const CameraView& view) {
    return !view.orthographic && b.extents.y * 4 <= std::max(b.extents.x, b.extents.z) &&
           view.position.y > b.center.y + b.extents.y;
}

Rect ScreenRect(const BoundingBox& b, const glm::mat4& viewProjection) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : b.Corners()) {
        glm::vec4 clip = viewProjection * glm::vec4(p, 1);
        if (clip.w <= 1e-6f)
            return Rect(-1e6f, -1e6f, 2e6f, 2e6f); // crosses the camera plane: overlaps everything
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc), hi = glm::max(hi, ndc);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

/// How large a folding cell of a coarse copy may look, in pixels, for the copy to be drawn.
constexpr float CoarseCellPixels = 10.0f;

/// Pixels a world unit covers at a depth in front of a camera: a perspective view shrinks with
/// depth, an orthographic one does not. Zero at or behind the camera, where nothing is small.
float PixelsPerUnit(const glm::mat4& projection, float depth, float viewportHeight) {
    float scale = projection[1][1] * viewportHeight * 0.5f;
    if (projection[2][3] == 0)
        return scale;
    return depth > 1e-3f ? scale / depth : 0;
}

/// Swaps a small mesh for its coarsest copy whose cells stay under a few pixels. Pictured
/// meshes keep every vertex, since folding moves their texture coordinates.
void ChooseDetail(Item& item, float pixelsPerUnit) {
    item.shown = item.mesh.Get();
    if (pixelsPerUnit <= 0 || item.draw->MainTexture())
        return;
    const glm::mat4& m = item.matrix;
    float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    float pixels = item.mesh->Size() * scale * pixelsPerUnit;
    for (int level = Mesh::CoarseLevels; level >= 1; --level) {
        if (pixels * Mesh::CoarseCellShare(level) > CoarseCellPixels)
            continue;
        if (Mesh* coarse = item.mesh->Coarse(level).Get()) {
            item.shown = coarse; // kept by the mesh's own store of copies
            return;
        }
    }
}

/// Whether the centres of the viewport's four corner pixels (`halfPixel` in from its edges, in
/// normalised device coordinates) each lie in one of the triangles, all in front of the eye:
/// for triangles that fill one convex outline, whether they paint every pixel of the viewport.
/// An outline on the viewport's very edges counts, as a backdrop the size of the screen is.
bool CoversViewport(std::span<const DynamicVertex> vertices, std::span<const uint32_t> indices,
                    const glm::mat4& viewProjection, glm::vec2 halfPixel) {
    std::vector<glm::vec2> corners;
    corners.reserve(indices.size());
    for (uint32_t i : indices) {
        glm::vec4 clip = viewProjection * glm::vec4(vertices[i].position, 1);
        if (clip.w <= 1e-6f)
            return false;
        corners.push_back(glm::vec2(clip) / clip.w);
    }
    auto inside = [&](glm::vec2 p) {
        for (size_t t = 0; t + 2 < corners.size(); t += 3) {
            const glm::vec2 a = corners[t], b = corners[t + 1], c = corners[t + 2];
            auto side = [&](glm::vec2 from, glm::vec2 to) {
                return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
            };
            const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
            if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0))
                return true;
        }
        return false;
    };
    const glm::vec2 in = glm::vec2(1) - halfPixel;
    return inside({-in.x, -in.y}) && inside({in.x, -in.y}) && inside({-in.x, in.y}) && inside({in.x, in.y});
}

/// Whether every pass of the item's material writes its colour over what is there and nothing
/// else: no blending, no depth test or write, no stencil.
bool PaintsPlainly(const Item& item) {
    if (item.stencil)
        return false;
    const Shader& shader = *item.draw->GetShader();
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        const RenderState& state = shader.Pass(pass).state;
        if (state.blend != BlendMode::Off || state.depthWrite || state.depthTest != CompareFunction::Always ||
            state.colorMask != 0xF || state.cull != CullMode::Off || state.stencil.enabled)
            return false;
    }
    return shader.PassCount() > 0;
}

} // namespace

uint32_t PackColor(const Color& color) { return PackRgba8(color); }

/// The first built geometry a camera draws over a plain backdrop, kept as a picture of the
/// target's size while nothing it draws from changes (see `DrawList::Impl::DrawKept`).
struct KeptPieces {
    Ref<RenderTexture> picture;
    /// What the frame drew into when the picture was last drawn, and the inputs of each piece it
    /// holds, in drawing order, with the block of pixels each covers.
    std::vector<uint8_t> frame;
    std::vector<std::vector<uint8_t>> held;
    std::vector<Rect> heldBlocks;
    /// Last frame's, for the pieces that could have been kept: the inputs of each with the frames
    /// it has drawn from them.
    std::vector<uint8_t> lastFrame;
    std::map<std::vector<uint8_t>, int> ages;
};

/// Frames a piece draws from the same inputs before it goes into the picture: what moves in
/// short steps with pauses (a card turning, a piece sliding) is not drawn into it and out again.
constexpr int KeptAfterFrames = 10;
/// Screens of the viewport the pieces of a new picture cover between them, at least: what covers
/// less is not worth a picture of the target's size.
constexpr float KeptScreens = 0.5f;

struct DrawList::Impl {
    std::vector<Item> items;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<glm::mat4> joints;
    std::map<std::pair<Material*, Shader*>, Ref<Material>> replacements;

    GpuBuffer vertexBuffer{GpuBuffer::Kind::Vertex};
    GpuBuffer indexBuffer{GpuBuffer::Kind::Index};
    GpuBuffer instanceBuffer{GpuBuffer::Kind::Vertex};
    VertexArray dynamicArray;
    bool arrayReady = false;

    KeptPieces kept;

    Material* Resolve(Item& item, const CameraView& view);
    bool ItemInputs(const Item& item, bool depthCleared, float depthValue, bool over,
                    std::vector<uint8_t>& out, int& stencilStep, bool& stencil);
    size_t DrawKept(std::vector<Batch>& batches, size_t first,
                    std::vector<std::pair<uint32_t, uint32_t>>& ranges, const uint32_t* plain,
                    const Rect& pixels, float targetWidth, float targetHeight);
    /// Gives the picture back: nothing of this frame is kept in it.
    void DropKept();
    void DrawMeshBatch(const Batch& batch, const std::vector<InstanceRecord>& instances,
                       size_t instanceOffset);
    void DrawDynamicBatch(const Batch& batch, uint32_t indexStart, uint32_t indexCount);
};

Material* DrawList::Impl::Resolve(Item& item, const CameraView& view) {
    if (!view.replacementShader)
        return item.material.Get();
    if (!view.replacementTag.empty()) {
        std::string wanted = view.replacementShader->Tag(view.replacementTag);
        if (item.material->GetShader()->Tag(view.replacementTag) != wanted || wanted.empty())
            return nullptr;
    }
    auto key = std::make_pair(item.material.Get(), view.replacementShader.Get());
    auto& slot = replacements[key];
    if (!slot) {
        slot = Clone(*item.material);
        slot->SetShader(view.replacementShader);
        slot->SetRenderQueue(item.material->RenderQueue());
    }
    return slot.Get();
}

DrawList::DrawList() : _impl(std::make_unique<Impl>()) {}
DrawList::~DrawList() = default;

void DrawList::AddMesh(const Ref<Mesh>& mesh, int subMesh, const Ref<Material>& material,
                       const glm::mat4& objectToWorld, int layer, SortKey sort,
                       std::span<const glm::mat4> joints, const MeshLightmap& lightmap) {
    if (!mesh || !material || subMesh < 0 || subMesh >= mesh->SubMeshCount())
        return;
    Item item;
    item.mesh = mesh;
    item.subMesh = subMesh;
    item.material = material;
    item.matrix = objectToWorld;
    item.layer = layer;
    item.sort = sort;
    if (lightmap.texture) {
        item.lightmap = Ref<Texture>(lightmap.texture);
        item.lightmapScaleOffset = lightmap.scaleOffset;
    }
    item.jointFirst = uint32_t(_impl->joints.size());
    item.jointCount = uint32_t(joints.size());
    _impl->joints.insert(_impl->joints.end(), joints.begin(), joints.end());
    // Skinned meshes move away from their bind pose; their bounds grow so poses stay in view.
    BoundingBox local = mesh->GetBounds();
    if (!joints.empty())
        local.extents = local.extents * 2.0f + glm::vec3(0.5f);
    item.bounds = local.Transformed(objectToWorld);
    _impl->items.push_back(std::move(item));
}

void DrawList::AddGeometry(std::span<const DynamicVertex> vertices, std::span<const uint32_t> indices,
                           const Ref<Material>& material, int layer, SortKey sort,
                           const StencilState* stencil, const Ref<Texture>& texture,
                           std::optional<uint32_t> plain) {
    if (!material || vertices.empty() || indices.empty())
        return;
    Item item;
    item.dynamic = true;
    item.material = material;
    item.texture = texture;
    item.plain = plain;
    item.layer = layer;
    item.sort = sort;
    if (stencil)
        item.stencil = *stencil;
    item.vertexFirst = uint32_t(_impl->vertices.size());
    item.vertexCount = uint32_t(vertices.size());
    item.indexFirst = uint32_t(_impl->indices.size());
    item.indexCount = uint32_t(indices.size());
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices)
        lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    item.bounds = BoundingBox::MinMax(lo, hi);
    _impl->vertices.insert(_impl->vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices)
        _impl->indices.push_back(std::min(i, item.vertexCount - 1) + item.vertexFirst);
    _impl->items.push_back(std::move(item));
}

void DrawList::Clear() {
    _impl->items.clear();
    _impl->vertices.clear();
    _impl->indices.clear();
    _impl->joints.clear();
}

size_t DrawList::Size() const { return _impl->items.size(); }

namespace {

/// The object's own uniforms, after its material's; a lightmap is drawn by its own variant.
void SetObjectUniforms(const ShaderProgram& program, const glm::mat4& matrix,
                       std::span<const glm::mat4> joints, const Item* lit = nullptr) {
    static const PropertyId objectToWorld = PropertyToId("wf_ObjectToWorld");
    static const PropertyId jointMatrices = PropertyToId("wf_JointMatrices");
    static const PropertyId lightmap = PropertyToId("wf_Lightmap");
    static const PropertyId lightmapST = PropertyToId("wf_LightmapST");
    const bool hasLightmap = lit && lit->lightmap;
    for (const UniformInfo& u : program.Uniforms()) {
        if (u.propertyId == objectToWorld)
            program.Set(u, matrix);
        else if (u.propertyId == jointMatrices && !joints.empty())
            program.Set(u, joints);
        else if (hasLightmap && u.propertyId == lightmap && u.textureUnit >= 0)
            lit->lightmap->Bind(u.textureUnit);
        else if (hasLightmap && u.propertyId == lightmapST)
            program.Set(u, lit->lightmapScaleOffset);
    }
}

/// The share of the viewport that an outline on screen (in normalised device coordinates) covers.
float ViewportShare(const Rect& screen) {
    const float x0 = std::clamp(screen.XMin(), -1.0f, 1.0f), x1 = std::clamp(screen.XMax(), -1.0f, 1.0f);
    const float y0 = std::clamp(screen.YMin(), -1.0f, 1.0f), y1 = std::clamp(screen.YMax(), -1.0f, 1.0f);
    return (x1 - x0) * (y1 - y0) / 4;
}

/// Says what a batch is to a recording device: its material, the share of the viewport its
/// outline covers on screen (`screen` in normalised device coordinates) and its picture.
void NoteBatch(const Item& first, const Rect& screen, size_t objects) {
    if (!GraphicsDevice::IsRecordingCalls())
        return;
    Ref<Texture> texture = first.texture ? first.texture : first.draw->MainTexture();
    std::string what = first.draw->ToString();
    if (objects > 1)
        what += " x" + std::to_string(objects);
    GraphicsDevice::NoteNextDraw(std::move(what), ViewportShare(screen), texture ? texture->Width() : 0,
                                 texture ? texture->Height() : 0);
}

} // namespace

void DrawList::Impl::DrawMeshBatch(const Batch& batch, const std::vector<InstanceRecord>& instances,
                                   size_t instanceOffset) {
    Item& first = items[batch.items[0]];
    bool instanced = batch.items.size() > 1;
    uint32_t variant = instanced ? VariantInstanced : VariantNone;
    if (first.lightmap)
        variant |= VariantLightmap;
    std::span<const glm::mat4> skin;
    if (first.jointCount > 0 && first.shown->IsSkinned()) {
        variant |= VariantSkinned;
        skin = std::span<const glm::mat4>(joints).subspan(first.jointFirst, first.jointCount);
    }
    const StencilState* stencil = first.stencil ? &*first.stencil : nullptr;
    for (int pass = 0; pass < first.draw->PassCount(); ++pass) {
        const ShaderProgram* program = first.draw->SetPass(pass, variant, stencil);
        if (!program)
            return;
        SetObjectUniforms(*program, first.matrix, skin, &first);
        if (instanced) {
            instanceBuffer.Bind();
            first.shown->Bind(&instanceBuffer, instanceOffset * sizeof(InstanceRecord));
        } else {
            first.shown->Bind();
        }
        NoteBatch(first, batch.screen, batch.items.size());
        first.shown->DrawSubMesh(first.subMesh, int(batch.items.size()));
    }
    (void)instances;
    if (instanced)
        GraphicsDevice::CountBatched(int64_t(batch.items.size()));
}

void DrawList::Impl::DrawDynamicBatch(const Batch& batch, uint32_t indexStart, uint32_t indexCount) {
    Item& first = items[batch.items[0]];
    const StencilState* stencil = first.stencil ? &*first.stencil : nullptr;
    Ref<Texture> previous;
    if (first.texture) {
        previous = first.draw->MainTexture();
        first.draw->SetMainTexture(first.texture);
    }
    for (int pass = 0; pass < first.draw->PassCount(); ++pass) {
        const ShaderProgram* program = first.draw->SetPass(pass, VariantNone, stencil);
        if (!program)
            break;
        SetObjectUniforms(*program, glm::mat4(1), {});
        dynamicArray.Bind();
        VertexArray::Constant(VertexSlot::Normal, 0, 0, -1, 0);
        NoteBatch(first, batch.screen, batch.items.size());
        GraphicsDevice::DrawIndexed(PrimitiveType::Triangles, int(indexCount), true, size_t(indexStart) * 4);
    }
    if (first.texture)
        first.draw->SetMainTexture(previous);
    if (batch.items.size() > 1)
        GraphicsDevice::CountBatched(int64_t(batch.items.size()));
}

/// Whether built geometry can be drawn into a picture and shown from it in later frames, and
/// what it draws from: its bytes and every input of its material's passes (see
/// `Material::PassInputs`). It must write no depth, test depth only against a clear to the far
/// plane (which every point of it passes), and mark the stencil only by adding or taking one
/// (`stencilStep`, the sum), so that what the picture holds is all it leaves behind. Drawn `over`
/// what the target holds, it must blend by its cover (straight or multiplied already), be a plain
/// opaque colour or write no colour: laid over clear, its layers then make a picture that blends
/// over the target as they would have.
bool DrawList::Impl::ItemInputs(const Item& item, bool depthCleared, float depthValue, bool over,
                                std::vector<uint8_t>& out, int& stencilStep, bool& stencil) {
    if (!item.dynamic)
        return false;
    Material& material = *item.draw;
    const Shader& shader = *material.GetShader();
    stencilStep = 0;
    stencil = false;
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        const RenderState& state = shader.Pass(pass).state;
        if (state.depthWrite)
            return false;
        if (over && state.colorMask != 0 && state.blend != BlendMode::Alpha &&
            state.blend != BlendMode::Premultiplied &&
            !(state.blend == BlendMode::Off && item.plain && (*item.plain >> 24) == 0xFF))
            return false;
        if (state.depthTest != CompareFunction::Always &&
            !(state.depthTest == CompareFunction::LessEqual && depthCleared && depthValue >= 1))
            return false;
        const StencilState& marks = item.stencil                 ? *item.stencil
                                    : material.StencilOverride() ? *material.StencilOverride()
                                                                 : state.stencil;
        if (marks.enabled) {
            stencil = true;
            if (marks.fail != StencilOp::Keep || marks.depthFail != StencilOp::Keep)
                return false;
            if (marks.pass == StencilOp::IncrementSaturate)
                ++stencilStep;
            else if (marks.pass == StencilOp::DecrementSaturate)
                --stencilStep;
            else if (marks.pass != StencilOp::Keep)
                return false;
        }
        if (!material.PassInputs(pass, item.stencil ? &*item.stencil : nullptr, item.texture, out))
            return false;
    }
    auto append = [&out](const void* bytes, size_t size) {
        const auto* at = static_cast<const uint8_t*>(bytes);
        out.insert(out.end(), at, at + size);
    };
    append(&item.vertexCount, sizeof item.vertexCount);
    append(vertices.data() + item.vertexFirst, item.vertexCount * sizeof(DynamicVertex));
    for (uint32_t n = 0; n < item.indexCount; ++n) {
        const uint32_t index = indices[item.indexFirst + n] - item.vertexFirst;
        append(&index, sizeof index);
    }
    return true;
}

namespace {

/// The block of pixels an outline on screen (in normalised device coordinates) touches in a
/// viewport, a pixel wider on every side for what its edges blend, inside the viewport.
Rect PixelBlock(const Rect& screen, const Rect& pixels) {
    auto toPixels = [](float ndc, float origin, float size) { return origin + (ndc * 0.5f + 0.5f) * size; };
    const float x0 = std::max(pixels.x, std::floor(toPixels(screen.XMin(), pixels.x, pixels.width)) - 1);
    const float y0 = std::max(pixels.y, std::floor(toPixels(screen.YMin(), pixels.y, pixels.height)) - 1);
    const float x1 = std::min(pixels.XMax(), std::ceil(toPixels(screen.XMax(), pixels.x, pixels.width)) + 1);
    const float y1 = std::min(pixels.YMax(), std::ceil(toPixels(screen.YMax(), pixels.y, pixels.height)) + 1);
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

/// Blocks that overlap made one, and their area.
float MergeBlocks(std::vector<Rect>& blocks) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < blocks.size() && !merged; ++a)
            for (size_t b = a + 1; b < blocks.size() && !merged; ++b)
                if (blocks[a].Overlaps(blocks[b])) {
                    blocks[a] = Union(blocks[a], blocks[b]);
                    blocks.erase(blocks.begin() + std::ptrdiff_t(b));
                    merged = true;
                }
    }
    float area = 0;
    for (const Rect& block : blocks)
        area += block.width * block.height;
    return area;
}

/// Which of `after` are the same pieces as `before`, in the same order: the longest run of each
/// in the other's order (for each of `after`, its place in `before` or -1).
std::vector<int> SamePieces(const std::vector<std::vector<uint8_t>>& before,
                            const std::vector<const std::vector<uint8_t>*>& after) {
    const size_t n = before.size(), m = after.size();
    std::vector<int> match(m, -1);
    // Past a few hundred pieces a table of every pair is not worth it: all of them are new.
    if (n == 0 || m == 0 || n * m > 65536)
        return match;
    std::vector<uint16_t> longest((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return longest[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) = before[i] == *after[j] ? uint16_t(at(i + 1, j + 1) + 1)
                                              : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (before[i] == *after[j]) {
            match[j] = int(i);
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

/// What lays a picture of layers drawn over clear over the target: their colours are already
/// multiplied by their cover.
Material& LayingMaterial() {
    static Ref<Material> premultiplied;
    if (!premultiplied)
        premultiplied = New<Material>("Wrenfold/BlitPremultiplied");
    return *premultiplied;
}

/// Lays a clear picture, made as the kept pictures are, over a few pixels of the viewport: with
/// its colours multiplied by a cover of zero, it leaves them as they were. Its sides are not
/// powers of two, as a screen's mostly are not: a rasteriser may make other code for those.
void LayClearPicture(const Rect& pixels) {
    static Ref<RenderTexture> clear;
    if (!clear) {
        clear = New<RenderTexture>(3, 3, 0);
        clear->SetFilter(FilterMode::Point);
        const uint32_t target = GraphicsDevice::BoundFramebuffer();
        Graphics::ClearRenderTarget(clear, false, true, Color(0, 0, 0, 0));
        GraphicsDevice::BindFramebuffer(target);
    }
    Graphics::DrawPicture(clear, LayingMaterial(), Rect(pixels.x, pixels.y, 3, 3), Rect(0, 0, 1, 1), 0);
    GraphicsDevice::SetViewport(int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height));
}

} // namespace

/// Draws the first geometry after a plain backdrop's clear, or over whatever the target holds
/// (`plain` null), from a picture made of it, while it draws from what it drew from when it went
/// into the picture: a copy of the pixels it covers in place of shading and blending every layer
/// again; over the target, a picture of its layers over clear, blended over it once. What has drawn from the
/// same for a few frames in a row goes into the picture; what changes is drawn over the copy, as long as
/// nothing the picture holds lies over it, and is taken out of the picture. The picture is drawn again only
/// in the blocks where what it holds has changed, unless they are most of it. Returns the first batch left to
/// draw; the batch the pieces end in is left with what was not among them.
size_t DrawList::Impl::DrawKept(std::vector<Batch>& batches, size_t first,
                                std::vector<std::pair<uint32_t, uint32_t>>& ranges, const uint32_t* plain,
                                const Rect& pixels, float targetWidth, float targetHeight) {
    KeptPieces& k = kept;
    const bool over = !plain;
    if (!GraphicsDevice::IsAvailable() || GraphicsDevice::IsPreparing() ||
        GraphicsDevice::DrawsMultisampled()) {
        // Panels laid over a moving view (the progress report over the village) come with no
        // loading screen over them: a frame prepared under one lays a clear picture of a few
        // pixels over the view, which leaves every pixel as it was, so that the program that
        // lays it and the rasteriser's code for it are made then and not in the panel's first
        // frame.
        if (GraphicsDevice::IsAvailable() && GraphicsDevice::IsPreparing() &&
            !GraphicsDevice::DrawsMultisampled())
            LayClearPicture(pixels);
        DropKept();
        return first;
    }
    bool depthCleared = false, stencilCleared = false;
    float depthValue = 1;
    GraphicsDevice::KnownCleared(depthCleared, depthValue, stencilCleared);
    std::vector<uint8_t> frame;
    {
        const int32_t place[] = {int32_t(GraphicsDevice::BoundFramebuffer()),
                                 int32_t(targetWidth),
                                 int32_t(targetHeight),
                                 int32_t(pixels.x),
                                 int32_t(pixels.y),
                                 int32_t(pixels.width),
                                 int32_t(pixels.height),
                                 int32_t(plain ? *plain : 0),
                                 int32_t(over),
                                 int32_t(depthCleared),
                                 int32_t(stencilCleared)};
        const auto* bytes = reinterpret_cast<const uint8_t*>(place);
        frame.assign(bytes, bytes + sizeof place);
        const auto* depthBytes = reinterpret_cast<const uint8_t*>(&depthValue);
        frame.insert(frame.end(), depthBytes, depthBytes + sizeof depthValue);
    }
    // The geometry that could be kept in drawing order, each with where it lies among the
    // batches, its inputs, the stencil's marks before it and its own, its pixels and the frames it
    // has drawn from its inputs.
    struct Piece {
        size_t batch;
        uint32_t indexStart; ///< in its batch's range
        const Item* item;
        std::vector<uint8_t> inputs;
        int marksBefore, step;
        bool stencil;
        Rect block;
        int age;
    };
    std::vector<Piece> pieces;
    int marks = 0;
    const bool sameFrame = frame == k.lastFrame;
    std::map<std::vector<uint8_t>, int> ages;
    bool open = true;
    for (size_t b = first; b < batches.size() && open; ++b) {
        if (batches[b].barrier)
            break;
        uint32_t start = 0;
        for (uint32_t i : batches[b].items) {
            const Item& item = items[i];
            Piece piece{b, start, &item, {}, marks, 0, false, PixelBlock(item.screen, pixels), 0};
            if (!ItemInputs(item, depthCleared, depthValue, over, piece.inputs, piece.step, piece.stencil) ||
                (piece.stencil && !stencilCleared)) {
                open = false;
                break;
            }
            if (auto before = k.ages.find(piece.inputs); sameFrame && before != k.ages.end())
                piece.age = before->second + 1;
            ages[piece.inputs] = piece.age;
            marks += piece.step;
            start += item.indexCount;
            pieces.push_back(std::move(piece));
        }
    }
    k.lastFrame = frame;
    k.ages = std::move(ages);
    // They end where every mark they put on the stencil is taken off again: what follows draws
    // after them as it would have.
    while (!pieces.empty() && pieces.back().marksBefore + pieces.back().step != 0)
        pieces.pop_back();
    // What the picture holds still holds while it draws from the same; what it does not yet hold
    // goes in once it has drawn from the same for a while.
    const bool samePicture = k.picture && frame == k.frame;
    std::vector<const std::vector<uint8_t>*> allInputs;
    for (const Piece& piece : pieces)
        allInputs.push_back(&piece.inputs);
    std::vector<int> inPicture =
        samePicture ? SamePieces(k.held, allInputs) : std::vector<int>(pieces.size(), -1);
    std::vector<bool> keep(pieces.size());
    for (size_t p = 0; p < pieces.size(); ++p)
        keep[p] = inPicture[p] >= 0 || pieces[p].age >= KeptAfterFrames;
    // What is not kept is drawn over the copy: it must lie under nothing kept after it and have
    // nothing to do with the stencil, which the copy leaves clear. Otherwise only those before
    // the first that is not kept are, to an end where the stencil is clear.
    bool scattered = true;
    for (size_t p = 0; p < pieces.size() && scattered; ++p) {
        if (keep[p])
            continue;
        if (pieces[p].marksBefore != 0 || pieces[p].stencil)
            scattered = false;
        for (size_t q = p + 1; q < pieces.size() && scattered; ++q)
            if (keep[q] && pieces[q].block.Overlaps(pieces[p].block))
                scattered = false;
    }
    if (!scattered) {
        size_t leading = 0;
        while (leading < pieces.size() && keep[leading])
            ++leading;
        while (leading > 0 && pieces[leading - 1].marksBefore + pieces[leading - 1].step != 0)
            --leading;
        std::fill(keep.begin() + std::ptrdiff_t(leading), keep.end(), false);
    }
    std::vector<size_t> kept;
    for (size_t p = 0; p < pieces.size(); ++p)
        if (keep[p])
            kept.push_back(p);
    if (kept.empty()) {
        DropKept();
        return first;
    }
    // Over the target, the picture is laid over the blocks its pieces cover, each frame: worth
    // it only where they lie two layers deep.
    std::vector<Rect> laid;
    if (over) {
        float layers = 0;
        for (size_t p : kept) {
            laid.push_back(pieces[p].block);
            layers += pieces[p].block.width * pieces[p].block.height;
        }
        if (layers < 2 * MergeBlocks(laid)) {
            DropKept();
            return first;
        }
    }
    // A new picture is made only of what it is worth copying.
    bool anew = !samePicture;
    if (anew) {
        float screens = 0;
        for (size_t p : kept)
            screens += ViewportShare(pieces[p].item->screen);
        if (screens < KeptScreens) {
            DropKept();
            return first;
        }
    }
    // Draws the kept pieces that touch `within` (all of them when null) into the bound target,
    // a call for each run of them in one batch.
    auto drawPieces = [&](const std::vector<size_t>& which, const Rect* within) {
        for (size_t n = 0; n < which.size();) {
            const Piece& from = pieces[which[n]];
            if (within && !from.block.Overlaps(*within)) {
                ++n;
                continue;
            }
            uint32_t count = from.item->indexCount;
            size_t next = n + 1;
            while (next < which.size() && which[next] == which[next - 1] + 1 &&
                   pieces[which[next]].batch == from.batch &&
                   (!within || pieces[which[next]].block.Overlaps(*within)))
                count += pieces[which[next++]].item->indexCount;
            DrawDynamicBatch(batches[from.batch], ranges[from.batch].first + from.indexStart, count);
            n = next;
        }
        VertexArray::Unbind();
    };
    // The blocks where the picture differs from what is kept now: where it holds what is no
    // longer kept, and where what is kept now is not yet in it.
    std::vector<Rect> changed;
    Rect covered = pieces[kept[0]].block;
    std::vector<bool> stillHeld(k.held.size(), false);
    for (size_t p : kept) {
        covered = Union(covered, pieces[p].block);
        if (inPicture[p] >= 0)
            stillHeld[size_t(inPicture[p])] = true;
        else
            changed.push_back(pieces[p].block);
    }
    if (!anew)
        for (size_t h = 0; h < k.held.size(); ++h)
            if (!stillHeld[h])
                changed.push_back(k.heldBlocks[h]);
    const float changedArea = MergeBlocks(changed);
    const bool stencil = std::any_of(kept.begin(), kept.end(), [&](size_t p) { return pieces[p].stencil; });
    if (!anew &&
        (changedArea * 2 > covered.width * covered.height || (stencil && k.picture->DepthBits() == 0)))
        anew = true;
    if (anew || !changed.empty()) {
        const int width = int(targetWidth), height = int(targetHeight);
        if (anew && (!k.picture || k.picture->Width() != width || k.picture->Height() != height ||
                     (stencil && k.picture->DepthBits() == 0))) {
            k.picture = New<RenderTexture>(width, height, stencil ? 24 : 0);
            // Copied and laid pixel for pixel: the nearest texel is the one a bilinear read
            // gives there, at a fraction of a software rasteriser's cost.
            k.picture->SetFilter(FilterMode::Point);
        }
        const uint32_t target = GraphicsDevice::BoundFramebuffer();
        k.picture->BindForDrawing();
        GraphicsDevice::SetViewport(int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height));
        const Color backdrop = over ? Color(0, 0, 0, 0)
                                    : ColorFromBytes(uint8_t(*plain), uint8_t(*plain >> 8),
                                                     uint8_t(*plain >> 16), uint8_t(*plain >> 24));
        // Its depth and stencil are made again for each drawing into it (see below): cleared
        // wherever it is drawn.
        const bool clearStencil = k.picture->DepthBits() > 0;
        if (anew) {
            GraphicsDevice::Clear(true, clearStencil, clearStencil, backdrop);
            drawPieces(kept, nullptr);
        } else {
            for (const Rect& block : changed) {
                GraphicsDevice::LimitScissor(int(block.x), int(block.y), int(block.width), int(block.height));
                GraphicsDevice::Clear(true, clearStencil, clearStencil, backdrop);
                drawPieces(kept, &block);
            }
        }
        // The stencil is clear again once the pieces are drawn, and nothing tests it until the
        // picture is drawn into again: its screenful of storage is not kept while it is copied.
        k.picture->ReleaseDepth();
        GraphicsDevice::BindFramebuffer(target);
        GraphicsDevice::SetViewport(int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height));
        k.frame = frame;
        k.held.clear();
        k.heldBlocks.clear();
        for (size_t p : kept) {
            k.held.push_back(pieces[p].inputs);
            k.heldBlocks.push_back(pieces[p].block);
        }
    }
    // Only what the kept pieces cover is copied: the rest of the picture is the backdrop's
    // colour, which the clear has left in the target as well; over the target, only the blocks
    // they cover are laid.
    if (over) {
        for (const Rect& block : laid)
            Graphics::DrawPicture(k.picture, LayingMaterial(), block,
                                  Rect::MinMax(block.XMin() / targetWidth, block.YMin() / targetHeight,
                                               block.XMax() / targetWidth, block.YMax() / targetHeight),
                                  0);
        GraphicsDevice::SetViewport(int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height));
    } else {
        GraphicsDevice::CopyColorInPlace(k.picture->ResolvedFramebuffer(), int(covered.x), int(covered.y),
                                         int(covered.width), int(covered.height));
    }
    // What is not kept, over the copy, in its order.
    std::vector<size_t> drawn;
    for (size_t p = 0; p < pieces.size(); ++p)
        if (!keep[p])
            drawn.push_back(p);
    drawPieces(drawn, nullptr);
    // The batch the pieces end in draws only what was not among them.
    const Piece& last = pieces.back();
    Batch& cut = batches[last.batch];
    const uint32_t through = last.indexStart + last.item->indexCount;
    if (through >= ranges[last.batch].second)
        return last.batch + 1;
    const auto keptItems =
        std::find(cut.items.begin(), cut.items.end(), uint32_t(last.item - items.data())) + 1;
    cut.items.erase(cut.items.begin(), keptItems);
    ranges[last.batch].first += through;
    ranges[last.batch].second -= through;
    return last.batch;
}

void DrawList::Impl::DropKept() {
    kept.picture.Reset();
    kept.held.clear();
    kept.heldBlocks.clear();
}

int DrawList::Execute(const CameraView& view, float targetWidth, float targetHeight,
                      const std::function<void()>& behindOpaque,
                      const std::function<void(const uint32_t* plain)>& clear) {
    auto& m = *_impl;
    glm::mat4 v = view.WorldToCamera();
    glm::mat4 p = view.Projection(targetWidth, targetHeight);
    glm::mat4 vp = p * v;
    ViewRenderer::PublishCamera(view, targetWidth, targetHeight);
    Frustum frustum = Frustum::FromMatrix(vp);
    const Rect pixels = view.PixelRect(targetWidth, targetHeight);
    const float pixelHeight = pixels.height;
    glm::vec3 forward = view.Forward();
    m.replacements.clear();

    // A frame prepared under a loading screen draws what lies outside the view too: a camera
    // that turns or flies once the loading screen has gone (the intro's fly-over) brings it into
    // sight, and its programs and the rasteriser's code for them are then made already.
    const bool everything = GraphicsDevice::IsPreparing();
    std::vector<uint32_t> visible;
    for (uint32_t i = 0; i < m.items.size(); ++i) {
        Item& item = m.items[i];
        if (item.layer < 0 || item.layer > 31 || !(view.cullingMask & (1u << item.layer)))
            continue;
        if (!everything && !frustum.Intersects(item.bounds))
            continue;
        item.draw = m.Resolve(item, view);
        if (!item.draw)
            continue;
        item.queue = item.draw->RenderQueue();
        float depth = glm::dot(item.bounds.center - view.position, forward);
        if (!item.dynamic) {
            // Judged at the object's nearest point, so a long thing is as fine as its near end.
            float nearest = depth - glm::dot(item.bounds.extents, glm::abs(forward));
            ChooseDetail(item, PixelsPerUnit(p, nearest, pixelHeight));
            if (item.shown->IsReadable() && item.shown->Triangles(item.subMesh).empty())
                continue;
        }
        item.depth = depth + item.sort.depthBias;
        item.underfoot = Underfoot(item.bounds, view);
        item.screen = ScreenRect(item.bounds, vp);
        visible.push_back(i);
    }
    // Opaque groups of one material and mesh (which instance together) go nearest first, so
    // that what lies behind has its pixels rejected by depth instead of shaded and then covered;
    // what lies flat below the eye goes after what stands, so the ground is shaded only where
    // nothing stands over it.
    std::map<std::pair<const Material*, const Mesh*>, float> nearestOfGroup;
    for (uint32_t i : visible) {
        const Item& item = m.items[i];
        auto [at, added] = nearestOfGroup.try_emplace({item.draw, item.shown}, item.depth);
        if (!added)
            at->second = std::min(at->second, item.depth);
    }
    for (uint32_t i : visible)
        m.items[i].groupDepth = nearestOfGroup[{m.items[i].draw, m.items[i].shown}];
    std::sort(visible.begin(), visible.end(), [&](uint32_t ai, uint32_t bi) {
        const Item& a = m.items[ai];
        const Item& b = m.items[bi];
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.queue <= RenderQueue::AlphaTest) {
            if (a.underfoot != b.underfoot)
                return b.underfoot;
            if (a.groupDepth != b.groupDepth)
                return a.groupDepth < b.groupDepth;
            if (a.draw != b.draw)
                return a.draw < b.draw;
            if (a.shown != b.shown)
                return a.shown < b.shown;
            if (a.depth != b.depth)
                return a.depth < b.depth;
            return ai < bi;
        }
        if (a.sort.sortingLayer != b.sort.sortingLayer)
            return a.sort.sortingLayer < b.sort.sortingLayer;
        if (a.sort.sortingOrder != b.sort.sortingOrder)
            return a.sort.sortingOrder < b.sort.sortingOrder;
        if (a.sort.edge != b.sort.edge)
            return a.sort.edge < b.sort.edge;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return ai < bi; // submission order breaks ties, so the canvas draws in its own order
    });

    // Merge: meshes by instancing with their neighbour; built geometry into an earlier batch of
    // the same look when nothing drawn between overlaps it on screen.
    std::vector<Batch> batches;
    for (uint32_t index : visible) {
        Item& item = m.items[index];
        bool joined = false;
        if (item.dynamic) {
            for (size_t b = batches.size(); b-- > 0;) {
                Batch& batch = batches[b];
                if (!batch.barrier && CanMerge(m.items[batch.items[0]], item)) {
                    batch.items.push_back(index);
                    batch.screen = Union(batch.screen, item.screen);
                    joined = true;
                    break;
                }
                if (batch.barrier || m.items[batch.items[0]].queue != item.queue ||
                    Overlaps(m.items, batch, item))
                    break;
            }
        } else if (!batches.empty() && batches.back().barrier &&
                   CanInstance(m.items[batches.back().items[0]], item)) {
            batches.back().items.push_back(index);
            batches.back().screen = Union(batches.back().screen, item.screen);
            joined = true;
        }
        if (!joined)
            batches.push_back(Batch{{index}, item.screen, !item.dynamic});
    }

    // One upload each for built geometry, its indices in batch order, and instance records.
    std::vector<uint32_t> batchIndices;
    std::vector<std::pair<uint32_t, uint32_t>> ranges(batches.size());
    std::vector<InstanceRecord> instances;
    std::vector<size_t> instanceOffsets(batches.size(), 0);
    for (size_t b = 0; b < batches.size(); ++b) {
        if (batches[b].barrier) {
            if (batches[b].items.size() > 1) {
                instanceOffsets[b] = instances.size();
                for (uint32_t i : batches[b].items)
                    instances.push_back({m.items[i].matrix, glm::vec4(1)});
            }
            continue;
        }
        ranges[b].first = uint32_t(batchIndices.size());
        for (uint32_t i : batches[b].items) {
            const Item& item = m.items[i];
            batchIndices.insert(batchIndices.end(), m.indices.begin() + item.indexFirst,
                                m.indices.begin() + item.indexFirst + item.indexCount);
        }
        ranges[b].second = uint32_t(batchIndices.size()) - ranges[b].first;
    }
    if (!batchIndices.empty() && GraphicsDevice::IsAvailable()) {
        m.dynamicArray.Bind();
        m.vertexBuffer.Upload(m.vertices.data(), m.vertices.size() * sizeof(DynamicVertex), true);
        m.indexBuffer.Upload(batchIndices.data(), batchIndices.size() * 4, true);
        if (!m.arrayReady) {
            VertexArray::Attribute(VertexSlot::Position, 3, sizeof(DynamicVertex), 0);
            VertexArray::Attribute(VertexSlot::TexCoord0, 2, sizeof(DynamicVertex), 12);
            VertexArray::Attribute(VertexSlot::Color, 4, sizeof(DynamicVertex), 20, true);
            m.arrayReady = true;
        }
        VertexArray::Unbind();
    }
    if (!instances.empty())
        m.instanceBuffer.Upload(instances.data(), instances.size() * sizeof(InstanceRecord), true);

    // A plain colour drawn first over the whole viewport is the clear's colour instead: the same
    // pixels, where a rasteriser fills a clear far more cheaply than it shades a draw. A frame
    // being prepared draws it, so that its program is made.
    size_t firstBatch = 0;
    if (clear) {
        const uint32_t* plain = nullptr;
        if (!batches.empty() && !batches[0].barrier && !GraphicsDevice::IsPreparing()) {
            const Item& first = m.items[batches[0].items[0]];
            if (first.plain && (*first.plain >> 24) == 0xFF && first.draw == first.material.Get() &&
                PaintsPlainly(first) &&
                CoversViewport(
                    m.vertices,
                    std::span<const uint32_t>(m.indices).subspan(first.indexFirst, first.indexCount), vp,
                    glm::vec2(1) / glm::max(glm::vec2(pixels.width, pixels.height), glm::vec2(1)))) {
                plain = &*first.plain;
                // What merged into its batch after it still draws.
                ranges[0].first += first.indexCount;
                ranges[0].second -= first.indexCount;
                Batch& rest = batches[0];
                rest.items.erase(rest.items.begin());
                if (rest.items.empty())
                    firstBatch = 1;
                else
                    rest.screen = m.items[rest.items[0]].screen;
                for (uint32_t i : rest.items)
                    rest.screen = Union(rest.screen, m.items[i].screen);
            }
        }
        clear(plain);
        firstBatch = m.DrawKept(batches, firstBatch, ranges, plain, pixels, targetWidth, targetHeight);
    } else {
        m.DropKept();
    }

    // The background goes in before the first batch that is not opaque or writes no depth, so
    // whatever it would have been drawn over still hides it.
    bool backgroundDrawn = !behindOpaque;
    for (size_t b = firstBatch; b < batches.size(); ++b) {
        if (!backgroundDrawn && !WritesOpaqueDepth(m.items[batches[b].items[0]])) {
            VertexArray::Unbind();
            behindOpaque();
            backgroundDrawn = true;
        }
        if (batches[b].barrier)
            m.DrawMeshBatch(batches[b], instances, instanceOffsets[b]);
        else
            m.DrawDynamicBatch(batches[b], ranges[b].first, ranges[b].second);
    }
    VertexArray::Unbind();
    if (!backgroundDrawn)
        behindOpaque();
    return int(visible.size());
}

} // namespace Engine
