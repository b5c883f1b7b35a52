/*
 * Implements the Window interface twice: SdlWindow over SDL with an optional OpenGL ES context,
 * and NullWindow, which keeps a size and two flags in memory and shows nothing. Window::Open and
 * Window::Null choose between them, and callers see only the interface. In the SDL form PumpEvents
 * drains SDL's queue: window state goes back to the caller in WindowEvents, while mouse, touch,
 * key and text events go to Input's queues as they are read. Pointer positions reach Input in
 * drawable pixels with the origin at the bottom left.
 */
#include "engine/platform/Window.h"

#include "engine/input/Input.h"
#include "engine/platform/GlContextRequest.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {

namespace {

// The cast relies on KeyCode giving these keys the same numbers as SDL, which uses the character's
// own code for them. Capitals are folded, 'A' (65) to 'a' (97), so that a letter has one code. An
// unlisted key gives None, which PumpEvents drops.
KeyCode ToKeyCode(SDL_Keycode key) {
    if ((key >= 32 && key <= 126) || key == 8 || key == 9 || key == 13 || key == 27 || key == 127) {
        if (key >= 'A' && key <= 'Z')
            key += 'a' - 'A';
        return static_cast<KeyCode>(key);
    }
    // SDL numbers keypad 1 to 9 in a row with 0 after 9, so 0 is left to the switch. Keypad 5 is 4
    // past SDLK_KP_1 and becomes Keypad1 + 4; KeyCode must keep the keypad digits and the F keys
    // in the same unbroken order.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
    }
}

// SDL counts left, middle and right as 1, 2 and 3; here right is 1 and middle is 2. Other buttons
// give -1, which PumpEvents ignores.
int ToButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

class SdlWindow : public Window {
public:
    explicit SdlWindow(const WindowOptions& options) : _fullScreen(options.FullScreen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw GraphicsUnavailable(std::string("No display for a window: ") + SDL_GetError());
        _initialised = true;
        uint32_t flags = SDL_WINDOW_SHOWN;
        if (options.Resizable)
            flags |= SDL_WINDOW_RESIZABLE;
        if (options.FullScreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (options.HighDpi)
            flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.Graphics) {
            flags |= SDL_WINDOW_OPENGL;
            // Comes before SDL_CreateWindow, because SDL sets up the window from the GL attributes
            // in force by then.
            RequestGameContext();
        }
        _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.Width, options.Height, flags);
        if (!_window) {
            std::string why = SDL_GetError();
            if (options.Graphics)
                throw GraphicsUnavailable("No usable OpenGL ES 3.0 (" + why + ")");
            throw Error("Cannot open a window (" + why + ")");
        }
        if (options.Graphics) {
            _context = SDL_GL_CreateContext(_window);
            if (!_context)
                throw GraphicsUnavailable(std::string("No usable OpenGL ES 3.0 (") + SDL_GetError() + ")");
            SDL_GL_MakeCurrent(_window, _context);
            // epoxy answers for the current context, so this must follow SDL_GL_MakeCurrent.
            // Versions come as major times ten plus minor: 20 is refused and reported as "GL ES
            // 2.0", and desktop GL is refused at any version.
            if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
                int version = epoxy_gl_version();
                throw GraphicsUnavailable("No usable OpenGL ES 3.0 (the driver offers " +
                                          std::string(epoxy_is_desktop_gl() ? "desktop GL " : "GL ES ") +
                                          std::to_string(version / 10) + "." + std::to_string(version % 10) +
                                          ")");
            }
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            _graphicsName = renderer ? renderer : "";
            SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
        }
        // SDL sends SDL_TEXTINPUT, which PumpEvents passes on as typed text, only while text input
        // is on.
        SDL_StartTextInput();
    }

    ~SdlWindow() override {
        // The context goes before its window, and both before the video subsystem they depend on.
        if (_context)
            SDL_GL_DeleteContext(_context);
        if (_window)
            SDL_DestroyWindow(_window);
        if (_initialised)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    glm::ivec2 Size() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        return {w, h};
    }
    // Differs from Size() on a high-DPI display: a 1152 x 784 window at scale 2 has 2304 x 1568
    // drawable pixels. Without a context the two are the same.
    glm::ivec2 DrawableSize() const override {
        int w = 0, h = 0;
        if (_context)
            SDL_GL_GetDrawableSize(_window, &w, &h);
        else
            SDL_GetWindowSize(_window, &w, &h);
        return {w, h};
    }
    float Dpi() const override {
        float dpi = 0.0f;
        int display = SDL_GetWindowDisplayIndex(_window);
        // The negated comparison also turns away NaN, so the result is always above zero.
        if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f))
            return 96.0f;
        return dpi;
    }
    bool IsFullScreen() const override { return _fullScreen; }
    void SetFullScreen(bool fullScreen) override {
        // The flag follows only when SDL accepts the change, so a refusal leaves IsFullScreen() as
        // it was.
        if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            _fullScreen = fullScreen;
    }
    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(_window, title.c_str()); }
    void SetIcon(const FramePixels& picture) override {
        // The surface below reads Width * Height * 4 bytes straight from this buffer, so the size
        // must match exactly: 32 x 32 needs 4096. The casts to size_t keep the product from
        // overflowing int.
        if (picture.Width <= 0 || picture.Height <= 0 ||
            picture.Rgba.size() != size_t(picture.Width) * size_t(picture.Height) * 4)
            throw InvalidArgumentError("A window icon needs " + std::to_string(picture.Width) + " x " +
                                       std::to_string(picture.Height) + " RGBA pixels");
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.Rgba.data()), picture.Width,
                                               picture.Height, 32, picture.Width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr)
            throw Error(std::string("The window icon cannot be made: ") + SDL_GetError());
        // SDL copies the picture, so the surface can go at once; freeing it leaves Rgba, which it
        // only borrowed, alone.
        SDL_SetWindowIcon(_window, surface);
        SDL_FreeSurface(surface);
    }
    void SetSize(int width, int height) override {
        if (width > 0 && height > 0)
            SDL_SetWindowSize(_window, width, height);
    }
    void Minimise() override { SDL_MinimizeWindow(_window); }
    bool IsMinimised() const override { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0; }
    bool HasGraphics() const override { return _context != nullptr; }
    std::string GraphicsName() const override { return _graphicsName; }
    FramePixels ReadPixels() const override {
        FramePixels frame;
        if (!_context)
            return frame;
        // Drawable pixels, not window units, or a high-DPI frame would be cut off.
        glm::ivec2 size = DrawableSize();
        frame.Width = size.x;
        frame.Height = size.y;
        std::vector<uint8_t> bottomUp(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
        // The drawing device keeps track of what it bound: it finds it bound again.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        // Framebuffer 0 is the window's own. Read it before Present: after a swap the back
        // buffer's content is undefined.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        frame.Rgba.resize(bottomUp.size());
        size_t row = static_cast<size_t>(size.x) * 4;
        // GL delivers the bottom row first, while the returned frame starts with the top row: at
        // height 3, row 0 is copied from row 2.
        for (int y = 0; y < size.y; ++y)
            std::copy_n(bottomUp.data() + static_cast<size_t>(size.y - 1 - y) * row, row,
                        frame.Rgba.data() + static_cast<size_t>(y) * row);
        return frame;
    }
    void Present() override {
        if (_context)
            SDL_GL_SwapWindow(_window);
    }
    void KeepAwake(bool awake) override {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    bool IsNull() const override { return false; }

    WindowEvents PumpEvents() override {
        WindowEvents events;
        // Read once, so that all events of this call are converted with the same sizes. The scales
        // fall back to 1 for a window without extent, which avoids a division by zero.
        glm::ivec2 size = Size();
        glm::ivec2 drawable = DrawableSize();
        float scaleX = size.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(size.x) : 1.0f;
        float scaleY = size.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(size.y) : 1.0f;
        // Window coordinates, top-down, to drawable pixels, bottom-up.
        auto toPixels = [&](int x, int y) {
            // With a 1152 x 784 window and 2304 x 1568 drawable pixels, (100, 50) becomes (200,
            // 1468): 1568 less 50 * 2.
            return glm::vec2(static_cast<float>(x) * scaleX,
                             static_cast<float>(drawable.y) - static_cast<float>(y) * scaleY);
        };
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Where opposite events arrive in one call, such as focus lost and then gained, the
            // last one decides.
            switch (e.type) {
            case SDL_QUIT: events.QuitRequested = true; break;
            case SDL_APP_WILLENTERBACKGROUND: events.Paused = true; break;
            case SDL_APP_DIDENTERFOREGROUND: events.Paused = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: events.Focused = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: events.Focused = false; break;
                // Being minimised or hidden counts as paused, just like going to the background.
                case SDL_WINDOWEVENT_MINIMIZED: events.Paused = true; break;
                case SDL_WINDOWEVENT_RESTORED: events.Paused = false; break;
                case SDL_WINDOWEVENT_HIDDEN: events.Paused = true; break;
                case SDL_WINDOWEVENT_SHOWN: events.Paused = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: events.Resized = true; break;
                default: break;
                }
                break;
            case SDL_MOUSEMOTION: Input::QueueMouseMove(toPixels(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (int button = ToButton(e.button.button); button >= 0)
                    Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                            toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL:
                Input::QueueScroll(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions come as fractions of the window, top-down, so toPixels does not
                // fit them: (0.25, 0.2) on 1000 x 500 drawable pixels is (250, 400).
                glm::vec2 at(e.tfinger.x * static_cast<float>(drawable.x),
                             (1.0f - e.tfinger.y) * static_cast<float>(drawable.y));
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::QueueTouch(static_cast<int64_t>(e.tfinger.fingerId), phase, at);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The system's repeats of a held key are dropped, so Input gets one press and one
                // release; repeated characters still arrive through SDL_TEXTINPUT.
                if (!e.key.repeat)
                    if (KeyCode key = ToKeyCode(e.key.keysym.sym); key != KeyCode::None)
                        Input::QueueKey(key, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
            default: break;
            }
        }
        return events;
    }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _initialised = false;
    bool _fullScreen = false;
    std::string _graphicsName;
};

// Reports no events, no pixels and no graphics, so code that uses a Window can run without a
// display.
class NullWindow : public Window {
public:
    NullWindow(int width, int height) : _size(width, height) {}
    glm::ivec2 Size() const override { return _size; }
    glm::ivec2 DrawableSize() const override { return _size; }
    float Dpi() const override { return 96.0f; }
    bool IsFullScreen() const override { return _fullScreen; }
    void SetFullScreen(bool fullScreen) override { _fullScreen = fullScreen; }
    void SetTitle(const std::string&) override {}
    void SetIcon(const FramePixels&) override {}
    // Like SdlWindow, ignores sizes that are not positive. An accepted size also ends the
    // minimised state, which nothing else in this class does.
    void SetSize(int width, int height) override {
        if (width > 0 && height > 0) {
            _size = {width, height};
            _minimised = false;
        }
    }
    void Minimise() override { _minimised = true; }
    bool IsMinimised() const override { return _minimised; }
    bool HasGraphics() const override { return false; }
    std::string GraphicsName() const override { return {}; }
    FramePixels ReadPixels() const override { return {}; }
    void Present() override {}
    WindowEvents PumpEvents() override { return {}; }
    void KeepAwake(bool) override {}
    bool IsNull() const override { return true; }

private:
    bool _minimised = false;
    glm::ivec2 _size;
    bool _fullScreen = false;
};

} // namespace

Ref<Window> Window::Open(const WindowOptions& options) { return New<SdlWindow>(options); }
Ref<Window> Window::Null(int width, int height) { return New<NullWindow>(width, height); }

} // namespace Engine
