#pragma once

#include "framework/flow/Transient.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Config {

/// The calls a phone's own platform layer answers. Desktop builds leave them empty, and an
/// empty call reads as "not granted" and "nothing happened".
struct PhonePlatform {
    static inline std::function<bool(const std::string& permission)> HasUserAuthorizedPermission;
    static inline std::function<void(const std::string& permission)> RequestUserPermission;
    static inline std::function<bool()> HasMicrophoneAuthorization;
    /// Asks for the microphone; the callback runs once the user has answered.
    static inline std::function<void(std::function<void()> answered)> RequestMicrophoneAuthorization;
    /// Raised by the platform when it runs short of memory.
    static Engine::Event<>& LowMemory();
};

/// The localised text of a key; the localisation installs it once its first table is loaded.
struct ConfigTexts {
    static inline std::function<std::string(std::string_view key)> Lookup;
    static std::string Get(std::string_view key) { return Lookup ? Lookup(key) : std::string(key); }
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
