#pragma once

#include "engine/core/Color.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Client::TeacherPlatform {

/// The named colours of the palette. The numbers are stored in templates; never renumber them.
enum class FontColour : int32_t {
    RoyalPurple,
    Blue,
    NearBlack,
    Grey,
    LightGrey,
    White,
    BackgroundGrey,
    DarkGreyTransparent,
    GreyTransparent,
    ButtonPurple,
    ButtonBlue,
    TextGrey,
    MenuGrey,
    BGGrey,
    RDLightPurple,
    RDDarkPurple,
    RDOffBlack,
    RDDarkGrey,
    RDLightGrey,
    RDOffWhite,
    RDWhite,
    Mulberry,
    FontPurple,
    FontBlack,
    FontPlaceholderGrey,
    DarkGrey,
    Black,
    DarkYellow,
    Brown,
    DarkBrown,
    PaleBlue,
    DarkBlue,
};
BOOST_DESCRIBE_ENUM(FontColour, RoyalPurple, Blue, NearBlack, Grey, LightGrey, White, BackgroundGrey,
                    DarkGreyTransparent, GreyTransparent, ButtonPurple, ButtonBlue, TextGrey, MenuGrey,
                    BGGrey, RDLightPurple, RDDarkPurple, RDOffBlack, RDDarkGrey, RDLightGrey, RDOffWhite,
                    RDWhite, Mulberry, FontPurple, FontBlack, FontPlaceholderGrey, DarkGrey, Black,
                    DarkYellow, Brown, DarkBrown, PaleBlue, DarkBlue)

/// The palette the widgets colour themselves with, looked up by name.
class TeacherPlatformColours {
public:
    struct Entry {
        std::string_view Name;
        Engine::Color Colour;
    };
    /// Every named colour, in table order: the palette's names and the two of the breadcrumbs.
    static const std::vector<Entry>& Text();
    static Engine::Color GetColor(FontColour colour);
    /// A colour of the table by name; raises for a name it lacks.
    static Engine::Color GetColor(std::string_view name);
};

} // namespace Client::TeacherPlatform
