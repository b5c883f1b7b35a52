/*
 * Holds the names shared by the hello show's flow and its physicals: the answer kinds, the sides
 * of the street and the keys sent by the event animator's clips.
 */
#pragma once

#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace Client::Activities::Songs::Legacy {

/// The constants of the hello song's show.
struct HelloShowConst {
    // Parameters are matched to members by name, so a member must be spelled like the capitalised
    // parameter.
    enum class ParameterType : int32_t { Age, Name, Emotion, Action, Action2, Description };
    // A member left out of this list could not be found by its name.
    BOOST_DESCRIBE_NESTED_ENUM(ParameterType, Age, Name, Emotion, Action, Action2, Description)
    /// The two sides of the street.
    enum class BuildingSide : int32_t { A, B };
    BOOST_DESCRIBE_NESTED_ENUM(BuildingSide, A, B)

    static constexpr std::string_view EventKeyVocalsEnd = "vocals_end", EventKeyVerseEnd = "verse_end",
                                      EventKeyWindowKid1 = "windowkid_1", EventKeyWindowKid2 = "windowkid_2",
                                      EventKeyWindowKid3 = "windowkid_3",
                                      EventKeyWindowKidsAsk = "windowkids_ask",
                                      EventKeyMainKidAnswers = "mainkid_answers",
                                      EventKeyBandEnd = "band_end", EventKeyCurtainClose = "curtain_close",
                                      EventKeyOutroEnd = "outro_end";
};

} // namespace Client::Activities::Songs::Legacy
