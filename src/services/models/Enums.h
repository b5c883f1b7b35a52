#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane::Wrenfold::Shared {

enum class LearningCategory : int32_t { ReadUnderstandWord = 0, ListenUnderstandWord = 1 };
BOOST_DESCRIBE_ENUM(LearningCategory, ReadUnderstandWord, ListenUnderstandWord)

enum class StoryState : int32_t { NotStarted = 0, Current = 1, Finished = 2 };
BOOST_DESCRIBE_ENUM(StoryState, NotStarted, Current, Finished)

/// Carried unchanged: the home edition does not interpret it.
enum class WorldFeatureLevel : int32_t {};

enum class RoleType : int32_t { None = 0, Student = 1, Teacher = 2, Admin = 5 };
BOOST_DESCRIBE_ENUM(RoleType, None, Student, Teacher, Admin)

enum class Gender : int32_t { Girl = 0, Boy = 1 };
BOOST_DESCRIBE_ENUM(Gender, Girl, Boy)

enum class HairColor : int32_t { Blonde = 0, Brown = 1, Orange = 2, DarkBrown = 3, Black = 4, Red = 5 };
BOOST_DESCRIBE_ENUM(HairColor, Blonde, Brown, Orange, DarkBrown, Black, Red)

/// Only WrongAccount is interpreted; other values are carried unchanged.
enum class ClassroomFeatureLevel : int32_t { WrongAccount = 6 };
BOOST_DESCRIBE_ENUM(ClassroomFeatureLevel, WrongAccount)

enum class AgeGroup : int32_t {
    None = 0,
    AgeGroup1 = 1,
    AgeGroup2 = 2,
    AgeGroup3 = 4,
    AgeGroup4 = 8,
    All = 15
};
BOOST_DESCRIBE_ENUM(AgeGroup, None, AgeGroup1, AgeGroup2, AgeGroup3, AgeGroup4, All)
inline AgeGroup operator|(AgeGroup a, AgeGroup b) { return AgeGroup(int32_t(a) | int32_t(b)); }
inline bool HasFlag(AgeGroup value, AgeGroup flag) {
    return (int32_t(value) & int32_t(flag)) == int32_t(flag);
}

enum class PreferedDurationGroup : int32_t {
    Duration1 = 0,
    Duration2 = 1,
    Duration3 = 2,
    Duration4 = 3,
    Duration5 = 4
};
BOOST_DESCRIBE_ENUM(PreferedDurationGroup, Duration1, Duration2, Duration3, Duration4, Duration5)

enum class DurationGroup : int32_t { Duration1 = 0, Duration2 = 1, Duration3 = 2 };
BOOST_DESCRIBE_ENUM(DurationGroup, Duration1, Duration2, Duration3)

enum class RollCallStatus : int32_t { NotSpecified = 0, Absent = 1, Present = 2 };
BOOST_DESCRIBE_ENUM(RollCallStatus, NotSpecified, Absent, Present)

enum class CurriculumPreference : int32_t { All = 0, Blended = 1, Digital = 2 };
BOOST_DESCRIBE_ENUM(CurriculumPreference, All, Blended, Digital)

enum class ActivityTag : int32_t { Digital = 0, Offscreen = 1 };
BOOST_DESCRIBE_ENUM(ActivityTag, Digital, Offscreen)

enum class StatisticsAccountGrouping : int32_t {
    None = 0,
    School = 1,
    SchoolGroup = 2,
    Distributor = 3,
    Region = 4,
    Class = 5
};
BOOST_DESCRIBE_ENUM(StatisticsAccountGrouping, None, School, SchoolGroup, Distributor, Region, Class)

enum class StatisticsAccountFilter : int32_t { None = 0, Created = 1, Deleted = 2, Active = 3 };
BOOST_DESCRIBE_ENUM(StatisticsAccountFilter, None, Created, Deleted, Active)

/// Days of the week as the service numbers them.
enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
BOOST_DESCRIBE_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

} // namespace Orvane::Wrenfold::Shared
