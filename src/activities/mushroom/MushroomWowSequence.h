#pragma once

#include "activities/ActivityWowMoment.h"

#include <map>
#include <vector>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::MushroomCollector {

class MushroomActivity;
class StudentScoreHud;

/// The end of the race: the child between the two classmates, each celebrating under a fountain
/// of as many picked things as they scored, then the classmates run off.
class MushroomWowSequence : public ActivityWowMoment {
public:
    explicit MushroomWowSequence(MushroomActivity& activity);

    /// The count of every row of the score board, by collector.
    static std::map<const Physicals::Actor*, int32_t>
    CollectedCounts(const std::vector<StudentScoreHud>& rows);
    /// The counts the fountains show, by collector.
    const std::map<const Physicals::Actor*, int32_t>& CollectedMushrooms() const noexcept {
        return _collectedMushrooms;
    }

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override;
    Tech::Flow::Routine Cleanup() override;

private:
    Tech::Flow::Routine AnimateItems(std::vector<Engine::Ref<Physicals::Actor>> students);

    Engine::Weak<MushroomActivity> _mushroomActivity;
    /// Keyed by collector, not by name: two classmates may share a name.
    std::map<const Physicals::Actor*, int32_t> _collectedMushrooms;
};

} // namespace Client::Activities::MushroomCollector
