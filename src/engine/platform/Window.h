#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include "engine/core/Errors.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct WindowOptions {
    std::string Title = "Wrenfold";
    int Width = 1152;
    int Height = 784;
    bool Resizable = true;
    bool FullScreen = false;
    bool HighDpi = true;
    /// Whether to make an OpenGL ES 3.0 context for drawing.
    bool Graphics = true;
    bool VSync = true;
};

/// What one pump of the window's events reported besides input.
struct WindowEvents {
    bool QuitRequested = false;
    /// Set when the state changed during the pump.
    std::optional<bool> Paused;
    std::optional<bool> Focused;
    bool Resized = false;
};

/// Pixels read back from a drawn frame: 8-bit RGBA, top row first.
struct FramePixels {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

/// The application's window and its drawing context. The null form has a size and nothing
/// else: no display, no context, no events.
class Window : public Object {
public:
    /// An SDL window, with an OpenGL ES 3.0 context when asked; throws GraphicsUnavailable
    /// when no usable context can be made, or Error when no window can.
    static Ref<Window> Open(const WindowOptions& options);
    static Ref<Window> Null(int width = 1152, int height = 784);

    /// Size in window coordinates.
    virtual glm::ivec2 Size() const = 0;
    /// Size in pixels of the drawing surface; larger than Size on high-DPI displays.
    virtual glm::ivec2 DrawableSize() const = 0;
    /// Dots per inch of the display the window is on, as it reports them; 96 when it does not.
    virtual float Dpi() const = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    /// The picture the desktop shows for the window: 8-bit RGBA, top row first. The null form
    /// has no desktop to show it and keeps nothing.
    virtual void SetIcon(const FramePixels& picture) = 0;
    /// Changes the size in window coordinates (ignored while full screen).
    virtual void SetSize(int width, int height) = 0;
    virtual void Minimise() = 0;
    /// The null form remembers a Minimise until the size is set again.
    virtual bool IsMinimised() const = 0;
    virtual bool HasGraphics() const = 0;
    /// The GL renderer's name, or empty.
    virtual std::string GraphicsName() const = 0;
    /// Reads the drawn frame before it is presented; empty without a context.
    virtual FramePixels ReadPixels() const = 0;
    /// Moves the drawn frame to the screen.
    virtual void Present() = 0;
    /// Reads the pending events: input goes to Input, the rest is returned.
    virtual WindowEvents PumpEvents() = 0;
    /// Keeps the display awake (true) or lets it follow the system's setting.
    virtual void KeepAwake(bool awake) = 0;
    virtual bool IsNull() const = 0;
};

/// No usable OpenGL ES 3.0 context: the message says why in one line.
class GraphicsUnavailable : public Error {
public:
    using Error::Error;
};

} // namespace Engine
