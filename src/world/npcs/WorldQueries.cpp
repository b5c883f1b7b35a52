/*
 * Keeps one function slot per question in a function-local static, made empty at its first use and
 * returned by reference, so the same call serves to fill the slot and to read it.
 */
#include "world/npcs/WorldQueries.h"

namespace Client::Physicals {

std::function<bool()>& WorldQueries::PromptOpen() {
    static std::function<bool()> query;
    return query;
}

std::function<bool(const NPC&)>& WorldQueries::NpcHasActivity() {
    static std::function<bool(const NPC&)> query;
    return query;
}

std::function<bool(Actor&)>& WorldQueries::CollectRewardNear() {
    static std::function<bool(Actor&)> query;
    return query;
}

std::function<bool()>& WorldQueries::CelebrationRunning() {
    static std::function<bool()> query;
    return query;
}

std::function<bool()>& WorldQueries::InteractiveWorldBusy() {
    static std::function<bool()> query;
    return query;
}

} // namespace Client::Physicals
