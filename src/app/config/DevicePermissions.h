#pragma once

#include "services/BuildManifest.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"
#include "framework/general/Seam.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace Client::Config {

/// The popups of a permission request, which the screens put up. The null form shows none: the
/// development environment's pretend question is answered "no" at once, and the explanation of a
/// refused microphone is not shown.
class PermissionPopups : public Tech::General::Seam<PermissionPopups> {
public:
    /// A confirmation popup (title, text, confirm, cancel, answer) as a transient deleted when
    /// answered; none where no popup can be shown.
    virtual Engine::Ref<Tech::Flow::Transient> Confirm(const std::string& title, const std::string& text,
                                                       const std::string& confirm, const std::string& cancel,
                                                       std::function<void(bool)> answered) {
        return {};
    }
    /// A message popup (title, text) as a transient deleted when closed; none where none can be.
    virtual Engine::Ref<Tech::Flow::Transient> Message(const std::string& title, const std::string& text) {
        return {};
    }
};

/// Whether and how the platform asks the user before the microphone may be used.
class IDevicePermissions {
public:
    virtual ~IDevicePermissions() = default;
    virtual bool PlatformRequiresMicrophonePermission() const = 0;
    /// The localised explanation shown when access is missing.
    virtual std::string PlatformRequiresPermissionMessage() const = 0;
    virtual bool HasMicrophonePermission() const = 0;
    /// Deleted once the request has been answered.
    virtual Engine::Ref<Tech::Flow::Transient> RequestMicrophonePermission() = 0;

    static constexpr const char* PcMessageKey = "Permissions/Microphone/ActivityRequiresMicrophonePC";
    static constexpr const char* IosMessageKey = "Permissions/Microphone/ActivityRequiresMicrophoneIOS";
    static constexpr const char* FakePermissionKey = "fake_ios_microphone_permission";
};

/// The one wait before an activity that listens: asks for the microphone where the platform
/// asks, and explains in a popup why it is needed when access is still refused and needed now.
class MicrophonePermissions {
public:
    /// `showCustomPopupFirst` changes nothing; both callers pass false and true.
    static Tech::Flow::Routine RequestPermission(bool showCustomPopupFirst, bool accessRequiredImmediately);
};

class AndroidDevicePermissions : public IDevicePermissions {
public:
    static constexpr const char* RecordAudio = "android.permission.RECORD_AUDIO";
    bool PlatformRequiresMicrophonePermission() const override { return true; }
    std::string PlatformRequiresPermissionMessage() const override;
    bool HasMicrophonePermission() const override;
    /// Asks the system; the answer is known when the focus comes back from its dialogue.
    Engine::Ref<Tech::Flow::Transient> RequestMicrophonePermission() override;
};

class IOSDevicePermissions : public IDevicePermissions {
public:
    bool PlatformRequiresMicrophonePermission() const override { return true; }
    std::string PlatformRequiresPermissionMessage() const override;
    bool HasMicrophonePermission() const override;
    Engine::Ref<Tech::Flow::Transient> RequestMicrophonePermission() override;
};

/// Desktops never ask: a microphone that is there may be used.
class Window_S_DevicePermissions : public IDevicePermissions {
public:
    bool PlatformRequiresMicrophonePermission() const override { return false; }
    std::string PlatformRequiresPermissionMessage() const override;
    bool HasMicrophonePermission() const override;
    Engine::Ref<Tech::Flow::Transient> RequestMicrophonePermission() override;
};

/// The development environment imitating a platform; it pretends the iOS question.
class EditorDevicePermissions : public IDevicePermissions {
public:
    explicit EditorDevicePermissions(BuildPlatform platform) : _platform(platform) {}
    bool PlatformRequiresMicrophonePermission() const override { return _platform == BuildPlatform::iOS; }
    std::string PlatformRequiresPermissionMessage() const override;
    bool HasMicrophonePermission() const override;
    Engine::Ref<Tech::Flow::Transient> RequestMicrophonePermission() override;

private:
    BuildPlatform _platform;
};

} // namespace Client::Config
