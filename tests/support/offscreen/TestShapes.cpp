/*
 * Generates meshes and textures from plain arithmetic, so that a test can work out the expected
 * result at a given point. The functions share no state, and each returns a new object. The
 * textures are written pixel by pixel and then finished with Apply.
 */
#include "offscreen/TestShapes.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::Testing {

// Makes rings + 1 rows of segments + 1 vertices. The last column repeats the position of the
// first, which closes the seam without wrapping indices. Two rings and four segments give 3 * 5 =
// 15 vertices and 2 * 4 * 6 = 48 indices. Both counts must be above zero, as they are divisors.
Ref<Mesh> MakeSphere(float radius, int rings, int segments, const Color& top, const Color& bottom) {
    std::vector<glm::vec3> positions, normals;
    std::vector<Color> colors;
    for (int r = 0; r <= rings; ++r) {
        float phi = glm::pi<float>() * float(r) / float(rings); // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * float(s) / float(segments);
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            positions.push_back(n * radius);
            normals.push_back(n);
            colors.push_back(LerpColor(top, bottom, float(r) / float(rings)));
        }
    }
    std::vector<uint32_t> indices;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Vertex b lies right below a, one row further on: with four segments, r = 1 and s = 2
            // give a = 7 and b = 12.
            uint32_t a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments + 1);
            // Clockwise seen from outside.
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    auto mesh = New<Mesh>();
    mesh->SetName("sphere");
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    mesh->SetTriangles(indices);
    return mesh;
}

Ref<Mesh> MakeGround(float size, const Color& color) {
    float h = size / 2;
    auto mesh = New<Mesh>();
    mesh->SetName("ground");
    // The corners run clockwise seen from above, matching the winding of the sphere; a size of 12
    // puts them at -6 and 6.
    mesh->SetVertices({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}});
    mesh->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 1, 0)));
    mesh->SetColors(std::vector<Color>(4, color));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

Ref<Texture2D> MakeDiscTexture(int size, const Color& color) {
    auto t = New<Texture2D>(size, size);
    t->SetName("disc");
    float c = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, in radii: 0 in the middle, 1 at the rim.
            float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / c;
            // Opaque up to d = 0.875, then falling to zero at the rim; d = 0.95 gives 0.4. For a
            // 64 pixel disc the fade covers the outer 4 pixels.
            float a = std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color(color.r, color.g, color.b, color.a * a));
        }
    t->Apply();
    return t;
}

Ref<Texture2D> HalfShadedLightmap() {
    auto lightmap = New<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            lightmap->SetPixel(x, y, x < 2 ? Color(0.5f, 0.5f, 0.5f, 0.0f) : Color(1, 1, 1, 1));
    lightmap->Apply();
    return lightmap;
}

} // namespace Engine::Testing
