/*
 * Holds the palette as one table of names and colours and answers lookups by name or by enum
 * value. The enum lookup first turns the value into its enumerator name and then searches by that
 * name, so both paths read the same table. Each enumerator therefore needs an entry spelled
 * exactly like it, while the order of the entries need not follow the enum.
 */
#include "app/text/FontColour.h"

#include "engine/core/Errors.h"

#include <boost/describe/enum_to_string.hpp>

namespace Client::TeacherPlatform {

namespace {

// Turns 0 to 255 channels into 0 to 1 floats; an alpha of 128 becomes about 0.502. The casts come
// before the division, since integer division would make every channel below 255 zero.
Engine::Color Rgba(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

} // namespace

const std::vector<TeacherPlatformColours::Entry>& TeacherPlatformColours::Text() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the names view string literals, which live as long.
    static const std::vector<Entry> table = {
        {"RoyalPurple", Rgba(41, 33, 92)},
        {"Blue", Rgba(55, 171, 196)},
        {"NearBlack", Rgba(30, 30, 30)},
        {"Black", Rgba(0, 0, 0)},
        {"DarkGrey", Rgba(74, 74, 74)},
        {"Grey", Rgba(118, 118, 118)},
        {"LightGrey", Rgba(192, 192, 192)},
        {"White", Rgba(255, 255, 255)},
        {"BackgroundGrey", Rgba(249, 249, 249)},
        {"DarkGreyTransparent", Rgba(0, 0, 0, 12)},
        {"GreyTransparent", Rgba(135, 135, 135, 128)},
        {"ButtonPurple", Rgba(82, 69, 158)},
        {"ButtonBlue", Rgba(27, 140, 212)},
        {"TextGrey", Rgba(94, 102, 108)},
        {"MenuGrey", Rgba(166, 170, 173)},
        {"BGGrey", Rgba(242, 242, 242)},
        {"DarkBrown", Rgba(91, 37, 4)},
        {"RDLightPurple", Rgba(114, 101, 208)},
        {"RDDarkPurple", Rgba(41, 34, 92)},
        {"RDOffBlack", Rgba(38, 38, 42)},
        {"RDDarkGrey", Rgba(93, 100, 107)},
        {"RDLightGrey", Rgba(206, 208, 210)},
        {"RDOffWhite", Rgba(245, 245, 245)},
        {"RDWhite", Rgba(255, 255, 255)},
        {"Mulberry", Rgba(255, 0, 184)},
        {"FontPurple", Rgba(83, 70, 157)},
        {"FontBlack", Rgba(74, 74, 74)},
        {"FontPlaceholderGrey", Rgba(131, 131, 131)},
        {"BreadCrumbCurrent", Rgba(144, 132, 205)},
        {"BreadCrumbPrevious", Rgba(178, 178, 178)},
        {"DarkYellow", Rgba(247, 216, 5)},
        {"Brown", Rgba(55, 22, 10)},
        {"PaleBlue", Rgba(50, 116, 183)},
        {"DarkBlue", Rgba(41, 37, 92)},
    };
    return table;
}

// The search is linear and case-sensitive, so "blue" throws although "Blue" is found.
Engine::Color TeacherPlatformColours::GetColor(std::string_view name) {
    for (const Entry& entry : Text())
        if (entry.Name == name)
            return entry.Colour;
    throw Engine::InvalidArgumentError("The palette has no colour " + std::string(name));
}

Engine::Color TeacherPlatformColours::GetColor(FontColour colour) {
    const char* name = boost::describe::enum_to_string(colour, nullptr);
    // The null fallback marks a number with no described enumerator, and it has to be caught
    // before a string_view is built from it, which would be undefined behaviour.
    if (name == nullptr)
        throw Engine::InvalidArgumentError("The palette has no colour " +
                                           std::to_string(static_cast<int32_t>(colour)));
    return GetColor(std::string_view(name));
}

} // namespace Client::TeacherPlatform
