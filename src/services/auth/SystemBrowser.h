#pragma once

#include "services/auth/Browser.h"

#include <memory>

namespace Tech::Fernwick::Browser {

class LoopbackHttpListener;

/// The desktop browser: the user's default browser, with the reply received by a listener on
/// the loopback address.
class SystemBrowser : public IBrowser {
public:
    static constexpr int DefaultTimeout = 300;

    explicit SystemBrowser(std::string path = "/") : _path(std::move(path)) {}
    ~SystemBrowser() override;

    /// Listens on 127.0.0.1 at a port the system picks; gives "http://127.0.0.1:<port>/".
    std::string PrepareRedirect(const std::string& configured) override;
    Task<BrowserResult> Invoke(std::string startUrl, std::string state) override;

    int Port() const { return _port; }

private:
    std::string _path;
    int _port = 0;
    std::shared_ptr<LoopbackHttpListener> _listener;
};

} // namespace Tech::Fernwick::Browser
