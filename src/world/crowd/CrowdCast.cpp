/*
 * Decides who stands in a crowd without creating anyone: classmates if the list has entries,
 * otherwise named students of the area, then numbered bots for the places left. A crowd size of
 * zero or less gives an empty cast.
 */
#include "world/crowd/CrowdCast.h"

#include <algorithm>
#include <set>

namespace Client::Physicals {

std::vector<CrowdCast::Member>
CrowdCast::Plan(int crowdSize, std::span<const CharacterCustomization::AccountAvatar> classmates,
                Areas::AreaNames area, std::span<const Stories::ActorNames> namedStudents) {
    std::vector<Member> cast;
    std::set<std::string> keys;
    int count = 0;
    if (!classmates.empty()) {
        // For a crowd of three and the keys a, a, b, c, the repeat uses up a place: the cast is a
        // and b, with no c and no bot.
        for (size_t place = 0; place < classmates.size() && count < crowdSize; ++place) {
            auto key = CharacterCustomization::ClassMateData::KeyOf(classmates[place], place);
            // A classmate listed twice counts again but appears once.
            if (keys.insert(key).second)
                cast.push_back({Kind::Classmate, key, place, Stories::ActorNames::Classmate});
            ++count;
        }
    } else {
        for (const auto& [actor, look] : CharacterCustomization::ActorOutfit::ActorOutfitData()) {
            if (count >= crowdSize)
                break;
            if (look->Area != area ||
                std::find(namedStudents.begin(), namedStudents.end(), actor) == namedStudents.end())
                continue;
            auto key = Engine::EnumName(actor);
            if (keys.insert(key).second)
                cast.push_back({Kind::Named, key, 0, actor});
            ++count;
        }
    }
    // Bots are numbered from zero whatever came before: five places with three taken add
    // student_bot_0 and student_bot_1.
    for (int bot = 0; count < crowdSize; ++bot, ++count)
        cast.push_back({Kind::Bot, BotDefaultName + std::to_string(bot), 0, Stories::ActorNames::Student});
    return cast;
}

} // namespace Client::Physicals
