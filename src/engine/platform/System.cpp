#include "engine/platform/System.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <fstream>
#include <memory>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace Engine {

bool SystemServices::IsWebAddress(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::string start = lower(url.substr(0, 8));
    size_t hostStart;
    if (start.starts_with("https://"))
        hostStart = 8;
    else if (start.starts_with("http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart)
        return false;
    // Control characters and spaces would let the address be read as more than one argument
    // or header by whatever the system hands it to.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    char first = url[hostStart];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

std::string SystemServices::WrapLines(std::string_view text, size_t columns) {
    std::string out;
    size_t lineStart = 0; // where the current output line begins, in bytes
    size_t lastSpace = std::string::npos;
    size_t width = 0; // the current line's characters
    for (char c : text) {
        if (c == '\n') {
            out += c;
            lineStart = out.size();
            lastSpace = std::string::npos;
            width = 0;
            continue;
        }
        out += c;
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
            continue; // the rest of a character's bytes
        ++width;
        if (c == ' ')
            lastSpace = out.size() - 1;
        if (width > columns && lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
            width = 0;
            for (size_t i = lineStart; i < out.size(); ++i)
                width += (static_cast<unsigned char>(out[i]) & 0xC0) != 0x80;
        }
    }
    return out;
}

namespace {

class NullSystem : public SystemServices {
public:
    bool OpenUrl(std::string_view url) override {
        if (!IsWebAddress(url))
            return false;
        _opened.emplace_back(url);
        return true;
    }
    std::string Clipboard() const override { return _clipboard; }
    void SetClipboard(std::string_view text) override { _clipboard = std::string(text); }
    const std::vector<std::string>& OpenedUrls() const override { return _opened; }
    bool Vibrate() override {
        ++_vibrations;
        return true;
    }
    int Vibrations() const override { return _vibrations; }
    void ShowMessage(std::string_view title, std::string_view text) override {
        _shownMessages.push_back(std::string(title) + ": " + std::string(text));
    }

private:
    std::string _clipboard;
    std::vector<std::string> _opened;
    int _vibrations = 0;
};

/// What a message window shows in one line at most: longer ones are not wrapped by the window
/// and would run off its edges.
constexpr size_t MessageColumns = 72;

/// The X message window is drawn by a process the showing thread starts, which keeps SDL's
/// own signal handlers: it is ended outright, once the thread has started it.
void CloseWindowsOf(pid_t thread) {
    for (int tries = 0; thread != 0 && tries < 50; ++tries) {
        std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
        pid_t child = 0;
        bool any = false;
        while (children >> child) {
            ::kill(child, SIGKILL);
            any = true;
        }
        if (any)
            return;
        SDL_Delay(10);
    }
}

/// SDL hands the address to the desktop's opener by executing it directly, never through a
/// shell, so the text cannot run commands.
class SdlSystem : public SystemServices {
public:
    bool OpenUrl(std::string_view url) override {
        if (!IsWebAddress(url))
            return false;
        if (SDL_OpenURL(std::string(url).c_str()) != 0) {
            Diagnostics::Report(Severity::Warning, "System",
                                std::string("Cannot open the address: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    std::string Clipboard() const override {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    void SetClipboard(std::string_view text) override { SDL_SetClipboardText(std::string(text).c_str()); }
    const std::vector<std::string>& OpenedUrls() const override { return _none; }

    ~SdlSystem() override {
        for (auto* controller : _controllers)
            SDL_GameControllerClose(controller);
        if (_controllersStarted)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool Vibrate() override {
        if (!_controllersStarted) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
                Diagnostics::Report(Severity::Warning, "System",
                                    std::string("No game controllers to vibrate: ") + SDL_GetError());
                return false;
            }
            _controllersStarted = true;
        }
        OpenNewControllers();
        bool any = false;
        for (auto* controller : _controllers)
            if (SDL_GameControllerGetAttached(controller) &&
                SDL_GameControllerRumble(controller, 0xA000, 0xFFFF, BuzzMilliseconds) == 0)
                any = true;
        return any;
    }
    int Vibrations() const override { return 0; }

    void ShowMessage(std::string_view title, std::string_view text) override {
        _shownMessages.push_back(std::string(title) + ": " + std::string(text));
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
            return;
        // The window is shown from a thread of its own, so that a request to end the app (a
        // signal, the desktop's session closing) is still heard while it waits for its OK: the
        // window then goes with the app.
        struct Shown {
            std::atomic<bool> Done{false};
            std::atomic<pid_t> Thread{0};
            std::string Error;
        };
        auto shown = std::make_shared<Shown>();
        std::thread box([shown, caption = std::string(title), body = WrapLines(text, MessageColumns)] {
            shown->Thread = static_cast<pid_t>(::syscall(SYS_gettid));
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), body.c_str(), nullptr) != 0)
                shown->Error = SDL_GetError();
            shown->Done = true;
        });
        while (!shown->Done) {
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
                CloseWindowsOf(shown->Thread);
                break;
            }
            SDL_Delay(20);
        }
        if (!shown->Done) {
            // A window drawn by the thread itself cannot be closed from here: it ends with the app.
            box.detach();
            return;
        }
        box.join();
        if (!shown->Error.empty())
            Diagnostics::Report(Severity::Warning, "System",
                                "Cannot show the message in a window: " + shown->Error);
    }

private:
    static constexpr Uint32 BuzzMilliseconds = 400;

    /// Controllers plugged in since the last buzz are opened and kept open for the next ones.
    void OpenNewControllers() {
        SDL_GameControllerUpdate();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i))
                continue;
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            bool open = std::any_of(_controllers.begin(), _controllers.end(), [id](auto* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
            });
            if (!open)
                if (auto* controller = SDL_GameControllerOpen(i))
                    _controllers.push_back(controller);
        }
    }

    std::vector<std::string> _none;
    std::vector<SDL_GameController*> _controllers;
    bool _controllersStarted = false;
};

Ref<SystemServices>& Installed() {
    static Ref<SystemServices>* current = [] {
        StaticReset::Register("Engine.SystemServices", [] { Installed() = nullptr; });
        return new Ref<SystemServices>();
    }();
    return *current;
}

} // namespace

Ref<SystemServices> SystemServices::Sdl() { return New<SdlSystem>(); }
Ref<SystemServices> SystemServices::Null() { return New<NullSystem>(); }

SystemServices& SystemServices::Current() {
    auto& current = Installed();
    if (!current)
        current = Null();
    return *current;
}

void SystemServices::Install(Ref<SystemServices> services) { Installed() = std::move(services); }

} // namespace Engine
