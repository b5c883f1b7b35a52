/*
 * Opens a sign-in address in the user's browser and receives the reply on a loopback listener.
 * PrepareRedirect must run before each Invoke: it starts the listener whose address goes into the
 * request, and Invoke disposes of it at the end.
 */
#include "services/auth/SystemBrowser.h"

#include "services/auth/LoopbackHttpListener.h"
#include "services/net/HttpTransport.h"

#include "engine/platform/System.h"

namespace Tech::Fernwick::Browser {

bool UrlLauncher::Open(const std::string& url) {
    // The system's browser gets the address as an argument, never through a shell.
    return Engine::SystemServices::Current().OpenUrl(url);
}

SystemBrowser::~SystemBrowser() {
    if (_listener)
        _listener->Dispose();
}

std::string SystemBrowser::PrepareRedirect(const std::string&) {
    // A listener left from an unfinished sign-in is closed before a new one takes its place.
    if (_listener)
        _listener->Dispose();
    _listener = std::make_shared<LoopbackHttpListener>();
    _port = _listener->Listen();
    // Ensures one leading slash: "done" becomes "/done" and an empty path becomes "/".
    std::string path = _path.empty() || _path.front() != '/' ? "/" + _path : _path;
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

Task<BrowserResult> SystemBrowser::Invoke(std::string startUrl, std::string state) {
    BrowserResult result;
    // A copy of its own keeps the listener alive across the wait, even if PrepareRedirect replaces
    // the member meanwhile.
    auto listener = _listener;
    if (!listener || _port == 0) {
        result.Error = "The sign-in reply listener could not start";
        co_return result;
    }
    try {
        // Called before the browser opens, and awaited only once opening has succeeded.
        auto reply = listener->WaitForCallback(state, DefaultTimeout);
        if (!UrlLauncher::OpenWithSystem(startUrl)) {
            result.Error = "The browser could not be opened";
        } else {
            std::string text = co_await reply;
            if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
                result.Error = "Empty response.";
            } else {
                result.ResultType = BrowserResultType::Success;
                result.Response = text;
            }
        }
    } catch (const TransportError& timeout) {
        result.ResultType = BrowserResultType::Timeout;
        result.Error = timeout.what();
    } catch (const std::exception& error) {
        result.Error = error.what();
    }
    listener->Dispose();
    // Clears the member only if it is still this listener, so a newer one survives.
    if (_listener == listener)
        _listener = nullptr;
    co_return result;
}

} // namespace Tech::Fernwick::Browser
