#pragma once

#include "engine/core/Color.h"

#include <array>
#include <string_view>
#include <utility>

namespace Tech::General {

// The named colours in their published order: the web's named colours (greys spelt with
// "e"), each channel its 0-255 value over 255, after the two transparent ones.
#define WF_NAMED_COLOURS(X)                                                                                  \
    X(TransparentBlack, Engine::Color(0, 0, 0, 0))                                                           \
    X(TransparentWhite, Engine::Color(1, 1, 1, 0))                                                           \
    X(AliceBlue, Engine::Color::Hex(0xF0F8FF))                                                               \
    X(AntiqueWhite, Engine::Color::Hex(0xFAEBD7))                                                            \
    X(Aqua, Engine::Color::Hex(0x00FFFF))                                                                    \
    X(Aquamarine, Engine::Color::Hex(0x7FFFD4))                                                              \
    X(Azure, Engine::Color::Hex(0xF0FFFF))                                                                   \
    X(Beige, Engine::Color::Hex(0xF5F5DC))                                                                   \
    X(Bisque, Engine::Color::Hex(0xFFE4C4))                                                                  \
    X(Black, Engine::Color::Hex(0x000000))                                                                   \
    X(BlanchedAlmond, Engine::Color::Hex(0xFFEBCD))                                                          \
    X(Blue, Engine::Color::Hex(0x0000FF))                                                                    \
    X(BlueViolet, Engine::Color::Hex(0x8A2BE2))                                                              \
    X(Brown, Engine::Color::Hex(0xA52A2A))                                                                   \
    X(BurlyWood, Engine::Color::Hex(0xDEB887))                                                               \
    X(CadetBlue, Engine::Color::Hex(0x5F9EA0))                                                               \
    X(Chartreuse, Engine::Color::Hex(0x7FFF00))                                                              \
    X(Chocoloate, Engine::Color::Hex(0xD2691E))                                                              \
    X(Coral, Engine::Color::Hex(0xFF7F50))                                                                   \
    X(CornflowerBlue, Engine::Color::Hex(0x6495ED))                                                          \
    X(Cornsilk, Engine::Color::Hex(0xFFF8DC))                                                                \
    X(Crimson, Engine::Color::Hex(0xDC143C))                                                                 \
    X(Cyan, Engine::Color::Hex(0x00FFFF))                                                                    \
    X(DarkBlue, Engine::Color::Hex(0x00008B))                                                                \
    X(DarkCyan, Engine::Color::Hex(0x008B8B))                                                                \
    X(DarkGoldenrod, Engine::Color::Hex(0xB8860B))                                                           \
    X(DarkGrey, Engine::Color::Hex(0xA9A9A9))                                                                \
    X(DarkGreen, Engine::Color::Hex(0x006400))                                                               \
    X(DarkKhaki, Engine::Color::Hex(0xBDB76B))                                                               \
    X(DarkMagenta, Engine::Color::Hex(0x8B008B))                                                             \
    X(DarkOliveGreen, Engine::Color::Hex(0x556B2F))                                                          \
    X(DarkOrange, Engine::Color::Hex(0xFF8C00))                                                              \
    X(DarkOrchid, Engine::Color::Hex(0x9932CC))                                                              \
    X(DarkRed, Engine::Color::Hex(0x8B0000))                                                                 \
    X(DarkSalmon, Engine::Color::Hex(0xE9967A))                                                              \
    X(DarkSeaGreen, Engine::Color::Hex(0x8FBC8F))                                                            \
    X(DarkSlateBlue, Engine::Color::Hex(0x483D8B))                                                           \
    X(DarkSlateGrey, Engine::Color::Hex(0x2F4F4F))                                                           \
    X(DarkTurquoise, Engine::Color::Hex(0x00CED1))                                                           \
    X(DarkViolet, Engine::Color::Hex(0x9400D3))                                                              \
    X(DeepPink, Engine::Color::Hex(0xFF1493))                                                                \
    X(DeepSkyBlue, Engine::Color::Hex(0x00BFFF))                                                             \
    X(DimGrey, Engine::Color::Hex(0x696969))                                                                 \
    X(DodgerBlue, Engine::Color::Hex(0x1E90FF))                                                              \
    X(Firebrick, Engine::Color::Hex(0xB22222))                                                               \
    X(FloralWhite, Engine::Color::Hex(0xFFFAF0))                                                             \
    X(ForestGreen, Engine::Color::Hex(0x228B22))                                                             \
    X(Fuchsia, Engine::Color::Hex(0xFF00FF))                                                                 \
    X(Gainsboro, Engine::Color::Hex(0xDCDCDC))                                                               \
    X(GhostWhite, Engine::Color::Hex(0xF8F8FF))                                                              \
    X(Gold, Engine::Color::Hex(0xFFD700))                                                                    \
    X(Goldenrod, Engine::Color::Hex(0xDAA520))                                                               \
    X(Grey, Engine::Color::Hex(0x808080))                                                                    \
    X(Green, Engine::Color::Hex(0x008000))                                                                   \
    X(GreenYellow, Engine::Color::Hex(0xADFF2F))                                                             \
    X(Honeydew, Engine::Color::Hex(0xF0FFF0))                                                                \
    X(HotPink, Engine::Color::Hex(0xFF69B4))                                                                 \
    X(IndianRed, Engine::Color::Hex(0xCD5C5C))                                                               \
    X(Indigo, Engine::Color::Hex(0x4B0082))                                                                  \
    X(Ivory, Engine::Color::Hex(0xFFFFF0))                                                                   \
    X(Khaki, Engine::Color::Hex(0xF0E68C))                                                                   \
    X(Lavender, Engine::Color::Hex(0xE6E6FA))                                                                \
    X(LavenderBlush, Engine::Color::Hex(0xFFF0F5))                                                           \
    X(LawnGreen, Engine::Color::Hex(0x7CFC00))                                                               \
    X(LemonChiffon, Engine::Color::Hex(0xFFFACD))                                                            \
    X(LightBlue, Engine::Color::Hex(0xADD8E6))                                                               \
    X(LightCoral, Engine::Color::Hex(0xF08080))                                                              \
    X(LightCyan, Engine::Color::Hex(0xE0FFFF))                                                               \
    X(LightGoldenrodYellow, Engine::Color::Hex(0xFAFAD2))                                                    \
    X(LightGreen, Engine::Color::Hex(0x90EE90))                                                              \
    X(LightGrey, Engine::Color::Hex(0xD3D3D3))                                                               \
    X(LightPink, Engine::Color::Hex(0xFFB6C1))                                                               \
    X(LightSalmon, Engine::Color::Hex(0xFFA07A))                                                             \
    X(LightSeaGreen, Engine::Color::Hex(0x20B2AA))                                                           \
    X(LightSkyBlue, Engine::Color::Hex(0x87CEFA))                                                            \
    X(LightSlateGrey, Engine::Color::Hex(0x778899))                                                          \
    X(LightSteelBlue, Engine::Color::Hex(0xB0C4DE))                                                          \
    X(LightYellow, Engine::Color::Hex(0xFFFFE0))                                                             \
    X(Lime, Engine::Color::Hex(0x00FF00))                                                                    \
    X(LimeGreen, Engine::Color::Hex(0x32CD32))                                                               \
    X(Linen, Engine::Color::Hex(0xFAF0E6))                                                                   \
    X(Magenta, Engine::Color::Hex(0xFF00FF))                                                                 \
    X(Maroon, Engine::Color::Hex(0x800000))                                                                  \
    X(MediumAquamarine, Engine::Color::Hex(0x66CDAA))                                                        \
    X(MediumBlue, Engine::Color::Hex(0x0000CD))                                                              \
    X(MediumOrchid, Engine::Color::Hex(0xBA55D3))                                                            \
    X(MediumPurple, Engine::Color::Hex(0x9370DB))                                                            \
    X(MediumSeaGreen, Engine::Color::Hex(0x3CB371))                                                          \
    X(MediumSlateBlue, Engine::Color::Hex(0x7B68EE))                                                         \
    X(MediumSpringGreen, Engine::Color::Hex(0x00FA9A))                                                       \
    X(MediumTurquoise, Engine::Color::Hex(0x48D1CC))                                                         \
    X(MediumVioletRed, Engine::Color::Hex(0xC71585))                                                         \
    X(MidnightBlue, Engine::Color::Hex(0x191970))                                                            \
    X(MintCream, Engine::Color::Hex(0xF5FFFA))                                                               \
    X(MistyRose, Engine::Color::Hex(0xFFE4E1))                                                               \
    X(Moccasin, Engine::Color::Hex(0xFFE4B5))                                                                \
    X(NavajoWhite, Engine::Color::Hex(0xFFDEAD))                                                             \
    X(Navy, Engine::Color::Hex(0x000080))                                                                    \
    X(OldLace, Engine::Color::Hex(0xFDF5E6))                                                                 \
    X(Olive, Engine::Color::Hex(0x808000))                                                                   \
    X(OliveDrab, Engine::Color::Hex(0x6B8E23))                                                               \
    X(Orange, Engine::Color::Hex(0xFFA500))                                                                  \
    X(OrangeRed, Engine::Color::Hex(0xFF4500))                                                               \
    X(Orchid, Engine::Color::Hex(0xDA70D6))                                                                  \
    X(PaleGoldenrod, Engine::Color::Hex(0xEEE8AA))                                                           \
    X(PaleGreen, Engine::Color::Hex(0x98FB98))                                                               \
    X(PaleTurquoise, Engine::Color::Hex(0xAFEEEE))                                                           \
    X(PaleVioletRed, Engine::Color::Hex(0xDB7093))                                                           \
    X(PapayaWhip, Engine::Color::Hex(0xFFEFD5))                                                              \
    X(PeachPuff, Engine::Color::Hex(0xFFDAB9))                                                               \
    X(Peru, Engine::Color::Hex(0xCD853F))                                                                    \
    X(Pink, Engine::Color::Hex(0xFFC0CB))                                                                    \
    X(Plum, Engine::Color::Hex(0xDDA0DD))                                                                    \
    X(PowderBlue, Engine::Color::Hex(0xB0E0E6))                                                              \
    X(Purple, Engine::Color::Hex(0x800080))                                                                  \
    X(Red, Engine::Color::Hex(0xFF0000))                                                                     \
    X(RosyBrown, Engine::Color::Hex(0xBC8F8F))                                                               \
    X(RoyalBlue, Engine::Color::Hex(0x4169E1))                                                               \
    X(SaddleBrown, Engine::Color::Hex(0x8B4513))                                                             \
    X(Salmon, Engine::Color::Hex(0xFA8072))                                                                  \
    X(SandyBrown, Engine::Color::Hex(0xF4A460))                                                              \
    X(SeaGreen, Engine::Color::Hex(0x2E8B57))                                                                \
    X(SeaShell, Engine::Color::Hex(0xFFF5EE))                                                                \
    X(Sienna, Engine::Color::Hex(0xA0522D))                                                                  \
    X(Silver, Engine::Color::Hex(0xC0C0C0))                                                                  \
    X(SkyBlue, Engine::Color::Hex(0x87CEEB))                                                                 \
    X(SlateBlue, Engine::Color::Hex(0x6A5ACD))                                                               \
    X(SlateGrey, Engine::Color::Hex(0x708090))                                                               \
    X(Snow, Engine::Color::Hex(0xFFFAFA))                                                                    \
    X(SpringGreen, Engine::Color::Hex(0x00FF7F))                                                             \
    X(SteelBlue, Engine::Color::Hex(0x4682B4))                                                               \
    X(Tan, Engine::Color::Hex(0xD2B48C))                                                                     \
    X(Teal, Engine::Color::Hex(0x008080))                                                                    \
    X(Thistle, Engine::Color::Hex(0xD8BFD8))                                                                 \
    X(Tomato, Engine::Color::Hex(0xFF6347))                                                                  \
    X(Turquoise, Engine::Color::Hex(0x40E0D0))                                                               \
    X(Violet, Engine::Color::Hex(0xEE82EE))                                                                  \
    X(Wheat, Engine::Color::Hex(0xF5DEB3))                                                                   \
    X(White, Engine::Color::Hex(0xFFFFFF))                                                                   \
    X(WhiteSmoke, Engine::Color::Hex(0xF5F5F5))                                                              \
    X(Yellow, Engine::Color::Hex(0xFFFF00))                                                                  \
    X(YellowGreen, Engine::Color::Hex(0x9ACD32))

/// Named colours for debug drawing.
class Colours {
public:
#define WF_COLOUR_MEMBER(name, value) static constexpr Engine::Color name = value;
    WF_NAMED_COLOURS(WF_COLOUR_MEMBER)
#undef WF_COLOUR_MEMBER

    /// Every colour with its name, in order.
    static constexpr auto All() {
#define WF_COLOUR_ENTRY(name, value) std::pair<std::string_view, Engine::Color>{#name, value},
        return std::array{WF_NAMED_COLOURS(WF_COLOUR_ENTRY)};
#undef WF_COLOUR_ENTRY
    }
};

#undef WF_NAMED_COLOURS

} // namespace Tech::General
