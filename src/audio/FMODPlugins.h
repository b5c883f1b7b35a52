#pragma once

#include <memory>

namespace Tech::FMOD::Settings {

/// The mixer's set-up for one platform.
class IFMODSettings {
public:
    virtual ~IFMODSettings() = default;
    virtual int GetNumRealChannels() = 0;
    virtual int GetNumVirtualChannels() = 0;
    virtual int GetSampleRate() = 0;
    /// Speaker channels; every platform mixes stereo.
    virtual int GetSpeakerMode() = 0;
};

/// The desktop, Android and iOS builds start the mixer alike.
class FMODStandaloneSettings : public IFMODSettings {
public:
    int GetNumRealChannels() override { return 32; }
    int GetNumVirtualChannels() override { return 128; }
    int GetSampleRate() override { return 0; }
    int GetSpeakerMode() override { return 2; }
};
class FMODAndroidSettings : public FMODStandaloneSettings {};
class FMODiOSSettings : public FMODStandaloneSettings {};

} // namespace Tech::FMOD::Settings

namespace Tech::FMOD::Plugins {

/// Codec limits handed to the mixer before it starts.
struct AdvancedSettings {
    int MaxVorbisCodecs = 0;
    int MaxFADPCMCodecs = 0;
    int ProfilePort = 0;
    unsigned RandomSeed = 0;
};

/// What one platform does around the mixer's start.
class IFMODPlugin {
public:
    virtual ~IFMODPlugin() = default;
    virtual void PreInitialise() = 0;
    virtual void Initialise() = 0;
    virtual void SetAdvancedSettings(AdvancedSettings& advancedSettings, int numRealChannels) = 0;
    virtual Settings::IFMODSettings& GetSettings() = 0;
};

class FMODStandalonePlugin : public IFMODPlugin {
public:
    void PreInitialise() override {}
    void Initialise() override {}
    void SetAdvancedSettings(AdvancedSettings& settings, int numRealChannels) override {
        settings.MaxVorbisCodecs = numRealChannels;
    }
    Settings::IFMODSettings& GetSettings() override { return Settings; }
    Settings::FMODStandaloneSettings Settings;
};

/// Mobile builds limit the adaptive codec instead. On this platform nothing has to be handed
/// to the mixer before it starts.
class FMODiOSPlugin : public IFMODPlugin {
public:
    void PreInitialise() override {}
    void Initialise() override {}
    void SetAdvancedSettings(AdvancedSettings& settings, int numRealChannels) override {
        settings.MaxFADPCMCodecs = numRealChannels;
    }
    Settings::IFMODSettings& GetSettings() override { return Settings; }
    Settings::FMODiOSSettings Settings;
};
class FMODAndroidPlugin : public FMODiOSPlugin {};

/// The plugin of the platform the program is built for.
std::unique_ptr<IFMODPlugin> CreateFMODPlugin();

} // namespace Tech::FMOD::Plugins
