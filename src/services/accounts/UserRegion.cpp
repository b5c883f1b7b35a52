/*
 * Works out where the user is, picks a content address from that kind of answer, and holds the
 * device record. GetLocation tries the cache, then the configured lookup, then the time zone
 * through Fallback; only a lookup result is cached. The region the user picked is stored
 * separately in the preferences, and GetLocation does not consult it. CDNResolver takes its China
 * choice from whoever constructs or switches it. DeviceInfo's readers all share one static record,
 * which Initialize has to fill first.
 */
#include "services/accounts/UserRegion.h"

#include "services/Settings.h"
#include "services/models/Json.h"
#include "services/net/HttpTransport.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/SystemInfo.h"

#include <fstream>

namespace Tech::Fernwick {
namespace {

// The first call also registers a reset with the engine's StaticReset, so the cached location can
// be emptied without this function being known elsewhere.
std::optional<LocationData>& Cached() {
    static std::optional<LocationData> cached;
    static bool registered = [] {
        Engine::StaticReset::Register("Fernwick.UserRegion", [] { Cached().reset(); });
        return true;
    }();
    (void)registered;
    return cached;
}

// Tries the replaceable hook, then TZ, then /etc/timezone. A leading colon in TZ is dropped, so
// ":Asia/Shanghai" becomes "Asia/Shanghai" and still matches the names Fallback compares. A file
// that can't be read leaves the name empty, which gives "UTC".
std::string SystemTimeZone() {
    if (UserRegion::TimeZoneName)
        return UserRegion::TimeZoneName();
    if (const char* tz = std::getenv("TZ"); tz && *tz)
        return tz[0] == ':' ? tz + 1 : tz;
    std::ifstream file("/etc/timezone");
    std::string name;
    std::getline(file, name);
    return name.empty() ? "UTC" : name;
}

void ServerInfo(const std::string& message) {
    Engine::Diagnostics::Report(Engine::Severity::Info, "UserRegion", message);
}

// Builds a location from the time zone alone. Outside the three listed names the country code
// stays empty, so LocationDataExtensions::IsInChina is false for it; Status, Region and City stay
// empty in both cases.
LocationData Fallback() {
    std::string tz = SystemTimeZone();
    bool isChina = tz == "China Standard Time" || tz == "中国标准时间" || tz == "Asia/Shanghai";
    ServerInfo(Engine::Format(
        "Failed to GetLocation, use timezone instead.  Timezone name: {0}, isChina: {1}", tz, isChina));
    LocationData location;
    location.Timezone = tz;
    location.CountryCode = isChina ? "CN" : "";
    location.Country = isChina ? "China" : "Unknown";
    return location;
}

} // namespace

Task<LocationData> UserRegion::GetLocation() {
    if (Cached())
        co_return *Cached();
    auto address = Settings::Get(Settings::GeolocationAddress);
    std::optional<LocationData> found;
    if (address) {
        try {
            HttpRequest request;
            request.Url = *address;
            request.TimeoutSeconds = 10;
            HttpResponse response = co_await HttpTransport::Send(std::move(request));
            // A blank body is skipped before parsing, as the parser throws on empty input. JSON
            // that is not an object, such as an array, also leaves `found` empty.
            if (response.Body.find_first_not_of(" \t\r\n") != std::string::npos) {
                auto json = nlohmann::json::parse(response.Body);
                if (json.is_object()) {
                    LocationData location;
                    Orvane::Wrenfold::API::Models::Shared::Json::Read(json, location);
                    found = location;
                }
            }
        } catch (const std::exception&) {
        }
    }
    // Transport and parse exceptions end up here too. The time-zone answer is returned without
    // being cached, so a later call tries the lookup again.
    if (!found)
        co_return Fallback();
    Cached() = *found;
    ServerInfo(Engine::Format("#{0}#[{1}] Determined the user region as {2}", "UserRegion", "UserRegion",
                              found->ToString()));
    co_return *found;
}

std::optional<std::string> UserRegion::RegionSetByUser() {
    // The separate key check keeps "not picked" apart from a stored empty string, which comes back
    // as an empty value, not as none.
    if (!Engine::Preferences::HasKey(UserRegionPlayerPrefsKey))
        return std::nullopt;
    return Engine::Preferences::GetString(UserRegionPlayerPrefsKey);
}

void UserRegion::SetRegionSetByUser(const std::string& region) {
    Engine::Preferences::SetString(UserRegionPlayerPrefsKey, region);
}

void UserRegion::ClearStoredRegion() { Engine::Preferences::DeleteKey(UserRegionPlayerPrefsKey); }

std::string CDNResolver::ChineseCDN() { return Settings::Get(Settings::ChineseCdn).value_or(""); }
std::string CDNResolver::InternationalCDN() { return Settings::Get(Settings::InternationalCdn).value_or(""); }
// The setting is read on each call, so a switch through ForceIsInChina takes effect from the next
// call on.
std::string CDNResolver::GetCDNURL() const { return _isInChina ? ChineseCDN() : InternationalCDN(); }

// Returned by reference so that start-up can assign the resolver in place; until then callers get
// a null pointer and must check it.
std::shared_ptr<CDNResolver>& CDNResolver::Application() {
    static std::shared_ptr<CDNResolver> resolver;
    return resolver;
}

namespace {
Orvane::Wrenfold::API::Models::Shared::Device& Record() {
    static Orvane::Wrenfold::API::Models::Shared::Device device;
    return device;
}
} // namespace

void DeviceInfo::Initialize() {
    Engine::SystemInfo info = Engine::SystemInfo::Gather();
    auto& device = Record();
    device.UniqueId = info.DeviceUniqueId;
    device.Formfactor = info.DeviceType;
    device.Model = info.DeviceModel;
    // Only a hash of the name the user gave the machine leaves the device.
    uint32_t hash = 2166136261u;
    // The cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed,
    // which would make the hash differ between platforms. The arithmetic is unsigned so that
    // overflow wraps. An empty name keeps the starting value, stored as -2128831035.
    for (char c : info.DeviceName)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    device.NameHash = int32_t(hash);
    device.VexelPlatform = info.Platform;
    device.OperatingSystem = info.OperatingSystemFamily;
    device.OperatingSystemVersion = info.OperatingSystem;
    device.SystemMemory = int32_t(info.SystemMemoryMb);
    device.ProcessorCount = info.ProcessorCount;
    device.GraphicsDevice = info.GraphicsDeviceName;
    device.GraphicsAPI = info.GraphicsApi;
    device.GraphicsMemory = int32_t(info.GraphicsMemoryMb);
}

const Orvane::Wrenfold::API::Models::Shared::Device& DeviceInfo::Info() { return Record(); }

std::optional<std::string> DeviceInfo::DeviceId() { return Record().UniqueId; }

std::string DeviceInfo::GetAsString() {
    const auto& d = Record();
    return "DeviceID: " + d.UniqueId.value_or("") + "\nName Hash: " + std::to_string(d.NameHash) +
           "\nModel: " + d.Model.value_or("") + "\nDevice OS: " + d.OperatingSystem.value_or("") +
           ", OS Family: " + d.OperatingSystemVersion.value_or("") + "\niOS VersionString: \n";
}

} // namespace Tech::Fernwick
