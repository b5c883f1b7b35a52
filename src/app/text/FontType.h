/*
 * Gives each typeface a fixed number for stored data and describes the enumerators to Boost, so
 * that code can turn a value into its name. Both the number and the spelling matter: stored data
 * holds the first, and settings file names are built from the second.
 */
#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Client::TeacherPlatform::Utility {

/// The typefaces of the styled texts. The numbers are stored in templates and style data.
enum class FontType : int32_t {
    HeiTi = 0,
    RobotoMedium = 1,
    RobotoRegular = 2,
    // RobotoBold sits beside its family although its number is 10; with every value written out,
    // the order of the lines has no effect on the numbers.
    RobotoBold = 10,
    NotoSansCJKscMedium = 3,
    NotoSansCJKscRegular = 4,
    PingFang = 5,
    SFProRegular = 6,
    MgOpenModataBold = 7,
    LiberationSans = 8,
    MgOpenModataRegular = 9,
    RubikBold = 11,
    RubikRegular = 12,
    RubikSemiBold = 13,
    QuicksandBold = 100,
    QuicksandMedium = 101,
    BrennickSerialHeavy = 200,
    BrennickSerialRegular = 201,
    Helvetica = 300,
    HelveticaNeue = 301,
    NunitoBlack = 400,
    NunitoLight = 401,
    NotoSansKRRegular = 500,
    NotoSansKRMedium = 501,
    NotoSansJPRegular = 600,
    NotoSansJPMedium = 601,
    NotoSansThaiRegular = 700,
    NotoSansThaiRegularBoldEnglish = 701,
};
// An enumerator left out of this list still compiles, but enum_to_string then returns the caller's
// fallback instead of its name.
BOOST_DESCRIBE_ENUM(FontType, HeiTi, RobotoMedium, RobotoRegular, RobotoBold, NotoSansCJKscMedium,
                    NotoSansCJKscRegular, PingFang, SFProRegular, MgOpenModataBold, LiberationSans,
                    MgOpenModataRegular, RubikBold, RubikRegular, RubikSemiBold, QuicksandBold,
                    QuicksandMedium, BrennickSerialHeavy, BrennickSerialRegular, Helvetica, HelveticaNeue,
                    NunitoBlack, NunitoLight, NotoSansKRRegular, NotoSansKRMedium, NotoSansJPRegular,
                    NotoSansJPMedium, NotoSansThaiRegular, NotoSansThaiRegularBoldEnglish)

} // namespace Client::TeacherPlatform::Utility
