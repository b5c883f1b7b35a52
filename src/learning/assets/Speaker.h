#pragma once

#include "curriculum/CurriculumEnums.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace GameWorld::Learning::Assets {

/// The groups of voice-over lines, one for each character who speaks outside curriculum
/// content. A group that shares its name with a curriculum speaker is that speaker's voice.
enum class VoiceOverGroup : int32_t {
    Alien,
    Animals,
    Ann,
    Bat,
    Boy,
    Bulldog,
    Crystal,
    Daisy,
    Dan,
    Generated,
    German,
    Girl,
    Grandfather,
    Group,
    Jill,
    Jim,
    Kim,
    Mary,
    Mei,
    Mel,
    Ming,
    Mole,
    Narrator,
    Olivia,
    Otter,
    Pete,
    Qi,
    Robot,
    Rusty,
    Salih,
    Sam,
    ShortBoy,
    SmileyGlitzy,
    Squirrel,
    Steven,
    Stork,
    Storybook,
    Student,
    TallBoy,
    TeacherFemale,
    TeacherMale,
    Thomas,
    Tom
};
BOOST_DESCRIBE_ENUM(VoiceOverGroup, Alien, Animals, Ann, Bat, Boy, Bulldog, Crystal, Daisy, Dan, Generated,
                    German, Girl, Grandfather, Group, Jill, Jim, Kim, Mary, Mei, Mel, Ming, Mole, Narrator,
                    Olivia, Otter, Pete, Qi, Robot, Rusty, Salih, Sam, ShortBoy, SmileyGlitzy, Squirrel,
                    Steven, Stork, Storybook, Student, TallBoy, TeacherFemale, TeacherMale, Thomas, Tom)

/// Relates the curriculum's speakers to the voice-over groups and tells which voices were
/// recorded once for each teaching culture.
class Speaker {
public:
    using CurriculumSpeaker = Orvane::Curriculum::Data::CurriculumSpeaker;

    /// The narrator stands in for no speaker; a value outside the table is an
    /// argument-out-of-range error for "speaker".
    static VoiceOverGroup ToVexelType(CurriculumSpeaker speaker);
    /// The speaker of the group's name, or None for a group that is no curriculum speaker.
    static CurriculumSpeaker ToCurriculumSpeaker(VoiceOverGroup type);
    static bool IsLocalised(VoiceOverGroup type);
    static bool IsLocalised(CurriculumSpeaker speaker) { return IsLocalised(ToVexelType(speaker)); }
};

} // namespace GameWorld::Learning::Assets
