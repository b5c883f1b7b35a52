#pragma once

#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalGeneric.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::MushroomCollector {

class MushroomActivity;

/// The timed effect a power-up gives its picker. A collector holds at most one of each class;
/// a second of the same class replaces the first. The ability is a dependant of its duration
/// timer, so it goes, with what it made, when the time is up.
class Ability : public Tech::Flow::Transient {
public:
    Ability() : Transient("ability") {}

    Engine::Ref<Tech::Flow::Timer> Timer;

    virtual float Duration() const { return 1.0f; }
    virtual void Start(Physicals::Actor&) {}
    virtual void Finish(Physicals::Actor&) {}
    /// Told of the ability of its class that it replaces, before that one goes.
    virtual void Replacing(const Ability&) {}

    /// Gives the collector the ability in the race, which holds it: its timer belongs to the race.
    static void Add(MushroomActivity& race, Physicals::Actor& student, Engine::Ref<Ability> ability);
    /// Ends the collector's ability of that class, if any, with its Finish.
    static void Remove(MushroomActivity& race, Physicals::Actor& student, std::type_index kind);
    template <class T>
    static void Remove(MushroomActivity& race, Physicals::Actor& student) {
        Remove(race, student, typeid(T));
    }
    /// Ends every ability of the race with its Finish; the race holds none after.
    static void Clear(MushroomActivity& race);
    /// The abilities the collector holds now in the race.
    static std::vector<Engine::Ref<Ability>> HeldBy(const MushroomActivity& race,
                                                    const Physicals::Actor& student);
    template <class T>
    static Engine::Ref<T> Held(const MushroomActivity& race, const Physicals::Actor& student) {
        for (auto& ability : HeldBy(race, student))
            if (auto typed = Engine::Cast<T>(ability); typed && typeid(*typed.Get()) == typeid(T))
                return typed;
        return {};
    }
    /// What one race's collectors hold, by collector and class.
    using Registry = std::map<const Physicals::Actor*, std::map<std::type_index, Engine::Ref<Ability>>>;

protected:
    /// The race the ability was given in; none before it is given or once the race is gone.
    MushroomActivity* Race() const noexcept { return _race.Get(); }
    /// The other abilities its holder has now.
    std::vector<Engine::Ref<Ability>> HeldAlongside(const Physicals::Actor& student) const;

private:
    Engine::Weak<MushroomActivity> _race;
};

/// A change of speed. Boosts held together combine by the largest factor, never by product,
/// and each starts from the collector's speed before any boost.
class Boost : public Ability {
public:
    virtual float SpeedMultiplier() const { return 1.0f; }
    float UnboostedSpeedMultiplier() const noexcept { return _oldSpeedMultiplier; }
    float GetHighestSpeedMulitiplierOf(const Physicals::Actor& student, bool excludeMe) const;
    void Start(Physicals::Actor& student) override;
    void Finish(Physicals::Actor& student) override;
    void Replacing(const Ability& replaced) override;

private:
    float _oldSpeedMultiplier = 0;
};

/// The boost of a boost mushroom: faster for 30 seconds or until the end of the next round.
class BoostByMushroom : public Boost {
public:
    explicit BoostByMushroom(MushroomActivity& activity);
    float Duration() const override;
    float SpeedMultiplier() const override;
    void Start(Physicals::Actor& student) override;
    void RoundEnded(int32_t round);

private:
    Engine::Weak<MushroomActivity> _activity;
    Engine::Weak<Physicals::Actor> _student;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _particle;
    int32_t _roundToFinish = 0;
    Engine::Subscription _roundEnded;
};

/// Pulls the nearby mushrooms, one at a time, to its holder.
class Magnet : public Ability {
public:
    float Duration() const override;
    void Start(Physicals::Actor& student) override;
    void Finish(Physicals::Actor& student) override;
    void Update();

private:
    Engine::Weak<Physicals::Actor> _student;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _particle;
    Engine::Ref<Tech::Flow::Transient> _mushroomMove;
    Engine::Subscription _tick;
};

/// Ice round every other collector; the child breaks out by tapping.
class FrozenIce : public Ability {
public:
    explicit FrozenIce(MushroomActivity& activity);
    float Duration() const override;
    void Start(Physicals::Actor& student) override;
    void Finish(Physicals::Actor& student) override;
    void OnHit(Tech::Vexel::PhysicalGeneric& ice);
    int32_t HitsRequired() const noexcept { return _hitRequired; }
    int32_t Hits() const noexcept { return _hitCount; }
    const std::vector<Engine::Weak<Physicals::Actor>>& Targets() const noexcept { return _targetStudents; }

private:
    void Activate();
    void DetectTapToBreakTheIce();

    Engine::Weak<MushroomActivity> _activity;
    int32_t _hitRequired = 0;
    int32_t _hitCount = 0;
    std::vector<Engine::Weak<Physicals::Actor>> _targetStudents;
    Engine::Weak<Tech::Vexel::PhysicalGeneric> _playersIce;
    Engine::Subscription _tick;
};

/// A bomb dropped where the bomb mushroom grew: three ticks, then everybody else within reach
/// is thrown up and drops what they carry.
class TimeBomb : public Ability {
public:
    TimeBomb(MushroomActivity& activity, glm::vec3 position);
    float Duration() const override;
    void Start(Physicals::Actor& owner) override;
    void DropBomb(Engine::Weak<Physicals::Actor> owner);
    void Explode(Engine::Weak<Physicals::Actor> owner);
    /// Whether the blast reaches a collector standing there.
    static bool InRange(glm::vec3 bomb, glm::vec3 student);

private:
    Tech::Flow::Routine BuncingOff(Engine::Weak<Physicals::Actor> student);

    Engine::Weak<MushroomActivity> _activity;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _bomb;
    glm::vec3 _bombPosition{0.0f};
    int32_t _count = 3;
};

} // namespace Client::Activities::MushroomCollector
