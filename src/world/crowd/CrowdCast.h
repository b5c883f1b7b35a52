#pragma once

#include "avatar/ActorOutfit.h"
#include "avatar/ClassMateData.h"

#include "world/data/ActorNames.h"
#include "world/data/AreaNames.h"

#include <span>
#include <string>
#include <vector>

namespace Client::Physicals {

/// Who fills an area's crowd, in the order they are made: the account's classmates when it has
/// any, else the named students who live in the area, then bots up to the crowd's size.
struct CrowdCast {
    enum class Kind { Classmate, Named, Bot };
    struct Member {
        Kind Kind;
        /// Unique within the area: the classmate's account (or place in the list), the actor's
        /// name, or the bot's name.
        std::string Key;
        /// The classmate's place in the list, for classmates.
        size_t Place = 0;
        Stories::ActorNames Actor = Stories::ActorNames::Student;
    };

    static constexpr const char* BotDefaultName = "student_bot_";

    /// `namedStudents` are the actors allowed to appear by name; characters of other areas are
    /// skipped and do not count.
    static std::vector<Member> Plan(int crowdSize,
                                    std::span<const CharacterCustomization::AccountAvatar> classmates,
                                    Areas::AreaNames area,
                                    std::span<const Stories::ActorNames> namedStudents);
};

} // namespace Client::Physicals
