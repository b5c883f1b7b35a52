/*
 * Opens the sign-in page in a phone's browser and completes the pending task from whichever comes
 * first, the app's reply or the timer. The native calls go through NativeBrowsers, whose support
 * is tested before each launch.
 */
#include "services/auth/MobileBrowser.h"

#include "engine/core/Errors.h"

namespace Tech::Fernwick::Browser {

Task<BrowserResult> MobileBrowser::Invoke(std::string startUrl, std::string) {
    _isOpen = true;
    _task = std::make_shared<TaskSource<BrowserResult>>();
    // The timer keeps its own source, so the time-out of an earlier opening cannot end a newer
    // one.
    auto pending = _task;
    Launch(startUrl);
    Delay(ReplyTimeout).OnDone([pending] {
        pending->SetResult({BrowserResultType::Timeout, {}, "No sign-in reply came back to the app"});
    });
    return pending->GetTask();
}

void MobileBrowser::OnAuthReply(const std::optional<std::string>& reply) {
    // An absent reply still counts as Success, with an empty Response.
    if (_task && !_task->IsDone())
        _task->SetResult({BrowserResultType::Success, reply.value_or(""), {}});
}

void AndroidChromeCustomTab::LaunchUrl(const std::string& url) {
    auto& native = NativeBrowsers::Get();
    if (!native.HasCustomTabs())
        throw Engine::InvalidOperationError("Custom tabs are not available on this platform");
    native.LaunchCustomTab(url);
}

void SFSafariViewBrowser::Launch(const std::string& url) {
    auto& native = NativeBrowsers::Get();
    if (!native.HasSafariView())
        throw Engine::InvalidOperationError("The in-app browser view is not available on this platform");
    native.LaunchSafariView(url);
}

void SFSafariViewBrowser::Dismiss() {
    NativeBrowsers::Get().DismissSafariView();
    MobileBrowser::Dismiss();
}

} // namespace Tech::Fernwick::Browser
