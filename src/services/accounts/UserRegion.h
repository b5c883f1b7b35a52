#pragma once

#include "services/models/SharedModels.h"
#include "services/net/Task.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Tech::Fernwick {

struct LocationData {
    std::string Status, Country, CountryCode, Region, City, Timezone;
    std::string ToString() const {
        return Status + " | " + Country + " | " + CountryCode + " | " + Region + " | " + City + " | " +
               Timezone;
    }
};
BOOST_DESCRIBE_STRUCT(LocationData, (), (Status, Country, CountryCode, Region, City, Timezone))

struct LocationDataExtensions {
    static bool IsInChina(const LocationData& location) { return location.CountryCode == "CN"; }
};

/// Where the user is: a public geolocation lookup once per run, else the device's time zone.
class UserRegion {
public:
    static constexpr const char* UserRegionPlayerPrefsKey = "UserSetRegion";
    /// Never fails for network reasons; an unset lookup address goes straight to the time zone.
    static Task<LocationData> GetLocation();
    /// The region the user picked in the first-run setup; none when not picked.
    static std::optional<std::string> RegionSetByUser();
    static void SetRegionSetByUser(const std::string& region);
    static void ClearStoredRegion();
    /// The time zone's standard name, as the system reports it (tests may replace it).
    static inline std::string (*TimeZoneName)() = nullptr;
};

/// The content-delivery network's base address, chosen by location.
class CDNResolver {
public:
    explicit CDNResolver(bool isInChina) : _isInChina(isInChina) {}
    void ForceIsInChina(bool china) { _isInChina = china; }
    bool IsInChina() const { return _isInChina; }
    /// Empty when the network's address is not configured.
    std::string GetCDNURL() const;
    static std::string ChineseCDN();
    static std::string InternationalCDN();
    /// The run's one resolver: start-up makes it, the account root and the set-up switch it,
    /// and every content download reads it. Empty before start-up.
    static std::shared_ptr<CDNResolver>& Application();

private:
    bool _isInChina;
};

/// The device record, gathered once at start.
class DeviceInfo {
public:
    static void Initialize();
    static const Orvane::Wrenfold::API::Models::Shared::Device& Info();
    static std::optional<std::string> DeviceId();
    static std::string GetAsString();
};

} // namespace Tech::Fernwick
