/*
 * Chooses the configuration for a platform and holds the working parts of its services: the low
 * memory event, the command line reading and the single deep linker.
 */
#include "app/config/PlatformConfiguration.h"

#include "app/config/BuildConfiguration.h"

#include "services/accounts/PlayerPrefs.h"

#include "engine/platform/CommandLine.h"

#include <charconv>

namespace Client::Config {

Engine::Event<>& PhonePlatform::LowMemory() {
    // Created on first use, so warners can subscribe whatever the order of static initialisation.
    static Engine::Event<> event;
    return event;
}

LowMemoryWarner::LowMemoryWarner() {
    _subscription = PhonePlatform::LowMemory().Add([this] {
        // Runs over a copy, so a handler may add or remove handlers without upsetting the loop.
        // Empty ones are skipped because calling them would throw.
        for (const auto& handler : std::vector<std::function<void()>>(LowMemoryWarned))
            if (handler)
                handler();
    });
}

LowMemoryWarner::~LowMemoryWarner() { PhonePlatform::LowMemory().Remove(_subscription); }

void CommandLineArgProcessor::Process(int32_t& desiredLanguage) {
    desiredLanguage = -1;
    const auto& arguments = Engine::CommandLine::Arguments();
    // Stops before the last argument, which has no value after it; writing i + 1 keeps an empty
    // list from underflowing.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string& next = arguments[i + 1];
        if (arguments[i] == "-language") {
            int32_t value = -1;
            auto [end, error] = std::from_chars(next.data(), next.data() + next.size(), value);
            // The whole text must be a number that fits: "3" gives 3, while "3x" or an overflow
            // gives -1. When the option is repeated, the last one decides.
            desiredLanguage = error == std::errc() && end == next.data() + next.size() ? value : -1;
        } else if (arguments[i] == "-branch_override") {
            // Written to the preferences; without the option, the stored value is left alone.
            Tech::Fernwick::PlayerPrefs::SetString("branch_override", next);
        }
    }
}

IDeepLinker& PlatformFactory::GetOrCreateDeepLinker() {
    // Made on demand because the virtual call cannot reach a derived factory from the base
    // constructor.
    if (!_deepLinker)
        _deepLinker = CreateDeepLinkerInternal();
    return *_deepLinker;
}

std::shared_ptr<PlatformConfiguration> PlatformConfigurationFactory::Create(BuildPlatform platform) {
    switch (platform) {
    case BuildPlatform::Mac:
    case BuildPlatform::Windows:
    case BuildPlatform::Windows64:
    case BuildPlatform::Linux: return std::make_shared<WindowsPlatformConfiguration>();
    case BuildPlatform::Android: return std::make_shared<AndroidPlatformConfiguration>();
    case BuildPlatform::iOS: return std::make_shared<IOSPlatformConfiguration>();
    }
    throw ArgumentOutOfRange("platform", static_cast<int64_t>(platform));
}

} // namespace Client::Config
