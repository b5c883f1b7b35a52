#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"

namespace Engine::UI {
namespace {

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
    SceneManager::Reset();
    Application::Stop();
}

} // namespace
} // namespace Engine::UI
