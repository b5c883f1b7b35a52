#pragma once

#include "framework/flow/Transient.h"
#include "framework/general/Seam.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Config {

/// The calls a phone's own platform layer answers, installed by that layer. The null form is a
/// desktop: nothing is granted and a request has nobody to ask.
class PhonePlatform : public Tech::General::Seam<PhonePlatform> {
public:
    virtual bool HasUserAuthorizedPermission(const std::string& /*permission*/) { return false; }
    /// Whether there is a system dialogue to ask through; without one a request ends at once.
    virtual bool CanRequestUserPermission() { return false; }
    virtual void RequestUserPermission(const std::string& /*permission*/) {}
    virtual bool HasMicrophoneAuthorization() { return false; }
    virtual bool CanRequestMicrophoneAuthorization() { return false; }
    /// Asks for the microphone; `answered` runs once the user has answered.
    virtual void RequestMicrophoneAuthorization(std::function<void()> /*answered*/) {}
    /// Raised by the platform when it runs short of memory.
    static Engine::Event<>& LowMemory();
};

/// The localised text of a key; the localisation installs its tables' look-up once the first is
/// loaded, and until then a key stands for itself.
class ConfigTexts : public Tech::General::Seam<ConfigTexts> {
public:
    virtual std::string Lookup(std::string_view key) { return std::string(key); }
    static std::string Get(std::string_view key) { return Seam<ConfigTexts>::Get().Lookup(key); }
};

class ILowMemoryWarner {
public:
    virtual ~ILowMemoryWarner() = default;
    std::vector<std::function<void()>> LowMemoryWarned;
};

/// Calls its handlers at each of the platform's low-memory notices.
class LowMemoryWarner : public ILowMemoryWarner {
public:
    LowMemoryWarner();
    ~LowMemoryWarner() override;

private:
    Engine::Subscription _subscription;
};

/// Keeps the handlers and never calls them.
class StubLowMemoryWarner : public ILowMemoryWarner {};

class IResolutionSetter {
public:
    virtual ~IResolutionSetter() = default;
    virtual void SetResolution() = 0;
};

/// Leaves the resolution to the system.
class StubResolutionSetter : public IResolutionSetter {
public:
    void SetResolution() override {}
};

/// The iOS resolution choice; this system draws at the screen's own resolution.
class IOSResolutionSetter : public IResolutionSetter {
public:
    enum class ResolutionScaling : int32_t { Normal = 0, Low = 1, UltraLow = 2 };
    void SetResolution() override {}
    std::pair<int, int> GetWidthAndHeight() const { return {-1, -1}; }
    ResolutionScaling GetResolutionScaling() const { return ResolutionScaling::Normal; }
};

class ICommandLineArgProcessor {
public:
    virtual ~ICommandLineArgProcessor() = default;
    /// The language asked for with "-language N"; -1 for none.
    virtual void Process(int32_t& desiredLanguage) = 0;
};

/// "-language N" and "-branch_override NAME" of the desktop command line.
class CommandLineArgProcessor : public ICommandLineArgProcessor {
public:
    void Process(int32_t& desiredLanguage) override;
};

class StubCommandLineArgProcessor : public ICommandLineArgProcessor {
public:
    void Process(int32_t& desiredLanguage) override { desiredLanguage = -1; }
};

class IAudioRouter {
public:
    virtual ~IAudioRouter() = default;
    virtual void Route() = 0;
};

/// Sound goes where the system sends it.
class StubAudioRouter : public IAudioRouter {
public:
    void Route() override {}
};

/// The iOS speaker route; the system's own route serves this application.
class IosSpeakerAudioRouter : public IAudioRouter {
public:
    void Route() override {}
};

class IProductNameAssigner {
public:
    virtual ~IProductNameAssigner() = default;
    virtual void Assign(const std::string& name) = 0;
};

/// The product's name is fixed when the package is built.
class StubProductNameAssigner : public IProductNameAssigner {
public:
    void Assign(const std::string&) override {}
};

/// The development environment names its player after the product; nothing to do here.
class PlayerSettingsProductNameAssigner : public IProductNameAssigner {
public:
    void Assign(const std::string&) override {}
};

} // namespace Client::Config
