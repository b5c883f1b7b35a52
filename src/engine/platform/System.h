#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The operating system's services beside the window: the browser, the clipboard and the
/// device's vibration. The null form keeps the clipboard in memory and records the addresses it
/// was asked to open and the vibrations it was asked for.
class SystemServices : public Object {
public:
    static Ref<SystemServices> Sdl();
    static Ref<SystemServices> Null();

    /// Hands an http or https address to the system's browser, without a shell. Other
    /// schemes and malformed addresses are refused (false).
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(std::string_view text) = 0;
    /// The addresses opened so far (the null form's record; empty for the real one).
    virtual const std::vector<std::string>& OpenedUrls() const = 0;
    /// One short buzz of the device. A desktop has nothing of its own to vibrate, so the real form
    /// rumbles every connected game controller that can; false when none could.
    virtual bool Vibrate() = 0;
    /// The vibrations asked for so far (the null form's record; 0 for the real one).
    virtual int Vibrations() const = 0;
    /// Tells the user something that stops or limits the application, in a window of its own
    /// with its long lines wrapped, and returns when it is closed or when the application is
    /// asked to end meanwhile (the window then closes). Where no display can show one
    /// (the null form, an offscreen or dummy video driver) it is only recorded.
    virtual void ShowMessage(std::string_view title, std::string_view text) = 0;
    /// Every message shown so far, as "TITLE: TEXT".
    const std::vector<std::string>& ShownMessages() const { return _shownMessages; }

protected:
    std::vector<std::string> _shownMessages;

public:
    /// The services in use; the null form until the frame loop installs another.
    static SystemServices& Current();
    static void Install(Ref<SystemServices> services);

    /// Whether an address is one that OpenUrl accepts.
    static bool IsWebAddress(std::string_view url);
    /// The text with a line break in place of the space before any word that would take a line
    /// past `columns` characters; a word longer than that keeps a line of its own.
    static std::string WrapLines(std::string_view text, size_t columns);
};

} // namespace Engine
