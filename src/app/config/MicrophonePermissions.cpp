/*
 * Checks for access, asks where the platform asks, then checks again, because the end of a request
 * does not tell how it was answered.
 */
#include "app/config/DevicePermissions.h"
#include "app/config/WrenfoldApp.h"

namespace Client::Config {

Tech::Flow::Routine MicrophonePermissions::RequestPermission(bool, bool accessRequiredImmediately) {
    if (!WrenfoldApp::Platform)
        co_return;
    // The routine owns this object across its waits, so the later check uses the same one.
    std::unique_ptr<IDevicePermissions> permissions = WrenfoldApp::Platform->Factory().GetDevicePermissions();
    if (permissions->HasMicrophonePermission() || !permissions->PlatformRequiresMicrophonePermission())
        co_return;
    co_yield permissions->RequestMicrophonePermission();
    if (permissions->HasMicrophonePermission() || !accessRequiredImmediately)
        co_return;
    // Where no popup can be shown, the routine simply ends with access still refused.
    if (auto popup = PermissionPopups::Get().Message("", permissions->PlatformRequiresPermissionMessage()))
        co_yield popup;
}

} // namespace Client::Config
