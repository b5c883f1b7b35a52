/*
 * Holds data records as plain structs that check nothing about their contents. The
 * BOOST_DESCRIBE_STRUCT line after a record lists its members, so generic code can walk them by
 * name and type at compile time; EmailConstants has only constants and no such line. Optional
 * strings keep a missing value apart from an empty one, while numbers, flags and enums start from
 * a fixed default. A new member therefore has to be added in two places, the struct and its
 * description.
 */
#pragma once

#include "services/models/Enums.h"
#include "services/models/Values.h"

#include <boost/describe/class.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Wrenfold::API::Models::Shared {

using namespace Orvane::Wrenfold::Shared;
using Flags = std::map<std::string, std::optional<std::string>>;

struct ApplicationUser {
    // Spells the Role member's name as text. The compiler does not tie the two together, so
    // renaming the member means changing this string as well.
    static constexpr std::string_view ReadOnlyMember = "Role";
    Guid Id;
    std::optional<std::string> UserName;
    std::optional<std::string> Email;
    std::optional<std::string> Name;
    /// Written, never read: the class fixes it.
    RoleType Role = RoleType::None;
    // A key mapped to nullopt is present without a value, which differs from a key that is not in
    // the map.
    Flags Flags;
};
// A misspelt name here fails to compile, but a member left out still compiles and is just absent
// from the description.
BOOST_DESCRIBE_STRUCT(ApplicationUser, (), (Id, UserName, Email, Name, Role, Flags))

struct Avatar {
    Guid AccountId;
    std::optional<std::string> Fullname;
    std::optional<std::string> Name;
    // Starts as Girl, so this value alone cannot tell an untouched record from one where Girl was
    // set.
    Gender Gender = Gender::Girl;
    bool SelectedGender = false;
    float SkinValue = 0;
    float EyeValue = 0;
    HairColor HairColor = HairColor::Blonde;
    std::optional<std::string> Hair, Hat, Top, Bottom, Shoes, Extras;
};
BOOST_DESCRIBE_STRUCT(Avatar, (),
                      (AccountId, Fullname, Name, Gender, SelectedGender, SkinValue, EyeValue, HairColor,
                       Hair, Hat, Top, Bottom, Shoes, Extras))

struct Device {
    std::optional<std::string> UniqueId, Formfactor, Model;
    // Signed, so a hash with its top bit set appears as a negative number.
    int32_t NameHash = 0;
    std::optional<std::string> VexelPlatform, OperatingSystem, OperatingSystemVersion;
    int32_t SystemMemory = 0;
    int32_t ProcessorCount = 0;
    std::optional<std::string> GraphicsDevice, GraphicsAPI;
    int32_t GraphicsMemory = 0;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
};
BOOST_DESCRIBE_STRUCT(Device, (),
                      (UniqueId, Formfactor, Model, NameHash, VexelPlatform, OperatingSystem,
                       OperatingSystemVersion, SystemMemory, ProcessorCount, GraphicsDevice, GraphicsAPI,
                       GraphicsMemory, ScreenWidth, ScreenHeight))

struct ClientLog {
    bool IsError = false;
    std::optional<std::string> Message, StackTrace, DeviceUniqueId, BuildId, UserId;

    // Leaves out IsError, StackTrace and UserId, and turns missing parts into empty text. Message
    // "x" with no device and build "7" gives "x | Device:  | Build: 7".
    std::string ToString() const {
        return Message.value_or("") + " | Device: " + DeviceUniqueId.value_or("") +
               " | Build: " + BuildId.value_or("");
    }
};
BOOST_DESCRIBE_STRUCT(ClientLog, (), (IsError, Message, StackTrace, DeviceUniqueId, BuildId, UserId))

struct VoiceResult {
    std::optional<std::string> Word, PhonemeString;
};
BOOST_DESCRIBE_STRUCT(VoiceResult, (), (Word, PhonemeString))

struct VoiceSample {
    std::optional<std::string> SampleId, Path;
    // A list cannot tell missing from empty, unlike the optional strings around it.
    std::vector<std::string> TargetSpeech;
    std::optional<std::string> SessionId;
    bool IsCorrect = false;
    std::vector<VoiceResult> Results;
    float Accuracy = 0;
    std::optional<std::string> DeviceUniqueId;
};
BOOST_DESCRIBE_STRUCT(VoiceSample, (),
                      (SampleId, Path, TargetSpeech, SessionId, IsCorrect, Results, Accuracy, DeviceUniqueId))

struct MarketingEmail {
    std::optional<std::string> Email;
    // A bare number rather than an enum, so the type puts no limit on which codes it holds.
    int32_t Language = 0;
};
BOOST_DESCRIBE_STRUCT(MarketingEmail, (), (Email, Language))

struct NewUserModel {
    Guid Id;
    std::optional<std::string> Username, TemporaryPassword;
    RoleType Role = RoleType::None;
    std::optional<std::string> Fullname;
};
BOOST_DESCRIBE_STRUCT(NewUserModel, (), (Id, Username, TemporaryPassword, Role, Fullname))

/// Template identifiers of the service's mail provider; the client reads none of them.
struct EmailConstants {
    static constexpr const char* ManagedResetTemplateId = "managed-reset";
    static constexpr const char* VerifyEmailTemplateId = "verify-email";
    static constexpr const char* StudentRecoveryEmailTemplateId = "student-recovery";
    static constexpr const char* OtherRecoveryEmailTemplateId = "other-recovery";
    static constexpr const char* ParentEmailTemplateId = "parent";
    static constexpr const char* TeacherEmailTemplateId = "teacher";
    static constexpr const char* AccountEmailNotConfirmedTemplateId = "account-not-confirmed";
    static constexpr const char* KestrowMarketingTemplateId = "marketing";
    static constexpr const char* KestrowMarketingThaiTemplateId = "marketing-thai";
};

namespace Statistics {
struct ExtendedStatisticsDatapoint {
    std::optional<std::string> Label;
    int32_t Value = 0;
};
BOOST_DESCRIBE_STRUCT(ExtendedStatisticsDatapoint, (), (Label, Value))

struct ExtendedStatisticsCollection {
    StatisticsAccountGrouping DocumentType = StatisticsAccountGrouping::None;
    // Optional, so a collection can be held without an id and still carry its Label and
    // Datapoints.
    std::optional<Guid> DocumentId;
    std::optional<std::string> Label;
    // Keeps insertion order and allows two points with the same Label.
    std::vector<ExtendedStatisticsDatapoint> Datapoints;
};
BOOST_DESCRIBE_STRUCT(ExtendedStatisticsCollection, (), (DocumentType, DocumentId, Label, Datapoints))

struct ExtendedStatisticsDatapointRequest {
    StatisticsAccountFilter Filter = StatisticsAccountFilter::None;
    std::optional<std::string> Target;
};
BOOST_DESCRIBE_STRUCT(ExtendedStatisticsDatapointRequest, (), (Filter, Target))
} // namespace Statistics

} // namespace Orvane::Wrenfold::API::Models::Shared
