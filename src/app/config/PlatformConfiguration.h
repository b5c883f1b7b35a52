/*
 * Gathers what differs between platforms: a configuration answers a few yes or no questions and
 * owns the factory that makes the platform's services. The base factory supplies defaults, and
 * each platform overrides only where it differs, but it must supply device permissions and a deep
 * linker. A derived configuration creates its factory and hands it to the base constructor, and
 * callers reach it through Factory(). The deep linker is kept inside the factory and so lives as
 * long as the configuration.
 */
#pragma once

#include "app/config/DeepLinker.h"
#include "app/config/DevicePermissions.h"
#include "app/config/PlatformServices.h"

#include "services/BuildManifest.h"

#include <memory>

namespace Client::Config {

/// Makes the platform's services; each Get makes a new one, the deep linker is made once.
class PlatformFactory {
public:
    // Virtual because the configuration deletes its factory through a pointer to this base.
    virtual ~PlatformFactory() = default;
    virtual std::unique_ptr<ILowMemoryWarner> GetMemoryWarner() {
        return std::make_unique<LowMemoryWarner>();
    }
    // Has no default: every platform must say how the microphone is granted.
    virtual std::unique_ptr<IDevicePermissions> GetDevicePermissions() = 0;
    virtual std::unique_ptr<IResolutionSetter> GetResolutionSetter() {
        // Leaves the stub as the default; of the factories here, iOS alone replaces it.
        return std::make_unique<StubResolutionSetter>();
    }
    virtual std::unique_ptr<ICommandLineArgProcessor> GetCommandLineArgProcessor() {
        return std::make_unique<CommandLineArgProcessor>();
    }
    virtual std::unique_ptr<IAudioRouter> GetAudioRouter() { return std::make_unique<StubAudioRouter>(); }
    virtual std::unique_ptr<IProductNameAssigner> GetProductNameAssigner() {
        return std::make_unique<StubProductNameAssigner>();
    }
    // The factory keeps ownership, so the reference must not outlive it. The first call has
    // effects: a phone linker subscribes to link activation and reads the launch link.
    IDeepLinker& GetOrCreateDeepLinker();

protected:
    // Called by GetOrCreateDeepLinker only while no linker exists, so an override just makes a new
    // object and need not cache it.
    virtual std::unique_ptr<IDeepLinker> CreateDeepLinkerInternal() = 0;

private:
    std::unique_ptr<IDeepLinker> _deepLinker;
};

class AndroidPlatformFactory : public PlatformFactory {
public:
    std::unique_ptr<IDevicePermissions> GetDevicePermissions() override {
        return std::make_unique<AndroidDevicePermissions>();
    }
    // Takes the stub in place of the processor that reads -language and -branch_override.
    std::unique_ptr<ICommandLineArgProcessor> GetCommandLineArgProcessor() override {
        return std::make_unique<StubCommandLineArgProcessor>();
    }

protected:
    std::unique_ptr<IDeepLinker> CreateDeepLinkerInternal() override {
        return std::make_unique<MobileDeepLinker>();
    }
};

class IOSPlatformFactory : public PlatformFactory {
public:
    std::unique_ptr<IDevicePermissions> GetDevicePermissions() override {
        return std::make_unique<IOSDevicePermissions>();
    }
    std::unique_ptr<IResolutionSetter> GetResolutionSetter() override {
        return std::make_unique<IOSResolutionSetter>();
    }
    // Resolution and audio routing are the two services in which iOS departs from the defaults;
    // Android keeps the stubs for both.
    std::unique_ptr<IAudioRouter> GetAudioRouter() override {
        return std::make_unique<IosSpeakerAudioRouter>();
    }

protected:
    std::unique_ptr<IDeepLinker> CreateDeepLinkerInternal() override {
        return std::make_unique<MobileDeepLinker>();
    }
};

// Replaces only the two required services, so the command line options are read here by the
// default processor.
class WindowsPlatformFactory : public PlatformFactory {
public:
    std::unique_ptr<IDevicePermissions> GetDevicePermissions() override {
        return std::make_unique<Window_S_DevicePermissions>();
    }

protected:
    std::unique_ptr<IDeepLinker> CreateDeepLinkerInternal() override {
        return std::make_unique<WindowsStandaloneDeepLinker>();
    }
};

class EditorPlatformFactory : public PlatformFactory {
public:
    // The imitated platform affects device permissions alone; the other services are the same
    // whichever platform is given.
    explicit EditorPlatformFactory(BuildPlatform platform) : _platform(platform) {}
    std::unique_ptr<ILowMemoryWarner> GetMemoryWarner() override {
        return std::make_unique<StubLowMemoryWarner>();
    }
    std::unique_ptr<IDevicePermissions> GetDevicePermissions() override {
        return std::make_unique<EditorDevicePermissions>(_platform);
    }
    std::unique_ptr<IProductNameAssigner> GetProductNameAssigner() override {
        return std::make_unique<PlayerSettingsProductNameAssigner>();
    }

protected:
    // Links come from the text in EditorDeepLinker, even when a phone is imitated.
    std::unique_ptr<IDeepLinker> CreateDeepLinkerInternal() override {
        return std::make_unique<EditorDeepLinker>();
    }

private:
    BuildPlatform _platform;
};

/// The platform's answers and its service factory, chosen once from the manifest.
class PlatformConfiguration {
public:
    virtual ~PlatformConfiguration() = default;
    // False unless overridden, as is AllowQuit, so a new platform gets the restrictive answers
    // until it says otherwise.
    virtual bool AlwaysShowDebugMenu() const { return false; }
    virtual bool ForceCheckBranchName() const = 0;
    virtual bool AllowQuit() const { return false; }
    // Dereferences without a check, which relies on the constructor having received a factory;
    // each configuration below passes a new one.
    PlatformFactory& Factory() { return *_factory; }

protected:
    // Takes ownership, and nothing replaces the factory later, so a reference from Factory() holds
    // as long as the configuration.
    explicit PlatformConfiguration(std::unique_ptr<PlatformFactory> factory) : _factory(std::move(factory)) {}

private:
    std::unique_ptr<PlatformFactory> _factory;
};

class AndroidPlatformConfiguration : public PlatformConfiguration {
public:
    AndroidPlatformConfiguration() : PlatformConfiguration(std::make_unique<AndroidPlatformFactory>()) {}
    bool ForceCheckBranchName() const override { return false; }
};

class IOSPlatformConfiguration : public PlatformConfiguration {
public:
    IOSPlatformConfiguration() : PlatformConfiguration(std::make_unique<IOSPlatformFactory>()) {}
    bool ForceCheckBranchName() const override { return false; }
};

/// Windows, Mac and Linux desktops.
class WindowsPlatformConfiguration : public PlatformConfiguration {
public:
    WindowsPlatformConfiguration() : PlatformConfiguration(std::make_unique<WindowsPlatformFactory>()) {}
    bool ForceCheckBranchName() const override { return false; }
    // Quitting is allowed on desktops and in the editor; the phone configurations keep the default
    // refusal.
    bool AllowQuit() const override { return true; }
};

class EditorPlatformConfiguration : public PlatformConfiguration {
public:
    // The same platform goes to the factory and to the public field, so the two cannot disagree.
    explicit EditorPlatformConfiguration(BuildPlatform platform)
        : PlatformConfiguration(std::make_unique<EditorPlatformFactory>(platform)), Platform(platform) {}
    bool AlwaysShowDebugMenu() const override { return true; }
    // The editor is the only configuration here that answers yes.
    bool ForceCheckBranchName() const override { return true; }
    bool AllowQuit() const override { return true; }
    // Constant, because the factory has already been built for this platform and would not follow
    // a change.
    const BuildPlatform Platform;
};

class PlatformConfigurationFactory {
public:
    /// Mac, Windows, Windows64 and Linux are desktops; an unknown value is an argument error.
    static std::shared_ptr<PlatformConfiguration> Create(BuildPlatform platform);
    // A constant no, in keeping with Create, which has no case that returns the editor's
    // configuration.
    static bool IsEditor() { return false; }
};

} // namespace Client::Config
