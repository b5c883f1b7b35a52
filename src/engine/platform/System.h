#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The operating system's services beside the window: the browser and the clipboard.
/// The null form keeps the clipboard in memory and records the addresses it was asked to open.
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

    /// The services in use; the null form until the frame loop installs another.
    static SystemServices& Current();
    static void Install(Ref<SystemServices> services);

    /// Whether an address is one that OpenUrl accepts.
    static bool IsWebAddress(std::string_view url);
};

} // namespace Engine
