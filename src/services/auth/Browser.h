#pragma once

#include "framework/general/Seam.h"
#include "services/net/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Tech::Fernwick::Browser {

enum class BrowserResultType { Success, Timeout, UnknownError };

struct BrowserResult {
    BrowserResultType ResultType = BrowserResultType::UnknownError;
    /// The whole reply address with its query (for the loopback listener, path and query).
    std::string Response;
    std::string Error;
};

/// Where the identity server's pages are shown. The sign-in first asks for the address the
/// reply comes back to, then opens the start address and waits for that reply.
class IBrowser {
public:
    virtual ~IBrowser() = default;
    /// The redirect address to send; a desktop browser starts listening here, before anything
    /// is opened, so no reply can arrive unheard.
    virtual std::string PrepareRedirect(const std::string& configured) { return configured; }
    /// Opens `startUrl`; the result carries the first reply whose `state` equals `state`.
    virtual Task<BrowserResult> Invoke(std::string startUrl, std::string state) = 0;
    /// Closes what Invoke opened, where the platform can.
    virtual void Dismiss() {}
};

/// Opens an address in the user's default browser without a shell. The null form is the
/// system's; a test installs its own.
class UrlLauncher : public Tech::General::Seam<UrlLauncher> {
public:
    virtual bool Open(const std::string& url);
    /// Opens the address the installed way.
    static bool OpenWithSystem(const std::string& url) { return Get().Open(url); }
};

} // namespace Tech::Fernwick::Browser
