#include "offscreen/OffscreenContext.h"
#include "offscreen/TestShapes.h"

#include "engine/core/Format.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewRenderer.h"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::OffscreenContext;

/// The picture as bytes, with a reader of one pixel at a world point.
struct Picture {
    Ref<RenderTexture> target;
    std::vector<uint8_t> rgba;

    Color32 At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(target->Width()) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Color32 At(const CameraView& view, const glm::vec3& world) const {
        glm::vec3 s = view.WorldToScreenPoint(world, float(target->Width()), float(target->Height()));
        return At(int(s.x), int(s.y));
    }
    static Picture Of(const Ref<RenderTexture>& target) {
        return {target, RenderTarget::ReadPixels(target, 0, 0, target->Width(), target->Height())};
    }
};

CameraView LookAt(glm::vec3 from, glm::vec3 to) {
    CameraView view;
    view.position = from;
    view.rotation = glm::quatLookAtLH(glm::normalize(to - from), glm::vec3(0, 1, 0));
    return view;
}

/// A picture-book corner: a lit ball on a meadow with its blob shadow, two round stickers in
/// front of it. The far sticker sorts above the near one by its order, whatever the distance.
/// Other tests (the canvas's scroll view in front) add to `list` before rendering.
struct BallScene {
    CameraView view = LookAt({0, 1.6f, -5}, {0, 0.9f, 0});
    DrawList list;
    Ref<Texture2D> disc = Testing::MakeDiscTexture(64, Color::White());
    glm::vec3 ball{0, 1, 0};
    glm::vec3 nearSticker{-0.9f, 1.3f, -2.2f};
    glm::vec3 farSticker{-0.55f, 1.05f, -1.6f};

    BallScene() {
        auto toon = New<Material>("Wrenfold/ToonLit");
        list.AddMesh(Testing::MakeGround(12, Color::Hex(0xA8D672)), 0, toon, glm::mat4(1), 0);
        list.AddMesh(Testing::MakeSphere(1, 16, 24, Color::Hex(0xFFA07A), Color::Hex(0xF2785C)), 0, toon,
                     glm::translate(glm::mat4(1), ball), 0);
        AddFlat(New<Material>("Wrenfold/BlobShadow"), {0, 0.01f, 0}, 3.4f, Color::White(), {}, true);
        auto sprite = New<Material>("Wrenfold/Sprite");
        sprite->SetMainTexture(disc);
        AddFlat(sprite, nearSticker, 0.9f, Color::Hex(0xFFD34E), {0, 0}, false);
        AddFlat(sprite, farSticker, 0.9f, Color::Hex(0x6EC6F0), {0, 1}, false);
    }

    void AddFlat(const Ref<Material>& material, glm::vec3 at, float size, const Color& color, SortKey key,
                 bool onGround) {
        std::vector<DynamicVertex> vertices;
        std::vector<uint32_t> indices;
        glm::mat4 m = glm::translate(glm::mat4(1), at);
        if (onGround)
            m = m * glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0));
        QuadBuilder(vertices, indices, m)
            .Quad(Rect(-size / 2, -size / 2, size, size), Rect(0, 0, 1, 1), color);
        list.AddGeometry(vertices, indices, material, 0, key);
    }
};

TEST(Drawing, LitBallBehindSortedStickers) {
    OffscreenContext::Require();
    BallScene scene;
    auto target = New<RenderTexture>(RenderTextureDescriptor{.width = 288, .height = 196, .antiAliasing = 4});
    scene.view.target = target;
    GraphicsDevice::ResetStatistics();
    ViewRenderer::Render(scene.view, scene.list);
    auto picture = Picture::Of(target);
    OffscreenContext::SavePng(target, "ball-and-stickers");

    Color32 sky = picture.At(target->Width() / 2, target->Height() - 3);
    EXPECT_GT(sky.b, sky.r) << "the top of the picture is sky blue";
    Color32 ballLit = picture.At(scene.view, scene.ball + glm::vec3(0.45f, 0.3f, -0.8f));
    EXPECT_GT(ballLit.r, 200);
    EXPECT_GT(ballLit.r, ballLit.g);
    EXPECT_GT(ballLit.g, ballLit.b) << "a warm coral ball";
    Color32 farOverNear = picture.At(scene.view, (scene.nearSticker + scene.farSticker) * 0.5f);
    EXPECT_GT(farOverNear.b, farOverNear.r) << "the higher order wins over the nearer sticker";
    Color32 nearOnly = picture.At(scene.view, scene.nearSticker + glm::vec3(-0.25f, 0.2f, 0));
    EXPECT_GT(nearOnly.r, 230);
    EXPECT_LT(nearOnly.b, 120) << "the near sticker covers the ball in yellow";
    Color32 shadow = picture.At(scene.view, {0.75f, 0, -0.75f});
    Color32 meadow = picture.At(scene.view, {2.6f, 0, -0.75f});
    EXPECT_LT(shadow.g + 20, meadow.g) << "the blob shadow darkens the meadow under the ball";

    // Ground and ball, one shadow, two stickers merged into one call, the sky.
    EXPECT_LE(GraphicsDevice::Statistics().drawCalls, 5);
}

/// The software rasteriser is handed what was sent every eighth draw while a frame is still being
/// sent, and draws the same picture so.
TEST(Drawing, TheSoftwareRasteriserIsHandedTheDrawingAsItIsSentAndDrawsTheSame) {
    OffscreenContext::Require();
    BallScene scene;
    auto target = New<RenderTexture>(RenderTextureDescriptor{.width = 288, .height = 196});
    scene.view.target = target;
    ViewRenderer::Render(scene.view, scene.list);
    auto first = Picture::Of(target);
    int64_t before = GraphicsDevice::HandOvers();
    GraphicsDevice::ResetStatistics();
    for (int view = 0; view < 4; ++view)
        ViewRenderer::Render(scene.view, scene.list);
    EXPECT_GE(GraphicsDevice::Statistics().drawCalls, 8);
    EXPECT_GT(GraphicsDevice::HandOvers(), before) << GraphicsDevice::Description();
    EXPECT_EQ(Picture::Of(target).rgba, first.rgba);
}

/// A recorded frame lists each call with what it drew into, its program, blending and size: the
/// ball scene's view discards its colour (the sky covers it) and clears depth, draws the meadow
/// and the ball opaque through the toon shader, the two stickers blended in one call with their
/// picture, and the sky over the whole view. Nothing is kept once recording stops.
TEST(Drawing, ARecordedFrameListsEachCallWithItsTargetProgramAndSize) {
    OffscreenContext::Require();
    BallScene scene;
    auto target = New<RenderTexture>(96, 64, 24);
    scene.view.target = target;
    GraphicsDevice::RecordCalls(true);
    ViewRenderer::Render(scene.view, scene.list);
    GraphicsDevice::RecordCalls(false);
    const auto calls = GraphicsDevice::TakeRecordedCalls();
    ASSERT_GE(calls.size(), 5u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.framebuffer, target->ResolvedFramebuffer()) << call.Describe();
        EXPECT_EQ(call.viewport[2], 96) << call.Describe();
        EXPECT_EQ(call.viewport[3], 64) << call.Describe();
    }
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::Discard) << calls[0].Describe();
    EXPECT_EQ(calls[1].kind, RecordedCall::Kind::Clear) << calls[1].Describe();
    EXPECT_TRUE(calls[1].depth && !calls[1].color) << calls[1].Describe();

    auto find = [&](auto&& test) { return std::find_if(calls.begin(), calls.end(), test); };
    auto toon = [](const RecordedCall& c) {
        return c.kind == RecordedCall::Kind::Draw && c.program.find("ToonLit") != std::string::npos;
    };
    auto ground = find(toon);
    ASSERT_NE(ground, calls.end());
    EXPECT_EQ(ground->state.blend, BlendMode::Off) << ground->Describe();
    EXPECT_TRUE(ground->state.depthWrite) << ground->Describe();
    EXPECT_GT(ground->triangles, 0) << ground->Describe();
    auto stickers = find([](const RecordedCall& c) { return c.program.find("Sprite") != std::string::npos; });
    ASSERT_NE(stickers, calls.end());
    EXPECT_EQ(stickers->state.blend, BlendMode::Alpha) << stickers->Describe();
    EXPECT_EQ(stickers->triangles, 4) << "both stickers in one call: " << stickers->Describe();
    EXPECT_EQ(stickers->textureWidth, 64) << stickers->Describe();
    EXPECT_GT(stickers->coverage, 0.0f) << stickers->Describe();
    EXPECT_LT(stickers->coverage, 0.5f) << stickers->Describe();
    auto sky = find([](const RecordedCall& c) { return c.what.starts_with("full screen"); });
    ASSERT_NE(sky, calls.end());
    EXPECT_FLOAT_EQ(sky->coverage, 1.0f) << sky->Describe();
    EXPECT_NE(sky->Describe().find("covers 100 %"), std::string::npos) << sky->Describe();

    ViewRenderer::Render(scene.view, scene.list);
    EXPECT_TRUE(GraphicsDevice::TakeRecordedCalls().empty());
}

/// Depth and stencil that a clear left over a viewport, with nothing drawn into them since, are
/// not cleared again inside it (a camera's viewport inside the window's after the background's
/// clear); a draw that writes depth makes the next clear clear both again, or what that camera
/// draws would be tested against the ball's depth.
TEST(Drawing, DepthAndStencilAreClearedAgainOnlyOnceDrawnInto) {
    OffscreenContext::Require();
    BallScene scene;
    auto target = New<RenderTexture>(96, 64, 24);
    scene.view.target = target;
    auto clear = [&](int x, int width, bool color, float depth = 1) {
        int w = 0, h = 0;
        RenderTarget::Bind(target, w, h);
        GraphicsDevice::SetViewport(x, 0, width, 64);
        GraphicsDevice::Clear(color, true, true, Color::Black(), depth);
    };
    auto clearsIn = [&](auto&& steps) {
        GraphicsDevice::ForgetClears();
        GraphicsDevice::RecordCalls(true);
        steps();
        GraphicsDevice::RecordCalls(false);
        std::vector<std::string> clears;
        for (const auto& call : GraphicsDevice::TakeRecordedCalls())
            if (call.kind == RecordedCall::Kind::Clear)
                clears.push_back(Format("{0} {1}{2}{3}", call.viewport[0], call.color ? "c" : "",
                                        call.depth ? "d" : "", call.stencil ? "s" : ""));
        return clears;
    };
    using Clears = std::vector<std::string>;
    ViewRenderer::Render(scene.view, scene.list); // the target's depth and stencil are made
    ASSERT_TRUE(target->HoldsDepth());
    EXPECT_EQ(clearsIn([&] {
                  clear(0, 96, true);
                  clear(24, 48, false); // inside: nothing left to clear
                  clear(0, 96, true);   // the colour only
                  clear(24, 48, false, 0.5f);
              }),
              (Clears{"0 cds", "0 c", "24 ds"}));
    EXPECT_EQ(clearsIn([&] {
                  clear(24, 48, false);
                  clear(0, 96, false); // wider than what was cleared
              }),
              (Clears{"24 ds", "0 ds"}));
    // The view's own clear finds both cleared; its ball writes depth (and no stencil, which is
    // cleared with it all the same).
    EXPECT_EQ(clearsIn([&] {
                  clear(0, 96, true);
                  ViewRenderer::Render(scene.view, scene.list);
                  clear(24, 48, false);
              }),
              (Clears{"0 cds", "24 ds"}));
    ViewRenderer::Render(scene.view, scene.list);
    clear(0, 96, false);
    // Once the frame was shown nothing is known of the window's depth and stencil.
    EXPECT_EQ(clearsIn([&] { clear(0, 96, false); }), (Clears{"0 ds"}));
}

/// A target that gives back its depth and stencil (a capture, only sampled once drawn) keeps its
/// picture, and drawn into again makes them anew and draws the same picture: the ball in front
/// of the ground, multisampled or not.
TEST(Drawing, ATargetThatGaveBackItsDepthKeepsItsPictureAndDrawsTheSameAgain) {
    OffscreenContext::Require();
    BallScene scene;
    for (int samples : {1, 4}) {
        auto target =
            New<RenderTexture>(RenderTextureDescriptor{.width = 96, .height = 64, .antiAliasing = samples});
        scene.view.target = target;
        auto pixels = [&] { return RenderTarget::ReadPixels(target, 0, 0, 96, 64); };
        ViewRenderer::Render(scene.view, scene.list);
        const auto drawn = pixels();
        int width = 0, height = 0;
        RenderTarget::Bind(target, width, height);
        GraphicsDevice::SetViewport(0, 0, width, height);
        GraphicsDevice::Clear(false, true, true);
        ASSERT_TRUE(target->HoldsDepth());
        target->ReleaseDepth();
        EXPECT_FALSE(target->HoldsDepth()) << samples << " sample(s)";
        EXPECT_TRUE(target->IsCreated());
        EXPECT_EQ(pixels(), drawn) << samples << " sample(s): the picture kept";
        ViewRenderer::Render(scene.view, scene.list);
        EXPECT_TRUE(target->HoldsDepth());
        EXPECT_EQ(pixels(), drawn) << samples << " sample(s): drawn again";
        RenderTarget::Bind(nullptr, width, height);
    }
}

/// A target's depth and stencil are made only for a draw that tests or writes them, cleared
/// over the whole target whatever the viewport and scissor: copies and clears leave a target
/// without them, and the first depth-tested scene draws as into one whose depth was made with it.
TEST(Drawing, DepthAndStencilAreMadeOnlyForADrawThatNeedsThem) {
    OffscreenContext::Require();
    BallScene scene;
    auto plain = New<RenderTexture>(96, 64, 24);
    auto made = New<RenderTexture>(96, 64, 24);
    auto picture = New<Texture2D>(2, 2);
    picture->SetPixels32(std::vector<Color32>(4, Color32{0x40, 0x80, 0xC0, 0xFF}));
    picture->Apply();
    Graphics::Blit(picture, plain);
    EXPECT_TRUE(plain->IsCreated());
    EXPECT_FALSE(plain->HoldsDepth()) << "a copy needs no depth";
    Graphics::ClearRenderTarget(plain, true, true, Color::Black());
    EXPECT_FALSE(plain->HoldsDepth()) << "nor does a clear";

    scene.view.target = made;
    scene.view.clearFlags = CameraClearFlags::SolidColor;
    ViewRenderer::Render(scene.view, scene.list);
    ASSERT_TRUE(made->HoldsDepth());
    const auto expected = RenderTarget::ReadPixels(made, 0, 0, 96, 64);

    // Made by a depth-tested state asked for inside a corner of the viewport and scissor, then
    // drawn into by a view that clears nothing: the depth it tests against is the one made.
    Graphics::ClearRenderTarget(plain, false, true, scene.view.background);
    int width = 0, height = 0;
    RenderTarget::Bind(plain, width, height);
    GraphicsDevice::SetViewport(0, 0, 8, 8);
    GraphicsDevice::LimitScissor(0, 0, 4, 4);
    RenderState tested;
    tested.depthTest = CompareFunction::LessEqual;
    GraphicsDevice::ApplyState(tested);
    EXPECT_TRUE(plain->HoldsDepth());
    scene.view.target = plain;
    scene.view.clearFlags = CameraClearFlags::Nothing;
    ViewRenderer::Render(scene.view, scene.list);
    EXPECT_EQ(RenderTarget::ReadPixels(plain, 0, 0, 96, 64), expected) << "cleared whole when made";

    plain->ReleaseDepth();
    Graphics::Blit(picture, plain);
    EXPECT_FALSE(plain->HoldsDepth()) << "given back, not made again for a copy";
    RenderTarget::Bind(nullptr, width, height);
}

/// Vertex colours through a pass that writes no depth, so that the draw order shows: where two
/// things overlap on screen, the one drawn last is seen.
Ref<Shader> NoDepthWriteShader() {
    RenderState state;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    return New<Shader>("Tests/NoDepthWrite", std::vector<ShaderPass>{{"", R"(out vec4 v_Color;
void main() { v_Color = wf_Color; gl_Position = wf_MatrixVP * WfWorldPosition(); })",
                                                                      R"(in vec4 v_Color;
void main() { wf_FragColor = v_Color; })",
                                                                      state}});
}

/// Opaque things of different materials draw the group with the nearest thing first, so that
/// depth rejects what lies behind before it is shaded. Seen through a pass that writes no
/// depth: where two quads overlap, the one drawn last shows, and that must be the far one
/// whichever of the two materials it has.
TEST(Drawing, OpaqueGroupsDrawNearestFirst) {
    OffscreenContext::Require();
    Ref<Shader> shader = NoDepthWriteShader();
    Ref<Material> materials[2] = {New<Material>(shader), New<Material>(shader)};
    CameraView view = LookAt({0, 0, -5}, {0, 0, 0});
    for (int nearMaterial : {0, 1}) {
        DrawList list;
        auto quad = [&](float z, const Color& color, const Ref<Material>& material) {
            std::vector<DynamicVertex> vertices;
            std::vector<uint32_t> indices;
            QuadBuilder(vertices, indices, glm::translate(glm::mat4(1), glm::vec3(0, 0, z)))
                .Quad(Rect(-1, -1, 2, 2), Rect(0, 0, 1, 1), color);
            list.AddGeometry(vertices, indices, material, 0, {});
        };
        quad(-2, Color::Hex(0xFF0000), materials[nearMaterial]);
        quad(2, Color::Hex(0x0000FF), materials[1 - nearMaterial]);
        auto target = New<RenderTexture>(64, 64, 24);
        view.target = target;
        ViewRenderer::Render(view, list);
        Color32 middle = Picture::Of(target).At(32, 32);
        EXPECT_GT(middle.b, 200) << "the far quad came last, near material " << nearMaterial;
        EXPECT_LT(middle.r, 50) << "near material " << nearMaterial;
    }
}

/// What lies flat below the eye (the ground, a path, a floor) draws after what stands, however
/// near it is, so that it is shaded only where nothing stands over it; a flat thing above the eye
/// (a ceiling) keeps the nearest-first order. Seen through a pass that writes no depth: where the
/// two overlap on screen, the one drawn last shows.
TEST(Drawing, WhatLiesFlatBelowTheEyeDrawsAfterWhatStands) {
    OffscreenContext::Require();
    Ref<Shader> shader = NoDepthWriteShader();
    Ref<Material> flatMaterial = New<Material>(shader), standingMaterial = New<Material>(shader);
    struct Case {
        const char* name;
        float eyeHeight, flatHeight;
        bool flatShows; ///< the flat quad drew last
    };
    for (const Case& c : {Case{"ground below the eye", 2.0f, 0.0f, true},
                          Case{"ceiling above the eye", -2.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        // The flat quad is the nearer of the two; the standing one rises behind its middle.
        CameraView view = LookAt({0, c.eyeHeight, -4}, {0, 0, 1});
        DrawList list;
        std::vector<DynamicVertex> vertices;
        std::vector<uint32_t> indices;
        glm::mat4 flat = glm::translate(glm::mat4(1), glm::vec3(0, c.flatHeight, 0)) *
                         glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0));
        QuadBuilder(vertices, indices, flat).Quad(Rect(-3, -3, 6, 6), Rect(0, 0, 1, 1), Color::Hex(0x00FF00));
        list.AddGeometry(vertices, indices, flatMaterial, 0, {});
        vertices.clear(), indices.clear();
        QuadBuilder(vertices, indices, glm::translate(glm::mat4(1), glm::vec3(0, 0, 2.5f)))
            .Quad(Rect(-1.5f, -1.5f, 3, 3), Rect(0, 0, 1, 1), Color::Hex(0xFF0000));
        list.AddGeometry(vertices, indices, standingMaterial, 0, {});
        auto target = New<RenderTexture>(64, 64, 24);
        view.target = target;
        ViewRenderer::Render(view, list);
        // A point of the flat quad in front of the standing one's foot, on the line of sight.
        Color32 both = Picture::Of(target).At(view, glm::vec3(0, c.flatHeight, 2.0f));
        EXPECT_EQ(both.g > 200, c.flatShows) << int(both.r) << " " << int(both.g) << " " << int(both.b);
        EXPECT_EQ(both.r > 200, !c.flatShows);
    }
}

} // namespace
} // namespace Engine
