#pragma once

#include "framework/scene/Physical.h"

#include <vector>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::MushroomCollector {

class MushroomActivity;

/// The big mushroom in the middle of the garden: at the end of a round its draught draws every
/// collector back to the middle, faster and faster, for at most three seconds and half a
/// second more.
class BetweenRoundPullMushroom
    : public Tech::Vexel::CloneableWrapper<BetweenRoundPullMushroom, Tech::Vexel::Physical> {
public:
    explicit BetweenRoundPullMushroom(MushroomActivity& activity);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void Appear();
    void Disappear();
    float GetDistance(const Tech::Vexel::Physical& actor) const;
    Tech::Flow::Routine PullStudents(std::vector<Engine::Ref<Physicals::Actor>> actors);

protected:
    void PostInstantiate() override;

private:
    void PullEveryone(const std::vector<Engine::Ref<Physicals::Actor>>& actors, float& pull);

    Engine::Weak<MushroomActivity> _activity;
};

} // namespace Client::Activities::MushroomCollector
