#include "engine/platform/System.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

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
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(),
                                     std::string(text).c_str(), nullptr) != 0)
            Diagnostics::Report(Severity::Warning, "System",
                                std::string("Cannot show the message in a window: ") + SDL_GetError());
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
