#include "engine/ui/CanvasBatcher.h"

#include "engine/core/FastCast.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cstring>

namespace Engine::UI {

namespace {

uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void SignatureOf(const SceneObject& object, uint64_t& hash) {
    if (!object.ActiveInHierarchy())
        return;
    hash = Mix(hash, reinterpret_cast<uintptr_t>(&object));
    hash = Mix(hash, object.GetTransform().Version());
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->IsActiveAndEnabled())
            continue;
        const Component* c = component.Get();
        if (auto* renderer = FastCast<const CanvasRenderer>(c)) {
            hash = Mix(hash, renderer->Version());
            // Whether a picture hides what lies beneath chooses the blending it draws with, and
            // new pixels can change that without a new version of the renderer.
            uint64_t opaque = renderer->GetTexture() && renderer->GetTexture()->IsOpaque();
            for (const auto& part : renderer->ExtraParts())
                opaque = opaque << 1 | uint64_t(part.Texture && part.Texture->IsOpaque());
            hash = Mix(hash, opaque);
        } else if (auto* group = FastCast<const CanvasGroup>(c))
            hash = Mix(Mix(hash, FloatBits(group->Alpha())),
                       uint64_t(group->BlocksRaycasts()) | uint64_t(group->IgnoreParentGroups()) << 1);
        else if (FastCast<const RectMask2D>(c))
            hash = Mix(hash, reinterpret_cast<uintptr_t>(c));
        else if (auto* mask = FastCast<const Mask>(c)) {
            // Whether the mask clips anything follows its picture's pixels.
            hash = Mix(Mix(hash, reinterpret_cast<uintptr_t>(c)), mask->ShowMaskGraphic());
            if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->Renderer().GetTexture())
                hash = Mix(hash, graphic->Renderer().GetTexture()->PixelVersion());
        } else if (auto* graphic = FastCast<const Graphic>(c))
            hash = Mix(hash, reinterpret_cast<uintptr_t>(graphic) + graphic->RaycastTarget());
    }
    for (const auto& child : object.Children())
        SignatureOf(*child, hash);
}

struct Box {
    float MinX = 1e30f, MinY = 1e30f, MaxX = -1e30f, MaxY = -1e30f;
    bool Overlaps(const Box& o) const {
        return MinX < o.MaxX && o.MinX < MaxX && MinY < o.MaxY && o.MinY < MaxY;
    }
    void Add(float x, float y) {
        MinX = std::min(MinX, x);
        MinY = std::min(MinY, y);
        MaxX = std::max(MaxX, x);
        MaxY = std::max(MaxY, y);
    }
};

/// One thing to draw: a graphic's triangles with one texture, material and stencil.
struct Element {
    const Material* BaseMaterial;
    const Texture* Texture;
    Ref<Engine::Texture> TextureRef;
    Ref<Material> MaterialRef;
    StencilState Stencil;
    bool HasStencil = false;
    std::vector<DynamicVertex> Vertices;
    Box Bounds;
    /// The area its triangles cover, in the canvas root's units.
    float Area = 0;
    int Depth = 0;
    size_t Order = 0;
    bool SameKey(const Element& o) const {
        return BaseMaterial == o.BaseMaterial && Texture == o.Texture && HasStencil == o.HasStencil &&
               Stencil == o.Stencil;
    }
};

struct ClipRect {
    float MinX, MinY, MaxX, MaxY;
};

struct WalkState {
    float Alpha = 1;
    bool HasClip = false;
    ClipRect Clip{};
    int StencilDepth = 0;
};

/// A vertex on its way: the canvas-root position decides clipping, the world one drawing.
struct Corner {
    glm::vec2 Root;
    glm::vec2 Uv;
    Engine::Color Colour;
};

Corner Lerp(const Corner& a, const Corner& b, float t) {
    Engine::Color c(a.Colour.r + (b.Colour.r - a.Colour.r) * t, a.Colour.g + (b.Colour.g - a.Colour.g) * t,
                    a.Colour.b + (b.Colour.b - a.Colour.b) * t, a.Colour.a + (b.Colour.a - a.Colour.a) * t);
    return {a.Root + (b.Root - a.Root) * t, a.Uv + (b.Uv - a.Uv) * t, c};
}

/// Cuts a convex polygon by one half-plane: keeps the side where `inside` is not negative.
template <class F>
void ClipPolygon(std::vector<Corner>& polygon, F inside) {
    std::vector<Corner> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % polygon.size()];
        float da = inside(a), db = inside(b);
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0))
            out.push_back(Lerp(a, b, da / (da - db)));
    }
    polygon.swap(out);
}

/// A rectangle of a mask's picture drawn over a rectangle of the canvas root, with the
/// picture's rectangle that is stretched over it (`U0` at `Box.MinX`, `V0` at `Box.MinY`).
struct MaskQuad {
    Box Area;
    float U0, V0, U1, V1;
    const Texture* Picture;
};

/// The least alpha of a mask's picture that marks the stencil wherever it is drawn: above the
/// cut-off under which the canvas's program discards a pixel and the mask program's, with which
/// a mask is taken off again.
constexpr uint8_t MarkingAlpha = 3;

/// The rectangles a mask's element is drawn in, each with its picture stretched over it: pairs
/// of triangles that make up an axis-aligned rectangle, such as an image's quads. Fails (false)
/// on triangles that do not pair up so, or on a vertex that is not fully opaque.
bool QuadsOf(const std::vector<DynamicVertex>& vertices, const glm::mat4& worldToRoot, const Texture* picture,
             std::vector<MaskQuad>& quads) {
    if (vertices.size() % 6 != 0)
        return false;
    for (size_t i = 0; i < vertices.size(); i += 6) {
        glm::vec2 at[6], uv[6];
        Box box;
        float area = 0;
        for (size_t k = 0; k < 6; ++k) {
            const DynamicVertex& v = vertices[i + k];
            if (v.color >> 24 != 0xFF)
                return false;
            at[k] = glm::vec2(worldToRoot * glm::vec4(v.position, 1));
            uv[k] = v.uv;
            box.Add(at[k].x, at[k].y);
        }
        for (size_t t = 0; t < 6; t += 3) {
            const glm::vec2 a = at[t + 1] - at[t], b = at[t + 2] - at[t];
            area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
        }
        const float width = box.MaxX - box.MinX, height = box.MaxY - box.MinY;
        if (width <= 0 || height <= 0 || std::abs(area - width * height) > 1e-4f * width * height)
            return false;
        // Each corner of the rectangle takes the picture's corner on the same sides.
        const float eps = 1e-4f * std::max(width, height);
        MaskQuad quad{box, 0, 0, 0, 0, picture};
        bool seen[2][2] = {};
        for (size_t k = 0; k < 6; ++k) {
            const bool right = std::abs(at[k].x - box.MaxX) <= eps, top = std::abs(at[k].y - box.MaxY) <= eps;
            if (!right && std::abs(at[k].x - box.MinX) > eps)
                return false;
            if (!top && std::abs(at[k].y - box.MinY) > eps)
                return false;
            float& u = right ? quad.U1 : quad.U0;
            float& v = top ? quad.V1 : quad.V0;
            if ((seen[right][0] || seen[right][1]) && u != uv[k].x)
                return false;
            if ((seen[0][top] || seen[1][top]) && v != uv[k].y)
                return false;
            u = uv[k].x;
            v = uv[k].y;
            seen[right][top] = true;
        }
        if (!(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]))
            return false;
        quads.push_back(quad);
    }
    return true;
}

/// Whether the mask's rectangles mark every pixel of `box`: the box is cut by the rectangles'
/// edges into cells, and each cell must lie in a rectangle whose picture, over that cell, is
/// nowhere less opaque than `MarkingAlpha`.
bool MarksAll(const std::vector<MaskQuad>& quads, const Box& box) {
    std::vector<float> xs{box.MinX, box.MaxX}, ys{box.MinY, box.MaxY};
    for (const MaskQuad& q : quads) {
        for (float x : {q.Area.MinX, q.Area.MaxX})
            if (x > box.MinX && x < box.MaxX)
                xs.push_back(x);
        for (float y : {q.Area.MinY, q.Area.MaxY})
            if (y > box.MinY && y < box.MaxY)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i + 1] <= xs[i])
            continue;
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j + 1] <= ys[j])
                continue;
            const Box cell{xs[i], ys[j], xs[i + 1], ys[j + 1]};
            const bool marked = std::any_of(quads.begin(), quads.end(), [&](const MaskQuad& q) {
                const Box& a = q.Area;
                if (cell.MinX < a.MinX || cell.MaxX > a.MaxX || cell.MinY < a.MinY || cell.MaxY > a.MaxY)
                    return false;
                auto u = [&](float x) { return q.U0 + (q.U1 - q.U0) * (x - a.MinX) / (a.MaxX - a.MinX); };
                auto v = [&](float y) { return q.V0 + (q.V1 - q.V0) * (y - a.MinY) / (a.MaxY - a.MinY); };
                const float u0 = u(cell.MinX), u1 = u(cell.MaxX), v0 = v(cell.MinY), v1 = v(cell.MaxY);
                return q.Picture->LeastAlphaIn(std::min(u0, u1), std::min(v0, v1), std::max(u0, u1),
                                               std::max(v0, v1)) >= MarkingAlpha;
            });
            if (!marked)
                return false;
        }
    }
    return true;
}

class Builder {
public:
    explicit Builder(Canvas& canvas)
        : _root(canvas.Rect()), _overlay(canvas.GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
        _rootToWorld = _root.LocalToWorldMatrix();
        _worldToRoot = _root.WorldToLocalMatrix();
    }

    void Walk(SceneObject& object, WalkState state);
    std::vector<Element> Elements;
    std::vector<Canvas::Drawn> DrawOrder;

private:
    /// Adds a graphic's parts, drawn with its own material or with `drawnWith` where given.
    void AddGraphic(Graphic& graphic, const WalkState& state, const StencilState* stencil,
                    const Ref<Material>& drawnWith = {});
    bool ClipsNothing(size_t maskFirst, size_t maskEnd, size_t childFirst) const;
    void AddPart(Graphic& graphic, const Ref<Texture>& texture, const UIVertexList& triangles,
                 const WalkState& state, const StencilState* stencil, const Ref<Material>& drawnWith);

    RectTransform& _root;
    bool _overlay;
    glm::mat4 _rootToWorld, _worldToRoot;
};

StencilState MakeStencil(uint8_t reference, StencilOp pass) {
    StencilState s;
    s.enabled = true;
    s.reference = reference;
    s.compare = CompareFunction::Equal;
    s.pass = pass;
    return s;
}

/// The mask program's material. A hidden mask marks the stencil, and is taken off again, where
/// its picture's alpha is over 0.01. A shown mask marks wherever its picture is drawn, where the
/// canvas's programs keep a pixel (alpha over 0.002), so it is taken off with that cut-off: its
/// faintest pixels would otherwise stay marked and let a later mask's children through there.
Ref<Material> MaskMaterial(bool shown = false) {
    static Ref<Material> materials[2];
    Ref<Material>& material = materials[shown];
    if (!material) {
        material = New<Material>("Wrenfold/SpriteMask");
        material->SetFloat("_Cutoff", shown ? 0.002f : 0.01f);
    }
    return material;
}

void Builder::Walk(SceneObject& object, WalkState state) {
    if (!object.ActiveInHierarchy())
        return;
    for (auto* group : object.GetComponents<CanvasGroup>()) {
        if (group->IsActiveAndEnabled())
            state.Alpha = (group->IgnoreParentGroups() ? 1.0f : state.Alpha) * group->Alpha();
    }
    if (auto* mask2d = object.GetComponent<RectMask2D>(); mask2d && mask2d->IsActiveAndEnabled()) {
        auto& rect = mask2d->Rect();
        Box box;
        for (const auto& corner : rect.GetWorldCorners()) {
            glm::vec4 local = _worldToRoot * glm::vec4(corner, 1);
            box.Add(local.x, local.y);
        }
        ClipRect clip{box.MinX + mask2d->Padding.x, box.MinY + mask2d->Padding.y,
                      box.MaxX - mask2d->Padding.z, box.MaxY - mask2d->Padding.w};
        if (state.HasClip) {
            clip = {std::max(clip.MinX, state.Clip.MinX), std::max(clip.MinY, state.Clip.MinY),
                    std::min(clip.MaxX, state.Clip.MaxX), std::min(clip.MaxY, state.Clip.MaxY)};
        }
        state.HasClip = true;
        state.Clip = clip;
    }
    Graphic* maskGraphic = nullptr;
    auto* mask = object.GetComponent<Mask>();
    if (mask && mask->IsActiveAndEnabled()) {
        maskGraphic = object.GetComponent<Graphic>();
        if (maskGraphic && !maskGraphic->IsActiveAndEnabled())
            maskGraphic = nullptr;
    }
    uint8_t depth = static_cast<uint8_t>(state.StencilDepth);
    const StencilState inside = MakeStencil(depth, StencilOp::Keep);
    size_t maskFirst = 0, maskEnd = 0;
    for (auto* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled())
            continue;
        if (graphic == maskGraphic) {
            auto write = MakeStencil(depth, StencilOp::IncrementSaturate);
            maskFirst = Elements.size();
            AddGraphic(*graphic, state, &write, mask->ShowMaskGraphic() ? Ref<Material>() : MaskMaterial());
            maskEnd = Elements.size();
            continue;
        }
        AddGraphic(*graphic, state, depth > 0 ? &inside : nullptr);
    }
    WalkState childState = state;
    if (maskGraphic)
        childState.StencilDepth = depth + 1;
    const size_t childFirst = Elements.size(), childDrawn = DrawOrder.size();
    for (const auto& child : object.Children())
        Walk(*child, childState);
    if (maskGraphic && ClipsNothing(maskFirst, maskEnd, childFirst)) {
        // All that is drawn inside lies where the mask marks every pixel: it is drawn as it
        // would be without the mask, which is then neither marked nor taken off again.
        Elements.erase(Elements.begin() + std::ptrdiff_t(childFirst), Elements.end());
        DrawOrder.resize(childDrawn);
        if (mask->ShowMaskGraphic()) {
            for (size_t i = maskFirst; i < maskEnd; ++i) {
                Elements[i].HasStencil = depth > 0;
                Elements[i].Stencil = depth > 0 ? inside : StencilState{};
            }
        } else {
            Elements.erase(Elements.begin() + std::ptrdiff_t(maskFirst),
                           Elements.begin() + std::ptrdiff_t(maskEnd));
        }
        for (const auto& child : object.Children())
            Walk(*child, state);
        return;
    }
    if (maskGraphic) {
        // Undo this mask's stencil so that what follows it is not clipped by it.
        auto pop = MakeStencil(static_cast<uint8_t>(depth + 1), StencilOp::DecrementSaturate);
        size_t drawn = DrawOrder.size();
        AddGraphic(*maskGraphic, state, &pop, MaskMaterial(mask->ShowMaskGraphic()));
        DrawOrder.resize(drawn);
    }
}

/// Whether the mask whose elements are `[maskFirst, maskEnd)` clips nothing of the elements
/// drawn inside it, from `childFirst` on: each of those lies where the mask's picture marks every
/// pixel (with a margin, so that no pixel on a shared edge depends on rounding). A mask drawn
/// with a program of its own, or of an unknown picture, clips as usual.
bool Builder::ClipsNothing(size_t maskFirst, size_t maskEnd, size_t childFirst) const {
    if (maskFirst == maskEnd)
        return false;
    std::vector<MaskQuad> quads;
    for (size_t i = maskFirst; i < maskEnd; ++i) {
        const Element& e = Elements[i];
        if (e.BaseMaterial != Graphic::DefaultMaterial().Get() &&
            e.BaseMaterial != Graphic::OpaqueMaterial().Get() && e.BaseMaterial != MaskMaterial().Get())
            return false;
        if (!QuadsOf(e.Vertices, _worldToRoot, e.Texture, quads))
            return false;
    }
    constexpr float Margin = 0.01f; // of the canvas's units, a hundredth of a pixel or less
    for (size_t i = childFirst; i < Elements.size(); ++i) {
        const Box& b = Elements[i].Bounds;
        if (!MarksAll(quads, {b.MinX - Margin, b.MinY - Margin, b.MaxX + Margin, b.MaxY + Margin}))
            return false;
    }
    return true;
}

void Builder::AddGraphic(Graphic& graphic, const WalkState& state, const StencilState* stencil,
                         const Ref<Material>& drawnWith) {
    CanvasRenderer& renderer = graphic.Renderer();
    DrawOrder.push_back({Weak<Graphic>(&graphic), true});
    if (renderer.Cull())
        return;
    AddPart(graphic, renderer.GetTexture(), renderer.Triangles(), state, stencil, drawnWith);
    for (const auto& part : renderer.ExtraParts())
        AddPart(graphic, part.Texture, part.Triangles, state, stencil, drawnWith);
}

void Builder::AddPart(Graphic& graphic, const Ref<Texture>& texture, const UIVertexList& triangles,
                      const WalkState& state, const StencilState* stencil, const Ref<Material>& drawnWith) {
    if (triangles.empty())
        return;
    CanvasRenderer& renderer = graphic.Renderer();
    Element element;
    element.TextureRef = texture ? texture : Ref<Texture>(Texture2D::White());
    element.MaterialRef = drawnWith                ? drawnWith
                          : renderer.GetMaterial() ? renderer.GetMaterial()
                                                   : Graphic::DefaultMaterial();
    element.BaseMaterial = element.MaterialRef.Get();
    element.Texture = element.TextureRef.Get();
    if (stencil) {
        element.HasStencil = true;
        element.Stencil = *stencil;
    }
    Engine::Color tint = renderer.GetColor();
    tint.a *= state.Alpha;
    glm::mat4 toWorld = graphic.GetTransform().LocalToWorldMatrix();
    glm::mat4 toRoot = _worldToRoot * toWorld;
    // Glyphs were rasterised for whole pixels: on an overlay canvas (world units are pixels)
    // a text that came to rest between pixels moves onto the grid, so it stays crisp.
    glm::vec2 snap(0);
    if (_overlay && FastCast<const UIText>(&graphic)) {
        glm::vec2 origin(toWorld[3]);
        snap = glm::round(origin) - origin;
    }
    std::vector<Corner> polygon;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        polygon.clear();
        for (size_t k = 0; k < 3; ++k) {
            const UIVertex& v = triangles[i + k];
            glm::vec4 root = toRoot * glm::vec4(v.Position, 1);
            polygon.push_back({{root.x, root.y}, v.Uv, v.Colour.ToColor() * tint});
        }
        if (state.HasClip) {
            const ClipRect& c = state.Clip;
            ClipPolygon(polygon, [&](const Corner& p) { return p.Root.x - c.MinX; });
            ClipPolygon(polygon, [&](const Corner& p) { return c.MaxX - p.Root.x; });
            ClipPolygon(polygon, [&](const Corner& p) { return p.Root.y - c.MinY; });
            ClipPolygon(polygon, [&](const Corner& p) { return c.MaxY - p.Root.y; });
            if (polygon.size() < 3)
                continue;
        }
        auto emit = [&](const Corner& p) {
            glm::vec4 world = _rootToWorld * glm::vec4(p.Root, 0, 1);
            world.x += snap.x;
            world.y += snap.y;
            element.Vertices.push_back({glm::vec3(world), p.Uv, PackColor(p.Colour)});
            element.Bounds.Add(p.Root.x, p.Root.y);
        };
        for (size_t k = 1; k + 1 < polygon.size(); ++k) {
            emit(polygon[0]);
            emit(polygon[k]);
            emit(polygon[k + 1]);
            const glm::vec2 a = polygon[k].Root - polygon[0].Root, b = polygon[k + 1].Root - polygon[0].Root;
            element.Area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
        }
    }
    if (element.Vertices.empty())
        return;
    // What hides all beneath it draws without blending: the same pixels, and a software
    // rasteriser writes them without reading the ones under them first.
    if (!drawnWith && element.MaterialRef == Graphic::DefaultMaterial() && element.Texture->IsOpaque() &&
        std::all_of(element.Vertices.begin(), element.Vertices.end(),
                    [](const DynamicVertex& v) { return v.color >> 24 == 0xFF; })) {
        element.MaterialRef = Graphic::OpaqueMaterial();
        element.BaseMaterial = element.MaterialRef.Get();
    }
    element.Order = Elements.size();
    Elements.push_back(std::move(element));
}

/// Whether graphics drawn opaque fill `rect` between them, so that nothing beneath it can show.
/// A graphic counts where its triangles fill its outline, which is then a rectangle (its
/// triangles do not overlap: images and text are laid side by side); the rectangle is cut by
/// the outlines' edges into cells, and each cell must lie in one of them. Gaps and edges finer
/// than a ten-thousandth of the rectangle (less than a pixel) are not counted.
bool FillOpaque(const std::vector<Element>& elements, const Rect& rect) {
    const float slack = 1e-4f * std::max(rect.width, rect.height);
    std::vector<Box> boxes;
    for (const Element& e : elements) {
        const float area = (e.Bounds.MaxX - e.Bounds.MinX) * (e.Bounds.MaxY - e.Bounds.MinY);
        if (e.BaseMaterial != Graphic::OpaqueMaterial().Get() || e.HasStencil || area <= 0 ||
            e.Area < area * (1 - 1e-4f))
            continue;
        Box box{std::max(e.Bounds.MinX, rect.XMin()), std::max(e.Bounds.MinY, rect.YMin()),
                std::min(e.Bounds.MaxX, rect.XMax()), std::min(e.Bounds.MaxY, rect.YMax())};
        if (box.MaxX > box.MinX && box.MaxY > box.MinY)
            boxes.push_back(box);
    }
    constexpr size_t MostOutlines = 64; // beyond, the screen is not a backdrop of a few panels
    if (boxes.empty() || boxes.size() > MostOutlines)
        return false;
    std::vector<float> xs{rect.XMin(), rect.XMax()}, ys{rect.YMin(), rect.YMax()};
    for (const Box& b : boxes) {
        xs.insert(xs.end(), {b.MinX, b.MaxX});
        ys.insert(ys.end(), {b.MinY, b.MaxY});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i + 1] - xs[i] <= slack)
            continue;
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j + 1] - ys[j] <= slack)
                continue;
            const float x = (xs[i] + xs[i + 1]) / 2, y = (ys[j] + ys[j + 1]) / 2;
            if (std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                    return b.MinX <= x && x <= b.MaxX && b.MinY <= y && y <= b.MaxY;
                }))
                return false;
        }
    }
    return true;
}

/// The one colour an element paints its whole outline in, where it has one: a graphic of the
/// plain white picture drawn opaque, every vertex of one colour, whose triangles fill its
/// outline (a rectangle, as for `FillOpaque`).
std::optional<uint32_t> PlainColour(const Element& e) {
    const Material& opaque = *Graphic::OpaqueMaterial();
    if (e.BaseMaterial != &opaque || e.HasStencil || e.Texture != Texture2D::White().Get() ||
        e.Vertices.empty() || opaque.MainColor() != Color::White() || opaque.GetFloat("_Greyscale") != 0 ||
        opaque.GetFloat("_UseClipRect") != 0)
        return std::nullopt;
    const uint32_t colour = e.Vertices[0].color;
    if (!std::all_of(e.Vertices.begin(), e.Vertices.end(),
                     [&](const DynamicVertex& v) { return v.color == colour; }))
        return std::nullopt;
    const float area = (e.Bounds.MaxX - e.Bounds.MinX) * (e.Bounds.MaxY - e.Bounds.MinY);
    if (area <= 0 || e.Area < area * (1 - 1e-4f))
        return std::nullopt;
    return colour;
}

} // namespace

uint64_t CanvasBatcher::Signature(Canvas& canvas) {
    uint64_t hash = 1469598103934665603ull;
    SignatureOf(canvas.Owner(), hash);
    return hash;
}

void CanvasBatcher::Build(Canvas& canvas) {
    Builder builder(canvas);
    builder.Walk(canvas.Owner(), WalkState{});
    canvas._vertices.clear();
    canvas._batches.clear();
    for (auto& e : builder.Elements) {
        Canvas::Batch batch;
        batch.Material = e.MaterialRef;
        batch.Texture = e.TextureRef;
        batch.HasStencil = e.HasStencil;
        batch.Stencil = e.Stencil;
        batch.FirstVertex = static_cast<uint32_t>(canvas._vertices.size());
        batch.VertexCount = static_cast<uint32_t>(e.Vertices.size());
        batch.Plain = PlainColour(e);
        canvas._vertices.insert(canvas._vertices.end(), e.Vertices.begin(), e.Vertices.end());
        canvas._batches.push_back(std::move(batch));
    }
    canvas._batchCount = canvas._batches.size();
    canvas._hidesAllBeneath = FillOpaque(builder.Elements, canvas.Rect().GetRect());
    canvas._drawOrder = std::move(builder.DrawOrder);
}

} // namespace Engine::UI
