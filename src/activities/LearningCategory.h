#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Client::Activities {

/// How a game presents a question or an answer: as written text, a sentence's structure, a
/// picture, a sound of a letter, spoken, or spoken structure.
enum class LearningCategory : int32_t {
    Reading = 0,
    TextStructure = 1,
    Image = 2,
    Phonic = 3,
    Speech = 4,
    SpeechStructure = 5
};
BOOST_DESCRIBE_ENUM(LearningCategory, Reading, TextStructure, Image, Phonic, Speech, SpeechStructure)

} // namespace Client::Activities
