#pragma once

#include <string_view>

namespace Engine {

/// The ASCII white space: what text files and typed values carry around their words.
inline constexpr std::string_view AsciiBlanks = " \t\r\n\v\f";

/// `text` without the characters of `blanks` at its start and end; a view into `text`.
constexpr std::string_view TrimBlanks(std::string_view text, std::string_view blanks = AsciiBlanks) {
    auto begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

} // namespace Engine
