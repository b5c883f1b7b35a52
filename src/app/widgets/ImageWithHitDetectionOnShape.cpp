/*
 * Accepts a pointer hit only where the sprite's mesh has a triangle, not across the whole
 * rectangle. The screen point becomes a local point and then a point in the sprite's unit square.
 * The mesh vertices are normalised to the same square and, for sliced images, shifted to where
 * slicing draws them. Both sides must use the same size from GetSizeForCalc, or they would not
 * line up.
 */
#include "app/widgets/ImageWithHitDetectionOnShape.h"

#include "engine/render/Sprite.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::UiExtensions {

bool ImageWithHitDetectionOnShape::IsRaycastLocationValid(glm::vec2 screenPoint,
                                                          const Engine::UI::EventCamera* camera) const {
    auto local = Engine::UI::ScreenPointToLocalPoint(Rect(), screenPoint, camera);
    if (!local)
        return false;
    return IsLocalPointOnShape(*local);
}

bool ImageWithHitDetectionOnShape::IsLocalPointOnShape(glm::vec2 localPoint) const {
    const auto& sprite = GetSprite();
    if (!sprite)
        return true; // a plain rectangle has shape everywhere
    const glm::vec2 size = GetSizeForCalc();
    const glm::vec2 p = ToSpritePoint(localPoint, size);
    const Remap remap = GetRedistribution(size);
    const auto& vertices = sprite->Vertices();
    const auto& triangles = sprite->Triangles();
    // Indices come in threes; the bound skips an incomplete triple at the end.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        glm::vec2 a = remap(MeshVertToSprite(vertices[triangles[i]]));
        glm::vec2 b = remap(MeshVertToSprite(vertices[triangles[i + 1]]));
        glm::vec2 c = remap(MeshVertToSprite(vertices[triangles[i + 2]]));
        if (IsPointInTriangle(p, a, b, c))
            return true;
    }
    return false;
}

float ImageWithHitDetectionOnShape::Relerp(float oldMin, float oldMax, float value, float newMin,
                                           float newMax) {
    return newMin + (value - oldMin) / (oldMax - oldMin) * (newMax - newMin);
}

// With the aspect preserved, the drawn area is smaller than the rectangle: a 50 by 50 sprite in a
// 200 by 100 rectangle has scale min(4, 2) = 2 and so measures 100 by 100.
glm::vec2 ImageWithHitDetectionOnShape::GetSizeForCalc() const {
    const glm::vec2 delta = Rect().SizeDelta();
    const auto& sprite = GetSprite();
    if (sprite && PreserveAspect() && (GetType() == Type::Simple || GetType() == Type::Filled)) {
        const glm::vec2 native = sprite->TextureRect().Size();
        const float s = std::min(delta.x / native.x, delta.y / native.y);
        return native * s;
    }
    return delta;
}

// Dividing by the size and adding the pivot puts the rectangle's lower left corner at 0 and its
// upper right at 1, before the texture offset is added. At width 200 and pivot 0.5, x = -50 gives
// 0.25.
glm::vec2 ImageWithHitDetectionOnShape::ToSpritePoint(glm::vec2 p, glm::vec2 size) const {
    const glm::vec2 pivot = Rect().Pivot();
    const auto& sprite = GetSprite();
    const glm::vec2 offset = sprite->TextureRectOffset();
    const auto& texture = sprite->GetTexture();
    const float width = texture ? static_cast<float>(texture->Width()) : 1.0f;
    const float height = texture ? static_cast<float>(texture->Height()) : 1.0f;
    return {p.x / size.x + pivot.x + offset.x / width, p.y / size.y + pivot.y + offset.y / height};
}

glm::vec2 ImageWithHitDetectionOnShape::MeshVertToSprite(glm::vec2 p) const {
    const Engine::BoundingBox bounds = GetSprite()->Bounds();
    const glm::vec3 centre = bounds.center, extent = bounds.Size();
    return {(p.x - centre.x) / extent.x + 0.5f, (p.y - centre.y) / extent.y + 0.5f};
}

// Maps the unit square of the unstretched sprite to that of the sliced one, where borders keep
// their size and the middle stretches. With 10-pixel side borders on a 100-pixel texture drawn 200
// wide at multiplier 1, 0.1 moves to 0.05 and 0.9 to 0.95, while 0.5 stays.
ImageWithHitDetectionOnShape::Remap ImageWithHitDetectionOnShape::GetRedistribution(glm::vec2 size) const {
    static const Remap identity = [](glm::vec2 p) { return p; };
    const auto& sprite = GetSprite();
    if (GetType() != Type::Sliced || !sprite || !sprite->GetTexture())
        return identity;
    const glm::vec4 border = sprite->Border(); // left, bottom, right, top
    const float textureWidth = static_cast<float>(sprite->GetTexture()->Width());
    const float textureHeight = static_cast<float>(sprite->GetTexture()->Height());
    const float left = border.x / textureWidth, bottom = border.y / textureHeight;
    const float right = 1 - border.z / textureWidth, top = 1 - border.w / textureHeight;
    // Never less than the two borders together, so the left edge of the middle part cannot pass
    // its right edge.
    const float w = std::max(size.x * PixelsPerUnitMultiplier(), border.x + border.z);
    const float h = std::max(size.y * PixelsPerUnitMultiplier(), border.y + border.w);
    const float left2 = border.x / w, bottom2 = border.y / h, right2 = 1 - border.z / w,
                top2 = 1 - border.w / h;
    auto piecewise = [](float v, float lo, float hi, float lo2, float hi2) {
        if (v <= lo)
            return Relerp(0, lo, v, 0, lo2);
        if (v <= hi)
            return Relerp(lo, hi, v, lo2, hi2);
        return Relerp(hi, 1, v, hi2, 1);
    };
    // Captured by value because the function outlives these locals.
    return [=](glm::vec2 p) {
        return glm::vec2(piecewise(p.x, left, right, left2, right2),
                         piecewise(p.y, bottom, top, bottom2, top2));
    };
}

// Solves p = a + t * e + s * f and accepts weights that are not negative and sum to less than 1.
// For a (0, 0), b (1, 0), c (0, 1) and p (0.25, 0.5), s is 0.5 and t is 0.25, so p is inside.
bool ImageWithHitDetectionOnShape::IsPointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 e = b - a, f = c - a, w = p - a;
    const float ee = glm::dot(e, e), ff = glm::dot(f, f), ef = glm::dot(e, f), wf = glm::dot(w, f),
                we = glm::dot(w, e);
    const float inv = 1 / (ee * ff - ef * ef);
    const float s = (ee * wf - we * ef) * inv;
    // Written as a negation so that NaN, which a triangle of zero area can produce, is rejected
    // too.
    if (!(s >= 0))
        return false;
    const float t = (we * ff - ef * wf) * inv;
    // The strict comparison leaves out the edge from b to c, while the two edges through a count
    // as inside.
    return t >= 0 && s + t < 1;
}

} // namespace Client::UiExtensions
