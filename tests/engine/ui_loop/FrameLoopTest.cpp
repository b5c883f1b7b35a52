#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"

namespace Engine::UI {
namespace {

/// A run that draws no frames (as the driver's) still draws what code asks for outside them: a
/// camera photographing the interface into a texture before any frame was drawn. First in the
/// file, while no frame of this process has readied the device.
TEST(CanvasInTheFrameLoop, ACameraDrawsIntoATextureBeforeAnyFrameIsDrawn) {
    ApplicationOptions options;
    options.Window.Width = 160;
    options.Window.Height = 120;
    options.Window.VSync = false;
    options.SkipDrawing = true;
    options.FixedStep = 1.0 / 60;
    Application::Start(options);
    FrameDrawer::Install();

    auto photographer = SceneObject::Create("Photographer");
    auto& camera = photographer->AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Hex(0x2050C0));
    auto target = New<RenderTexture>(64, 48, 24);
    camera.SetTargetTexture(target);
    auto canvas = CreateScreenCanvas("Canvas", {64, 48});
    auto& drawn = *canvas->GetComponent<Canvas>();
    drawn.SetRenderMode(RenderMode::ScreenSpaceCamera);
    drawn.SetWorldCamera(&camera);
    auto object = CreateUIObject("Half", canvas.Get());
    auto& rect = RectOf(*object);
    rect.SetAnchors({0, 0}, {0.5f, 1});
    rect.SetSizeDelta({0, 0});
    object->AddComponent<Image>().SetColor(Color::Hex(0xE03C31));
    CanvasSystem::Update(64, 48);
    camera.Render();

    auto pixels = RenderTarget::ReadPixels(target, 0, 0, 64, 48);
    auto at = [&](int x, int y) { return &pixels[(size_t(y) * 64 + size_t(x)) * 4]; };
    EXPECT_EQ(at(10, 24)[0], 0xE0) << "the image on the left";
    EXPECT_EQ(at(10, 24)[1], 0x3C);
    EXPECT_EQ(at(54, 24)[2], 0xC0) << "the background on the right";
    EXPECT_EQ(FrameDrawer::Instance().PreparedFrames(), 0);
    // The camera's buffers go while the window's context is still there.
    photographer = nullptr, canvas = nullptr, object = nullptr, target = nullptr;
    SceneManager::Reset();
    Object::FreePending();
    Application::Stop();
}

/// The canvas inside the real frame loop: updated and drawn by it, tapped through it.
TEST(CanvasInTheFrameLoop, UpdatesDrawsAndTakesTaps) {
    ApplicationOptions options;
    options.Window.Width = 640;
    options.Window.Height = 480;
    options.Window.VSync = false;
    options.FixedStep = 1.0 / 60;
    Application::Start(options);
    FrameDrawer::Install();
    CanvasSystem::Install();
    CanvasSystem::Install();

    auto canvas = CreateScreenCanvas("Canvas", {640, 480});
    auto system = CreateUIObject("EventSystem");
    system->AddComponent<EventSystem>();
    system->AddComponent<InputModule>();
    auto object = CreateUIObject("Button", canvas.Get());
    auto& rect = RectOf(*object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({240, 120});
    rect.SetAnchoredPosition({200, 150});
    object->AddComponent<Image>().SetColor(Color::Hex(0x7CC47F));
    int clicks = 0;
    object->AddComponent<Button>().OnClick.Add([&clicks] { ++clicks; });

    glm::ivec2 size = Application::GetWindow().DrawableSize();
    glm::vec2 centre = glm::vec2(320, 210) * (float(size.y) / 480.0f);
    Application::Step();
    Input::QueueMouseMove(centre);
    Input::QueueMouseButton(0, true, centre);
    Application::Step();
    Input::QueueMouseButton(0, false, centre);
    Application::Step();
    Application::Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(FrameDrawer::Instance().LastFrame().drawCalls, 1) << "the overlay canvas drew in the frame";

    // A fade moves on once a drawn frame, though the canvases update twice in it: half its
    // time gone, half its way gone.
    auto& image = *object->GetComponent<Image>();
    image.CrossFadeAlpha(0, 1, false);
    for (int i = 0; i < 30; ++i)
        Application::Step();
    EXPECT_NEAR(image.Renderer().GetColor().a, 0.5f, 0.05f);
    SceneManager::Reset();
    Application::Stop();
}

} // namespace
} // namespace Engine::UI
