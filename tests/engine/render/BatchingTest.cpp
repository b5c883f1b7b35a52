#include "offscreen/ImageWall.h"
#include "offscreen/OffscreenContext.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewRenderer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::OffscreenContext;

TEST(Batching, ScreenOfFiveHundredPicturesTakesFewDrawCalls) {
    OffscreenContext::Require();
    Testing::ImageWall wall;
    auto target = New<RenderTexture>(Testing::ImageWall::Width, Testing::ImageWall::Height, 24);
    wall.view.target = target;
    DrawList list;
    wall.Submit(list);
    GraphicsDevice::ResetStatistics();
    ViewRenderer::Render(wall.view, list);
    const auto& stats = GraphicsDevice::Statistics();
    OffscreenContext::SavePng(target, "five-hundred-pictures");
    // One batch for the panels, one for each picture texture: the pictures never overlap one
    // another, so each can join the last batch of its texture.
    EXPECT_LE(stats.drawCalls, 20);
    EXPECT_EQ(stats.triangles, 500 * 2 + 10 * 18);

    // Every picture is there: the middle of the first one of each panel is opaque colour.
    auto pixels = RenderTarget::ReadPixels(target, 12 + 8 + 17, 12 + 10 + 17, 1, 1);
    EXPECT_GT(pixels[0], 200);
    EXPECT_LT(pixels[2], 150) << "the first picture is the coral one";
}

TEST(Batching, OverlapKeepsTheDrawingOrder) {
    OffscreenContext::Require();
    // Three quads: red, then blue over it, then red again over the blue. The last red may not
    // join the first red batch, or the blue would cover it.
    Testing::ImageWall wall;
    auto target = New<RenderTexture>(64, 64, 0);
    wall.view.target = target;
    wall.view.orthographicSize = 32;
    wall.view.position = {32, 32, -10};
    DrawList list;
    auto quad = [&](Rect r, int texture, int order) {
        std::vector<DynamicVertex> v;
        std::vector<uint32_t> i;
        QuadBuilder(v, i, glm::mat4(1)).Quad(r, Rect(0.5f, 0.5f, 0, 0), Color::White());
        list.AddGeometry(v, i, wall.material, 0, {0, order}, nullptr, wall.pictures[size_t(texture)]);
    };
    quad(Rect(0, 0, 40, 40), 0, 0);
    quad(Rect(10, 10, 40, 40), 3, 1);
    quad(Rect(20, 20, 40, 40), 0, 2);
    quad(Rect(50, 0, 10, 10), 3, 3); // far from the red: joins the blue batch
    GraphicsDevice::ResetStatistics();
    ViewRenderer::Render(wall.view, list);
    EXPECT_EQ(GraphicsDevice::Statistics().drawCalls, 3);
    auto at = [&](int x, int y) { return RenderTarget::ReadPixels(target, x, y, 1, 1); };
    EXPECT_GT(at(5, 5)[0], 200);   // red alone
    EXPECT_GT(at(15, 15)[2], 200); // blue over red
    EXPECT_GT(at(35, 35)[0], 200); // red over blue
    EXPECT_LT(at(35, 35)[2], 150);
    EXPECT_GT(at(55, 5)[2], 200);
}

} // namespace
} // namespace Engine
