#pragma once

#include "services/auth/Browser.h"

#include "framework/general/Seam.h"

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

/// The calls that a phone's native layer supplies, which installs them; the null form is a
/// machine without such a layer, which offers neither view.
class NativeBrowsers : public Tech::General::Seam<NativeBrowsers> {
public:
    virtual bool HasCustomTabs() { return false; }
    virtual void LaunchCustomTab(const std::string& url) {}
    virtual bool HasSafariView() { return false; }
    virtual void LaunchSafariView(const std::string& url) {}
    virtual void DismissSafariView() {}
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
