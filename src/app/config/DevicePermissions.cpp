/*
 * Answers whether the microphone may be used and carries out the platform's way of asking. Each
 * request returns a transient whose deletion means that the question is settled, not that access
 * was granted, so a caller has to check HasMicrophonePermission again afterwards. Where nothing
 * can be asked, the transient comes back already deleted and the caller does not wait. The
 * editor's version keeps its pretend answer in PlayerPrefs, where its check and its request both
 * look.
 */
#include "app/config/DevicePermissions.h"

#include "app/config/PlatformServices.h"

#include "services/accounts/PlayerPrefs.h"

#include "framework/flow/VexelMessagesProxy.h"

#include "engine/sound/Microphone.h"

namespace Client::Config {

namespace {

using Tech::Fernwick::PlayerPrefs;

/// The pretend system question of the development environment; its answer is remembered.
Engine::Ref<Tech::Flow::Transient> PretendQuestion(const std::string& text, const std::string& deny) {
    // The answer is stored as 1 or 0. Either value makes the key exist, and that alone stops the
    // question from being asked again.
    auto popup = PermissionPopups::Get().Confirm("", text, "Allow", deny, [](bool allowed) {
        PlayerPrefs::SetInt(IDevicePermissions::FakePermissionKey, allowed ? 1 : 0);
    });
    if (popup)
        return popup;
    // With no popup to show, the refusal is stored as if the developer had chosen it.
    PlayerPrefs::SetInt(IDevicePermissions::FakePermissionKey, 0);
    return Tech::Flow::Transient::DeletedTransient();
}

} // namespace

std::string AndroidDevicePermissions::PlatformRequiresPermissionMessage() const {
    return ConfigTexts::Get(PcMessageKey);
}

bool AndroidDevicePermissions::HasMicrophonePermission() const {
    return PhonePlatform::Get().HasUserAuthorizedPermission(RecordAudio);
}

Engine::Ref<Tech::Flow::Transient> AndroidDevicePermissions::RequestMicrophonePermission() {
    auto answered = Engine::New<Tech::Flow::Transient>("transient");
    auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance();
    // Without the proxy there would be no focus event to end the wait, so the system is not asked
    // at all.
    if (!proxy || !PhonePlatform::Get().CanRequestUserPermission()) {
        answered->Delete(); // nobody to ask: the answer is the current state
        return answered;
    }
    // The system's dialogue takes the focus; the answer is in when the focus comes back.
    auto subscription = std::make_shared<Engine::Subscription>();
    *subscription = proxy->ApplicationFocusChanged.Add(
        answered.Get(),
        [weak = Engine::Weak<Tech::Flow::Transient>(answered.Get()), subscription](bool focused) {
            if (!focused)
                return;
            if (auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance())
                proxy->ApplicationFocusChanged.Remove(*subscription);
            // The weak reference does not keep the transient alive, and the check avoids deleting
            // one that has already ended.
            if (auto* transient = weak.Get(); transient && !transient->IsDeleted())
                transient->Delete();
        });
    // Asked last, so that the handler is already in place when the dialogue takes the focus.
    PhonePlatform::Get().RequestUserPermission(RecordAudio);
    return answered;
}

std::string IOSDevicePermissions::PlatformRequiresPermissionMessage() const {
    return ConfigTexts::Get(IosMessageKey);
}

bool IOSDevicePermissions::HasMicrophonePermission() const {
    return PhonePlatform::Get().HasMicrophoneAuthorization();
}

Engine::Ref<Tech::Flow::Transient> IOSDevicePermissions::RequestMicrophonePermission() {
    auto answered = Engine::New<Tech::Flow::Transient>("transient");
    if (!PhonePlatform::Get().CanRequestMicrophoneAuthorization()) {
        answered->Delete();
        return answered;
    }
    // Here the platform calls back when the request is settled, so no focus tracking is needed.
    // The callback takes no answer; HasMicrophonePermission reads it.
    PhonePlatform::Get().RequestMicrophoneAuthorization(
        [weak = Engine::Weak<Tech::Flow::Transient>(answered.Get())] {
            if (auto* transient = weak.Get(); transient && !transient->IsDeleted())
                transient->Delete();
        });
    return answered;
}

std::string Window_S_DevicePermissions::PlatformRequiresPermissionMessage() const {
    return ConfigTexts::Get(PcMessageKey);
}

bool Window_S_DevicePermissions::HasMicrophonePermission() const {
    auto devices = Engine::Sound::Microphone::Devices();
    // A first device with an empty name counts as no microphone.
    return !devices.empty() && !devices.front().empty();
}

Engine::Ref<Tech::Flow::Transient> Window_S_DevicePermissions::RequestMicrophonePermission() {
    return Tech::Flow::Transient::DeletedTransient();
}

std::string EditorDevicePermissions::PlatformRequiresPermissionMessage() const {
    return ConfigTexts::Get(_platform == BuildPlatform::iOS ? IosMessageKey : PcMessageKey);
}

bool EditorDevicePermissions::HasMicrophonePermission() const {
    // Imitating a platform other than iOS, the editor grants access without looking at the stored
    // answer.
    if (_platform != BuildPlatform::iOS)
        return true;
    // A missing answer reads as 0, so access is refused until the question has been answered with
    // "Allow".
    return PlayerPrefs::GetInt(FakePermissionKey, 0) == 1;
}

Engine::Ref<Tech::Flow::Transient> EditorDevicePermissions::RequestMicrophonePermission() {
    // An answer already stored, even a refusal, is final until the key is removed.
    if (_platform != BuildPlatform::iOS || PlayerPrefs::HasKey(FakePermissionKey))
        return Tech::Flow::Transient::DeletedTransient();
    return PretendQuestion("Pretend this is the ios popup", "Deny");
}

} // namespace Client::Config
