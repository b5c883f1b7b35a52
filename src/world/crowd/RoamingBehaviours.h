#pragma once

#include "world/crowd/StudentBehaviour.h"

#include "framework/scene/Physical.h"

#include <vector>

namespace Client::EditorWorldData {
class RuntimeObject;
class RuntimeObjectTriggerDoorWay;
} // namespace Client::EditorWorldData

namespace Client::Physicals::StudentActivities {

/// Comes in by one door of the area, walks across to another and goes out, again and again.
class StudentTraversal : public StudentBehaviour {
public:
    using Doorway = Engine::Ref<EditorWorldData::RuntimeObjectTriggerDoorWay>;
    using StudentBehaviour::StudentBehaviour;

    /// 5 to 10 s.
    static int GetRandomDelay();
    /// A start and a different destination; false with fewer than two doorways.
    static bool FindDoorways(const std::vector<Doorway>& doorways, Doorway& start, Doorway& destination);

protected:
    Tech::Flow::Routine StartInternal() override;
    Tech::Flow::Routine RunInternal() override;
};

/// A pickable mushroom that sprouts in front of a collecting student.
class Mushroom : public Tech::Vexel::CloneableWrapper<Mushroom, Tech::Vexel::Physical> {
public:
    static constexpr float MushroomScaleMin = 0.9f;
    static constexpr float MushroomScaleMax = 1.1f;
    static constexpr float MushroomGrowTimeMin = 0.6f;
    static constexpr float MushroomGrowTimeMax = 1.8f;

    explicit Mushroom(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Tech::Flow::Routine ShrinkDown();

protected:
    void PostInstantiate() override;
};

/// Wanders among the beds of the hub's mushroom garden, picking the mushrooms that sprout.
class StudentCollectingMushrooms : public StudentBehaviour {
public:
    using StudentBehaviour::StudentBehaviour;
    void Stop() override;
    /// The beds not yet taken as a start, shared by every collector.
    static std::vector<Engine::Ref<EditorWorldData::RuntimeObject>>& AvailableSpots();

protected:
    Tech::Flow::Routine StartInternal() override;
    Tech::Flow::Routine RunInternal() override;

private:
    static std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> MushroomSpots();
    Engine::Ref<Mushroom> _mushroomMaster;
    Engine::Ref<Mushroom> _mushroom;
};

/// A rod for a student sitting by the water; its line tightens when pulled.
class FishingRod : public Tech::Vexel::CloneableWrapper<FishingRod, Tech::Vexel::Physical> {
public:
    explicit FishingRod(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetHandler(Actor& handler) { _handler = Engine::Weak<Actor>(&handler); }
    void Pull();
    void Idle();

private:
    Engine::Weak<Actor> _handler;
};

/// Sits at a fishing spot of the fishing hole with a rod that bites now and then.
class StudentFishing : public StudentBehaviour {
public:
    using StudentBehaviour::StudentBehaviour;
    void Stop() override;

protected:
    Tech::Flow::Routine StartInternal() override;
    Tech::Flow::Routine RunInternal() override;

private:
    Engine::Ref<FishingRod> _rodMaster;
    Engine::Ref<FishingRod> _rod;
};

} // namespace Client::Physicals::StudentActivities
