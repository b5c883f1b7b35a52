#pragma once

#include "activities/ActivityWowMoment.h"

namespace Client::Activities::Monster {

class MonsterActivity;

/// The celebration after a run: the child turns to the wow camera, the creatures dance round in
/// a circle while the child cheers (a super cheer for more than three stars), and they calm down.
class MonsterWowMoment : public ActivityWowMoment {
public:
    explicit MonsterWowMoment(MonsterActivity& activity);

    /// More than three stars.
    static bool IsSuperWow(int32_t stars) { return stars > 3; }
    bool PlayedSuperWow() const noexcept { return _superWow; }
    /// The celebration has started.
    bool Began() const noexcept { return _began; }
    Tech::Flow::Routine Cleanup() override;

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override;

private:
    Engine::Weak<MonsterActivity> _monsterActivity;
    bool _superWow = false;
    bool _began = false;
};

} // namespace Client::Activities::Monster
