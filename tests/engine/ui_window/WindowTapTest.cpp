/*
 * Clicks real buttons in a real window: xdotool, run as a separate process, finds the window by
 * its title and clicks in it, while this process keeps running frames until the button's handler
 * has counted. The fixture opens the window before the graphics device, and its hand-written frame
 * carries input to the scene, the canvas and the screen. A counter the handler raises, passed to
 * Click by reference, tells the waiting loop that the click has made the whole way.
 */
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// posix_spawnp is handed this process's environment, so xdotool sees the same display settings.
extern char** environ;

namespace Engine::UI {
namespace {

// SetUp gives the window this title and Click searches for it, so both must use the one constant.
constexpr const char* Title = "Wrenfold canvas tap";

/// Starts xdotool with its arguments as they are, no shell between.
pid_t Spawn(const std::vector<std::string>& args) {
    // The pointers lead into the strings of args, which outlive the call; posix_spawnp wants them
    // non-const but does not write through them.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The null pointer marks the end of the argument list.
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns an error number, not -1; any failure becomes -1 here, which Click's
    // check for a positive pid catches.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

class WindowTap : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.Title = Title;
        options.Resizable = false;
        options.VSync = false;
        // Click takes the height from Size() while the test scales by DrawableSize(), so the two
        // have to count the same pixels.
        options.HighDpi = false;
        window = Window::Open(options);
        GraphicsDevice::Initialize();
        glm::ivec2 size = window->DrawableSize();
        RenderTarget::SetScreen(0, size.x, size.y);
        Input::Reset();
    }
    void TearDown() override {
        // The reverse of SetUp: scene objects go while the device still exists, and the window
        // goes last.
        SceneManager::Reset();
        GraphicsDevice::Shutdown();
        window = nullptr;
    }

    void Frame() {
        // Events are pumped before the input frame and the scene update, and the canvas is updated
        // after both, so what is drawn includes this frame's changes.
        window->PumpEvents();
        Time::BeginFrame(1.0 / 60);
        Input::BeginFrame();
        SceneManager::RunUpdate();
        SceneManager::RunLateUpdate();
        glm::ivec2 size = window->DrawableSize();
        CanvasSystem::Update(float(size.x), float(size.y));
        GraphicsDevice::SetViewport(0, 0, size.x, size.y);
        GraphicsDevice::Clear(true, true, true, Color::Hex(0x9ED8F0));
        CanvasSystem::RenderOverlays(float(size.x), float(size.y));
        window->Present();
        SceneManager::FlushDestroyed();
    }

    /// Clicks at a point of the window (origin lower left, as the canvas counts), running
    /// frames until xdotool is done and the click has come through.
    void Click(glm::vec2 at, const int& counter) {
        const char* tool = std::getenv("XDOTOOL");
        int before = counter;
        // xdotool counts y downwards from the top: in a window 784 high, y 350 from below becomes
        // 434.
        int top = window->Size().y - int(at.y);
        // With --sync the search waits until a window matches, and %1 stands for the first one
        // found, so the coordinates are relative to that window.
        pid_t pid = Spawn({tool ? tool : "xdotool", "search", "--sync", "--name", Title, "mousemove",
                           "--window", "%1", std::to_string(int(at.x)), std::to_string(top), "click", "1"});
        ASSERT_GT(pid, 0) << "xdotool could not be started";
        bool exited = false;
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The wait has to run frames, as a blocking waitpid would leave the click unpumped and the
        // handler uncalled.
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            // WNOHANG returns 0 while the child runs. Once it has been reaped its pid must not be
            // waited for again, hence the flag.
            if (!exited && waitpid(pid, &status, WNOHANG) == pid)
                exited = true;
            // Either can come first, the exit or the click, so both are needed. If the counter
            // never moves, the loop ends at the deadline and the test's own expectations report
            // it.
            if (exited && counter != before)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(exited) << "xdotool did not finish";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
        // A few more frames, so that a click that would wrongly reach a second button can.
        for (int i = 0; i < 5; ++i)
            Frame();
    }

    Ref<Window> window;
};

TEST_F(WindowTap, AClickReachesOnlyTheUpperOfTwoOverlappingButtons) {
    auto canvas = CreateScreenCanvas("Canvas", {1152, 784});
    auto system = CreateUIObject("EventSystem");
    system->AddComponent<EventSystem>();
    system->AddComponent<InputModule>();
    int lowerClicks = 0, upperClicks = 0, clicks = 0;
    // The handler's reference to count binds to the caller's variable, so it stays valid after
    // make has returned.
    auto make = [&](const char* name, glm::vec2 position, Color colour, int& count) {
        auto object = CreateUIObject(name, canvas.Get());
        auto& rect = RectOf(*object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({300, 200});
        rect.SetAnchoredPosition(position);
        object->AddComponent<Image>().SetColor(colour);
        object->AddComponent<Button>().OnClick.Add([&count, &clicks] {
            ++count;
            ++clicks;
        });
    };
    // Lower covers x 200 to 500 and y 200 to 400, Upper x 350 to 650 and y 300 to 500; they share
    // x 350 to 500, y 300 to 400.
    make("Lower", {200, 200}, Color::Hex(0xF29E4C), lowerClicks);
    make("Upper", {350, 300}, Color::Hex(0x7CC47F), upperClicks);
    for (int i = 0; i < 5; ++i)
        Frame();
    // The canvas is scaled to the window; find where the buttons are in window pixels.
    float scale = window->DrawableSize().y / 784.0f;
    // (420, 350) lies in the shared part, so both buttons are under the pointer and just the upper
    // may count.
    Click(glm::vec2(420, 350) * scale, clicks);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    // (250, 230) lies in Lower alone, which shows that it can be clicked at all.
    Click(glm::vec2(250, 230) * scale, clicks);
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 1);
}

} // namespace
} // namespace Engine::UI
