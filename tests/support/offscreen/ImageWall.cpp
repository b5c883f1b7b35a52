/*
 * Draws a wall of rounded panels filled with small round pictures, using textures computed in code
 * so that no image files are needed. The constructor sets up the camera, the material and the
 * textures once; Submit then lays the wall out anew on each call and adds every panel and picture
 * to the list as geometry of its own, in painting order.
 */
#include "offscreen/ImageWall.h"

#include "engine/render/Material.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Engine::Testing {

namespace {
// Softens an edge over one pixel: a pixel centre on the edge gets 0.5, half a pixel inside gets 1,
// half a pixel outside gets 0.
float Coverage(float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); }
} // namespace

Ref<Texture2D> MakePanelTexture(int size, int radius) {
    auto t = New<Texture2D>(size, size);
    t->SetName("panel");
    Color fill = Color::Hex(0xFFF6E4), edge = Color::Hex(0xF2B880);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f, r = float(radius);
            // The nearest point of the inner rectangle, which serves as the circle's centre at the
            // corners and gives straight sides elsewhere. The radius must be no more than half the
            // size, or the clamp's limits cross.
            float cx = std::clamp(px, r, float(size) - r), cy = std::clamp(py, r, float(size) - r);
            float inside = r - std::hypot(px - cx, py - cy); // distance inside the rounded edge
            Color c = inside < 4 ? edge : fill;
            c.a = Coverage(inside);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

Ref<Texture2D> MakeStickerTexture(int size, uint32_t color) {
    auto t = New<Texture2D>(size, size);
    t->SetName("sticker");
    Color base = Color::Hex(color), light = LerpColor(base, Color::White(), 0.55f);
    // One pixel short of half the size, so the soft rim stays within the texture.
    float c = float(size) / 2, r = c - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float d = std::hypot(px - c, py - c);
            // Measured from a point off the centre, so the light spot sits to one side and fades
            // into the base colour.
            float glow = std::hypot(px - c * 0.7f, py - c * 1.3f) / r;
            Color k = LerpColor(light, base, std::clamp(glow * 1.4f, 0.0f, 1.0f));
            k.a = Coverage(r - d);
            t->SetPixel(x, y, k);
        }
    t->Apply();
    return t;
}

ImageWall::ImageWall() {
    view.orthographic = true;
    // Half the height, with the camera at the centre, makes one world unit one unit of the layout,
    // with the origin in a corner.
    view.orthographicSize = Height / 2.0f;
    view.position = {Width / 2.0f, Height / 2.0f, -10};
    view.nearClip = 0.1f;
    view.farClip = 100;
    view.clearFlags = CameraClearFlags::SolidColor;
    view.background = Color::Hex(0xFFE3B8);
    material = New<Material>("Wrenfold/UI");
    panel = MakePanelTexture(64, 20);
    for (uint32_t color : {0xFF7B6BU, 0xFFC94AU, 0x7BD389U, 0x6FB7F2U})
        pictures.push_back(MakeStickerTexture(64, color));
}

void ImageWall::Submit(DrawList& list) const {
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    const float panelWidth = 214, panelHeight = 372, gap = 12, icon = 34, pitch = 41;
    // Rises with each piece, so that pictures come after the panel they lie on.
    int order = 0;
    for (int p = 0; p < Panels; ++p) {
        // Five panels to a row: panel 7 is column 2, row 1, at x 12 + 2 * 226 = 464 and y 12 + 384
        // = 396.
        float x0 = gap + float(p % 5) * (panelWidth + gap), y0 = gap + float(p / 5) * (panelHeight + gap);
        vertices.clear(), indices.clear();
        // The border of 20 matches the corner radius of the 64 pixel panel texture, so the corners
        // are not stretched.
        QuadBuilder(vertices, indices, glm::mat4(1))
            .Sliced(Rect(x0, y0, panelWidth, panelHeight), Rect(0, 0, 1, 1), glm::vec4(20),
                    glm::vec4(20.0f / 64), Color::White());
        list.AddGeometry(vertices, indices, material, 5, {0, order++}, nullptr, panel);
        for (int i = 0; i < PicturesPerPanel; ++i) {
            float x = x0 + 8 + float(i % 5) * pitch, y = y0 + 10 + float(i / 5) * (pitch - 5);
            vertices.clear(), indices.clear();
            QuadBuilder(vertices, indices, glm::mat4(1))
                .Quad(Rect(x, y, icon, icon), Rect(0, 0, 1, 1), Color::White());
            list.AddGeometry(vertices, indices, material, 5, {0, order++}, nullptr,
                             pictures[size_t(i + p) % pictures.size()]);
        }
    }
}

} // namespace Engine::Testing
