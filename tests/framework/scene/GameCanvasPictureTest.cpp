#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "canvas/FramePicture.h"
#include "canvas/GameCanvasRig.h"
#include "offscreen/OffscreenContext.h"

#include "engine/core/Errors.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

using Tech::Vexel::GameCanvas;

namespace {

class Gallery : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

using Tech::Vexel::Testing::UiLayerBit;
const Engine::Color Sky = Engine::Color::Hex(0x9ED8F0);
const Engine::Color Red = Engine::Color::Hex(0xE03C31);
const Engine::Color Green = Engine::Color::Hex(0x3CB043);

/// The rig as start-up builds it, with the final pass drawing into a texture that stands in
/// for the window so the composed frame can be read back.
class ComposedFrame : public testing::Test {
protected:
    void SetUp() override { Engine::Testing::OffscreenContext::Require(); }

    void Build(int width, int height, bool fullScreen) {
        screen = Tech::Vexel::Testing::RigGameCanvas(width, height, fullScreen, Sky);
    }

    Engine::UI::Image& Square(bool mainContainer, float size, Engine::Color colour) {
        auto object = Engine::UI::CreateUIObject(mainContainer ? "Card" : "Banner");
        GameCanvas::ParentToCanvas(object->GetTransform(), mainContainer, false);
        auto& rect = Engine::UI::RectOf(*object);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({size, size});
        rect.SetAnchoredPosition({0, 0});
        auto& image = object->AddComponent<Engine::UI::Image>();
        image.SetColor(colour);
        return image;
    }

    /// One frame's drawing as the frame drawer does it, then the window's pixels.
    void Draw(const std::string& name) {
        Engine::Testing::Frame();
        Engine::UI::CanvasSystem::Update(float(screen->Width()), float(screen->Height()));
        pixels = Tech::Vexel::Testing::DrawAllCameras(screen, name);
    }

    /// The frame drawer's own frame, the events round the cameras included.
    void DrawFrame(const std::string& name) {
        Engine::Testing::Frame();
        Engine::UI::CanvasSystem::Update(float(screen->Width()), float(screen->Height()));
        Engine::FrameDrawer::Instance().BeforeCameras.Raise(screen->Width(), screen->Height());
        pixels = Tech::Vexel::Testing::DrawAllCameras(screen, name);
        Engine::FrameDrawer::Instance().AfterCameras.Raise(screen->Width(), screen->Height());
    }

    Engine::Color32 At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * screen->Width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void TearDown() override {
        GameCanvas::Reset();
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
        Engine::Screen::Update({1152, 784}, 1, 96, false);
    }

    Engine::Ref<Engine::RenderTexture> screen;
    std::vector<uint8_t> pixels;
};

bool Near(Engine::Color32 a, Engine::Color b, int tolerance = 6) {
    auto c = Engine::Color32::From(b);
    return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance &&
           std::abs(a.b - c.b) <= tolerance;
}

TEST_F(ComposedFrame, WideFullScreenHasBarsAtTheSidesAndTheCommonContainerOnTop) {
    Build(2400, 1080, true);
    Square(true, 400, Red);
    Square(false, 200, Green);
    Draw("composed-2400x1080");
    // 240 pixels of black each side, the picture between them.
    for (int x : {0, 120, 239, 2160, 2280, 2399})
        EXPECT_TRUE(Near(At(x, 540), Engine::Color::Black())) << "bar at x " << x;
    for (int x : {241, 400, 2158})
        EXPECT_TRUE(Near(At(x, 540), Sky)) << "picture at x " << x;
    float scale = 1080.0f / 784.0f;
    EXPECT_TRUE(Near(At(1200, 540), Green)) << "common container over the main one";
    EXPECT_TRUE(Near(At(1200 + int(150 * scale), 540), Red));
    EXPECT_TRUE(Near(At(1200 + int(250 * scale), 540), Sky));
}

TEST_F(ComposedFrame, SquareFullScreenHasBarsAboveAndBelow) {
    Build(1000, 1000, true);
    Square(true, 400, Red);
    Draw("composed-1000x1000");
    for (int y : {0, 60, 124, 876, 940, 999})
        EXPECT_TRUE(Near(At(500, y), Engine::Color::Black())) << "bar at y " << y;
    for (int y : {126, 200, 873})
        EXPECT_TRUE(Near(At(100, y), Sky)) << "picture at y " << y;
    EXPECT_TRUE(Near(At(500, 500), Red));
}

TEST_F(ComposedFrame, CapturesAndCustomRendering) {
    Build(1152, 784, false);
    Square(true, 400, Red);
    Draw("composed-window");
    ASSERT_TRUE(GameCanvas::RenderTexture());
    EXPECT_EQ(GameCanvas::RenderTexture()->Name(), "GameCanvas.RenderTexture");
    EXPECT_EQ(GameCanvas::OverlayRenderTexture()->Width(), 1152);

    // A capture of the canvas alone, owned by a scope: transparent around the card.
    auto scope = Engine::New<Gallery>();
    int pooled = Engine::RenderTexture::TemporariesInUse();
    auto capture = GameCanvas::CaptureToRenderTexture(*scope, "Card capture", true, nullptr, int(UiLayerBit));
    EXPECT_EQ(capture->RenderTexture()->Name(), "Card capture");
    auto picture = GameCanvas::RenderTextureToTexture2D(capture->RenderTexture());
    EXPECT_EQ(picture->GetPixel32(576, 392), Engine::Color32::From(Red));
    EXPECT_EQ(picture->GetPixel32(20, 20).r, 0);
    EXPECT_EQ(Engine::RenderTexture::TemporariesInUse(), pooled + 1);
    scope->Delete();
    EXPECT_TRUE(capture->IsReleased());
    EXPECT_EQ(Engine::RenderTexture::TemporariesInUse(), pooled) << "the scope hands the capture back";

    // A custom render replaces the copy to the screen; none brings the copy back.
    int calls = 0;
    GameCanvas::SetCustomRenderMethod([&] { ++calls; });
    Draw("composed-custom");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(At(576, 392), Engine::Color::White())) << "the final pass clears to white first";
    GameCanvas::SetCustomRenderMethod(nullptr);
    Draw("composed-restored");
    EXPECT_TRUE(Near(At(576, 392), Red));
}

// The composed texture keeps its storage through the frames of ordinary play drawn straight
// into the window, while the overlay gives its own back; the next composed frame draws it anew
// from its clear, so nothing of the picture it held before shows.
TEST_F(ComposedFrame, TheComposedTextureKeptBetweenUsesShowsOnlyItsNewFrame) {
    Build(1152, 784, false);
    auto& card = Square(true, 400, Red);
    Draw("kept-first");
    ASSERT_TRUE(Near(At(576 + 150, 392), Red));
    const auto composed = GameCanvas::RenderTexture();
    ASSERT_TRUE(composed && composed->IsCreated());
    Engine::Graphics::ClearRenderTarget(GameCanvas::OverlayRenderTexture(), true, false,
                                        Engine::Color(0, 0, 0, 0));
    ASSERT_TRUE(GameCanvas::OverlayRenderTexture()->IsCreated());

    // Three seconds of frames in which nothing draws into either or reads them.
    for (int frame = 0; frame < 180; ++frame) {
        Engine::RenderTexture::DropUnusedTemporaries(120);
        Engine::Application::BeforeRender().Raise();
    }
    EXPECT_TRUE(composed->IsCreated()) << "the composed texture keeps its storage";
    EXPECT_FALSE(GameCanvas::OverlayRenderTexture()->IsCreated()) << "the overlay gives its own back";
    EXPECT_EQ(GameCanvas::RenderTexture(), composed);

    // A smaller card of another colour: the old card's pixels are not left beside it.
    card.SetColor(Green);
    Engine::UI::RectOf(card.Owner()).SetSizeDelta({100, 100});
    Draw("kept-again");
    EXPECT_TRUE(Near(At(576, 392), Green));
    EXPECT_TRUE(Near(At(576 + 150, 392), Sky)) << "the picture held before";
    EXPECT_TRUE(Near(At(10, 10), Sky));
}

// A frame that nothing but the rig's cameras draws into goes straight into the window: the same
// pixels as the composed frame, without touching the composed texture. A step that joins the
// final pass during the frame finds what was drawn so far in the composed texture, as always.
TEST_F(ComposedFrame, AFrameNothingElseDrawsIntoGoesStraightToTheWindow) {
    Build(1152, 784, false);
    Square(true, 400, Red);
    Draw("straight-composed");
    const auto composed = pixels;
    auto composedAt = [](int x, int y) {
        auto p = Engine::RenderTarget::ReadPixels(GameCanvas::RenderTexture(), x, y, 1, 1);
        return Engine::Color32{p[0], p[1], p[2], p[3]};
    };

    Engine::Graphics::ClearRenderTarget(GameCanvas::RenderTexture(), true, true, Green);
    DrawFrame("straight");
    EXPECT_EQ(pixels, composed) << "the same picture";
    EXPECT_TRUE(Near(composedAt(576, 392), Green)) << "nothing was drawn into the composed texture";
    EXPECT_EQ(GameCanvas::MainCamera()->TargetTexture(), GameCanvas::RenderTexture());
    EXPECT_EQ(GameCanvas::CanvasCamera()->TargetTexture(), GameCanvas::RenderTexture())
        << "the cameras are back on it after the frame";

    // An overlay step added while the world draws: the frame is composed after all.
    auto* final = Tech::Vexel::FinalCamera::Instance();
    Engine::Subscription overlay;
    Engine::Color32 centre{}, corner{};
    auto joining = GameCanvas::MainCamera()->PostRender.Add([&](Engine::Camera&) {
        if (!overlay)
            overlay = final->OverlayRender.Add([&] {
                centre = composedAt(576, 392);
                corner = composedAt(10, 10);
            });
    });
    DrawFrame("joined");
    EXPECT_EQ(pixels, composed);
    EXPECT_TRUE(Near(centre, Red)) << "the step finds the canvas in the composed texture";
    EXPECT_TRUE(Near(corner, Sky)) << "and the world drawn before it joined";

    // With the step on the pass from the start, the frame is composed from the start.
    Engine::Graphics::ClearRenderTarget(GameCanvas::RenderTexture(), true, true, Green);
    corner = {};
    DrawFrame("composed");
    EXPECT_EQ(pixels, composed);
    EXPECT_TRUE(Near(corner, Sky));
    GameCanvas::MainCamera()->PostRender.Remove(joining);
    final->OverlayRender.Remove(overlay);
}

// The teacher's screens are drawn by a camera of their own, which the final pass draws under the
// canvas, or over it while a lesson's game shows. It is one of the rig's cameras, so the frame
// still goes straight into the window, with the same pixels as a composed one.
TEST_F(ComposedFrame, ThePlatformCameraDrawsUnderOrOverTheCanvasStraightIntoTheWindow) {
    Build(1152, 784, false);
    Square(true, 200, Red);
    constexpr int PlatformLayer = 20;
    auto cameraObject = Engine::SceneObject::Create("PlatformCamera");
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetDepth(1);
    camera.SetClearFlags(Engine::CameraClearFlags::Depth);
    camera.SetCullingMask(1u << PlatformLayer);
    camera.SetEnabled(false); // drawn by the final pass alone
    auto platformCanvas = Engine::UI::CreateUIObject("Platform canvas");
    platformCanvas->SetLayer(PlatformLayer);
    auto& canvas = platformCanvas->AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    auto panel = Engine::UI::CreateUIObject("Panel");
    panel->SetLayer(PlatformLayer);
    panel->GetTransform().SetParent(&platformCanvas->GetTransform(), false);
    auto& rect = Engine::UI::RectOf(*panel);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({400, 400});
    rect.SetAnchoredPosition({0, 0});
    panel->AddComponent<Engine::UI::Image>().SetColor(Green);
    GameCanvas::SetPlatformCamera(&camera);
    auto* final = Tech::Vexel::FinalCamera::Instance();
    auto composedCentre = [] {
        auto p = Engine::RenderTarget::ReadPixels(GameCanvas::RenderTexture(), 576, 392, 1, 1);
        return Engine::Color32{p[0], p[1], p[2], p[3]};
    };
    const auto blue = Engine::Color::Hex(0x2050D0);
    for (bool over : {false, true}) {
        final->PlatformOverCanvas = over;
        Engine::Graphics::ClearRenderTarget(GameCanvas::RenderTexture(), true, true, blue);
        DrawFrame(over ? "platform-over" : "platform-under");
        EXPECT_TRUE(Near(At(576, 392), over ? Green : Red)) << (over ? "over" : "under") << " the canvas";
        EXPECT_TRUE(Near(At(576 + 150, 392), Green)) << "the panel round the card";
        EXPECT_TRUE(Near(At(20, 20), Sky)) << "the world under both";
        EXPECT_TRUE(Near(composedCentre(), blue)) << "nothing was drawn into the composed texture";
    }
    final->PlatformOverCanvas = false;
    GameCanvas::SetPlatformCamera(nullptr);
}

// A canvas that hides all beneath it over the whole picture (a 2D screen's backdrop) leaves the
// world's camera and the background's clear out of the frame, in the same picture; they draw
// again as soon as anything of theirs could show: the backdrop faded or short of an edge, or a
// step of the final pass that could read the picture beneath.
TEST_F(ComposedFrame, TheWorldUnderAFullScreenOpaqueCanvasIsLeftOut) {
    Build(1152, 784, false);
    auto object = Engine::UI::CreateUIObject("Backdrop");
    GameCanvas::ParentToCanvas(object->GetTransform(), true, false);
    auto& rect = Engine::UI::RectOf(*object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    auto& backdrop = object->AddComponent<Engine::UI::Image>();
    backdrop.SetColor(Green);
    Square(true, 200, Red);
    // The colour clears of the frame: the world's and the background's cameras clear theirs, and
    // the plain backdrop over the whole picture is one, cleared in its colour in place of drawn.
    auto colourClears = [&](const std::string& name) {
        Engine::GraphicsDevice::RecordCalls(true);
        DrawFrame(name);
        Engine::GraphicsDevice::RecordCalls(false);
        int clears = 0;
        for (const auto& call : Engine::GraphicsDevice::TakeRecordedCalls())
            clears += call.kind == Engine::RecordedCall::Kind::Clear && call.color;
        return clears;
    };
    EXPECT_EQ(colourClears("covered"), 1);
    EXPECT_TRUE(Near(At(20, 20), Green));
    EXPECT_TRUE(Near(At(576, 392), Red));

    backdrop.SetColor(Engine::Color(Green.r, Green.g, Green.b, 0.5f));
    EXPECT_GT(colourClears("covered-faded"), 0);
    EXPECT_TRUE(
        Near(At(20, 20), Engine::Color((Green.r + Sky.r) / 2, (Green.g + Sky.g) / 2, (Green.b + Sky.b) / 2)))
        << "the world through the faded backdrop";

    backdrop.SetColor(Green);
    rect.SetSizeDelta({-40, 0});
    EXPECT_GT(colourClears("covered-short"), 0);
    EXPECT_TRUE(Near(At(10, 392), Sky)) << "the world beside the backdrop";

    rect.SetSizeDelta({0, 0});
    auto* final = Tech::Vexel::FinalCamera::Instance();
    auto step = final->PreRender.Add([] {});
    EXPECT_GT(colourClears("covered-with-a-step"), 1);
    final->PreRender.Remove(step);
    EXPECT_EQ(colourClears("covered-again"), 1);
    EXPECT_TRUE(Near(At(20, 20), Green));
}

// A frame prepared under a loading screen draws in both forms the next frames may take: straight
// into the window, as the loading screen's own frames go, and composed, as a panel over the world
// or a transition makes them. A software rasteriser makes its code for each kind of target a
// program draws into, so the first composed frame after the loading screen has nothing left to
// make. Each form touches one pixel of each view. Under a step that keeps the frame composed (a
// change of area's iris, prepared as it starts to open), the first form still goes straight, as
// the frames after the iris will, and only the composed form draws the step.
TEST_F(ComposedFrame, APreparedFrameDrawsStraightAndComposed) {
    Build(1152, 784, false);
    Square(true, 400, Red);
    Draw("prepared-before");
    auto composedAt = [](int x, int y) {
        auto p = Engine::RenderTarget::ReadPixels(GameCanvas::RenderTexture(), x, y, 1, 1);
        return Engine::Color32{p[0], p[1], p[2], p[3]};
    };
    auto& drawer = Engine::FrameDrawer::Instance();
    Engine::Graphics::ClearRenderTarget(GameCanvas::RenderTexture(), true, true, Green);
    Square(true, 100, Red); // something new to prepare
    int prepared = drawer.PreparedFrames();
    int straight = 0, composed = 0;
    auto counting = GameCanvas::MainCamera()->PostRender.Add([&](Engine::Camera& camera) {
        ++(camera.TargetTexture() == GameCanvas::RenderTexture() ? composed : straight);
    });
    drawer.PrepareFrame(1152, 784);
    EXPECT_EQ(drawer.PreparedFrames(), prepared + 1);
    EXPECT_EQ(straight, 1) << "the frame as it stands goes straight";
    EXPECT_EQ(composed, 1) << "and once more composed";
    EXPECT_TRUE(Near(composedAt(0, 0), Sky)) << "the composed form drew its one pixel";
    EXPECT_TRUE(Near(composedAt(576, 392), Green)) << "and nothing more";
    EXPECT_TRUE(drawer.MayDrawStraight());
    EXPECT_EQ(GameCanvas::MainCamera()->TargetTexture(), GameCanvas::RenderTexture());

    auto* final = Tech::Vexel::FinalCamera::Instance();
    int overlays = 0;
    auto cover = final->OverlayRender.Add([&] { ++overlays; });
    straight = composed = 0;
    drawer.PrepareFrame(1152, 784, true);
    final->OverlayRender.Remove(cover);
    GameCanvas::MainCamera()->PostRender.Remove(counting);
    EXPECT_EQ(straight, 1) << "under a cover on the final pass, still once straight";
    EXPECT_EQ(composed, 1) << "and once composed";
    EXPECT_EQ(overlays, 1) << "the cover drawn in the composed form only";
    EXPECT_FALSE(drawer.PreparingStraight());
    EXPECT_EQ(GameCanvas::MainCamera()->TargetTexture(), GameCanvas::RenderTexture());
}

// A book captures its next page right after laying it out: the capture shows the canvas as it
// stands then, not as the frame's update last built it, without the common container's
// buttons unless it asks for them; a forced update moves no fade on.
TEST_F(ComposedFrame, ACaptureShowsWhatWasChangedSinceTheFramesUpdate) {
    Build(1152, 784, false);
    auto& card = Square(true, 400, Red);
    auto& button = Square(false, 100, Engine::Color::White());
    Engine::UI::RectOf(button.Owner()).SetAnchoredPosition({400, 0});
    Draw("capture-before-change");
    auto scope = Engine::New<Gallery>();
    auto pixel = [](const Engine::Ref<Tech::Vexel::ManagedRenderTexture>& capture, int x) {
        return GameCanvas::RenderTextureToTexture2D(capture->RenderTexture())->GetPixel32(x, 392);
    };
    card.SetColor(Green);
    auto changed = GameCanvas::CaptureToRenderTexture(*scope, "changed", false, nullptr, int(UiLayerBit));
    EXPECT_EQ(pixel(changed, 576), Engine::Color32::From(Green));
    EXPECT_NE(pixel(changed, 976), Engine::Color32::From(Engine::Color::White()))
        << "the common container's button is left out";
    EXPECT_TRUE(button.Owner().ActiveInHierarchy()) << "and back after the capture";
    auto withButtons = GameCanvas::CaptureToRenderTexture(*scope, "buttons", true, nullptr, int(UiLayerBit));
    EXPECT_EQ(pixel(withButtons, 976), Engine::Color32::From(Engine::Color::White()));
    Engine::UI::RectOf(card.Owner()).SetAnchoredPosition({10000, 10000});
    auto moved = GameCanvas::CaptureToRenderTexture(*scope, "moved", false, nullptr, int(UiLayerBit));
    EXPECT_NE(pixel(moved, 576), Engine::Color32::From(Green))
        << "a card moved out of sight is not in the picture";

    card.CrossFadeAlpha(0, 1, true);
    for (int i = 0; i < 5; ++i)
        Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(card.Renderer().GetColor().a, 1) << "only the frame's update moves a fade on";
    scope->Delete();
}

// The flat games' picture: a world canvas on a layer of its own, seen by the world's camera
// made orthographic, photographed without the layers the camera is not asked for.
TEST_F(ComposedFrame, ARectOfAWorldCanvasIsWhatTheCameraShowsOfItsLayers) {
    Build(1152, 784, false);
    constexpr int FlatLayer = 19;
    auto& camera = *GameCanvas::MainCamera();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.3f);
    camera.SetClearFlags(Engine::CameraClearFlags::Nothing);
    camera.SetCullingMask(1u << FlatLayer);
    camera.GetTransform().SetPosition({0, 0, -10});

    auto canvasObject = Engine::UI::CreateUIObject("Flat canvas");
    canvasObject->SetLayer(FlatLayer);
    canvasObject->GetTransform().SetPosition({0, 0, 5});
    canvasObject->GetTransform().SetLocalScale(glm::vec3(0.01f));
    Engine::UI::RectOf(*canvasObject).SetSizeDelta({1340, 1000});
    auto& canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    canvas.SetWorldCamera(&camera);
    auto part = [&](const char* name, Engine::SceneObject& parent, glm::vec2 size, glm::vec2 at,
                    Engine::Color colour) -> Engine::UI::RectTransform& {
        auto object = Engine::UI::CreateUIObject(name);
        object->SetLayer(FlatLayer);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = Engine::UI::RectOf(*object);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        object->AddComponent<Engine::UI::Image>().SetColor(colour);
        return rect;
    };
    // The picture: 4 by 3 world units, red on the left and green on the right, off the middle.
    auto& picture = part("Picture", *canvasObject, {400, 300}, {100, 50}, Engine::Color::White());
    part("Left", picture.Owner(), {200, 300}, {-100, 0}, Red);
    part("Right", picture.Owner(), {200, 300}, {100, 0}, Green);
    // A card over it on the interface's layer, which the world camera does not draw.
    Square(true, 300, Engine::Color::Black());
    Draw("world-canvas-frame");

    auto scope = Engine::New<Gallery>();
    auto photo = GameCanvas::RenderRectTransformToTexture(*scope, picture, "picture", camera, 1 << FlatLayer);
    EXPECT_EQ(photo->RenderTexture()->Name(), "picture");
    auto pixels = GameCanvas::RenderTextureToTexture2D(photo->RenderTexture());
    const float perUnit = 784 / 10.6f;
    EXPECT_NEAR(pixels->Width(), 4 * perUnit, 2);
    EXPECT_NEAR(pixels->Height(), 3 * perUnit, 2);
    const int w = pixels->Width(), h = pixels->Height();
    for (int y : {2, h / 2, h - 3}) {
        for (int x : {2, w / 4, w / 2 - 3})
            EXPECT_TRUE(Near(pixels->GetPixel32(x, y), Red)) << x << ", " << y;
        for (int x : {w / 2 + 3, 3 * w / 4, w - 3})
            EXPECT_TRUE(Near(pixels->GetPixel32(x, y), Green)) << x << ", " << y;
    }
    // Off the camera's view there is nothing to photograph.
    picture.SetAnchoredPosition({5000, 0});
    Engine::UI::CanvasSystem::Update(1152, 784);
    EXPECT_THROW(GameCanvas::RenderRectTransformToTexture(*scope, picture, "gone", camera, 1 << FlatLayer),
                 Engine::InvalidOperationError);
    scope->Delete();
}

} // namespace
