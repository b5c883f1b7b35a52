#pragma once

#include "services/auth/Browser.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tech::Fernwick::Browser {

/// A phone's browser: the reply comes back into the app as a deep link, which the sign-in
/// sequence hands to OnAuthReply. An opening that gets no reply ends as a time-out, so a
/// closed tab never leaves the sign-in waiting.
class MobileBrowser : public IBrowser {
public:
    static constexpr int ReplyTimeout = 300;

    bool IsOpen() const { return _isOpen; }
    Task<BrowserResult> Invoke(std::string startUrl, std::string state) override;
    /// Completes the newest opening; a reply for one already complete is ignored.
    void OnAuthReply(const std::optional<std::string>& reply);
    void Dismiss() override { _isOpen = false; }

protected:
    virtual void Launch(const std::string& url) = 0;

private:
    bool _isOpen = false;
    std::shared_ptr<TaskSource<BrowserResult>> _task;
};

/// The calls that the phones' native layers supply; unset where there is no such layer.
struct NativeBrowsers {
    static inline std::function<void(const std::string&)> LaunchCustomTab;
    static inline std::function<void(const std::string&)> LaunchSafariView;
    static inline std::function<void()> DismissSafariView;
};

/// Opens Android custom tabs through the native layer.
struct AndroidChromeCustomTab {
    /// Fails with InvalidOperationError where the native layer offers no custom tabs.
    static void LaunchUrl(const std::string& url);
};

class AndroidChromeCustomTabBrowser : public MobileBrowser {
protected:
    void Launch(const std::string& url) override { AndroidChromeCustomTab::LaunchUrl(url); }
};

class SFSafariViewBrowser : public MobileBrowser {
public:
    void Dismiss() override;

protected:
    void Launch(const std::string& url) override;
};

} // namespace Tech::Fernwick::Browser
