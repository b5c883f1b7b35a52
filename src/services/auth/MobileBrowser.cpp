#include "services/auth/MobileBrowser.h"

#include "engine/core/Errors.h"

namespace Tech::Fernwick::Browser {

Task<BrowserResult> MobileBrowser::Invoke(std::string startUrl, std::string) {
    _isOpen = true;
    _task = std::make_shared<TaskSource<BrowserResult>>();
    auto pending = _task;
    Launch(startUrl);
    Delay(ReplyTimeout).OnDone([pending] {
        pending->SetResult({BrowserResultType::Timeout, {}, "No sign-in reply came back to the app"});
    });
    return pending->GetTask();
}

void MobileBrowser::OnAuthReply(const std::optional<std::string>& reply) {
    if (_task && !_task->IsDone())
        _task->SetResult({BrowserResultType::Success, reply.value_or(""), {}});
}

void AndroidChromeCustomTab::LaunchUrl(const std::string& url) {
    if (!NativeBrowsers::LaunchCustomTab)
        throw Engine::InvalidOperationError("Custom tabs are not available on this platform");
    NativeBrowsers::LaunchCustomTab(url);
}

void SFSafariViewBrowser::Launch(const std::string& url) {
    if (!NativeBrowsers::LaunchSafariView)
        throw Engine::InvalidOperationError("The in-app browser view is not available on this platform");
    NativeBrowsers::LaunchSafariView(url);
}

void SFSafariViewBrowser::Dismiss() {
    if (NativeBrowsers::DismissSafariView)
        NativeBrowsers::DismissSafariView();
    MobileBrowser::Dismiss();
}

} // namespace Tech::Fernwick::Browser
