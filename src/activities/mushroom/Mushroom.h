#pragma once

#include "world/actors/Interactable.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace Client::Activities::MushroomCollector {

class Ability;
class MushroomActivity;

/// The kinds of things a bed sprouts: the ordinary one and the four power-ups.
enum class MushroomKind : int32_t { Generic = 0, Boost = 1, Magnet = 2, Ice = 3, Bomb = 4 };
BOOST_DESCRIBE_ENUM(MushroomKind, Generic, Boost, Magnet, Ice, Bomb)

/// One thing to pick in the race. A bed sprouts them in two rings; whoever interacts with one
/// (the child by a tap, a classmate by reaching it, a magnet by pulling it in) grabs it, its
/// value goes to their count and a power-up gives its ability. Each kind has one master per
/// run, made with the activity's objects; every sprouted one is a clone of it, and the race
/// keeps the live ones.
class Mushroom : public Tech::Vexel::CloneableWrapper<Mushroom, Physicals::Interactable> {
public:
    static constexpr float MushroomHeight = 0.06f;
    static constexpr const char* MushroomReactStateName = "React";
    /// Horizontal reach within which a classmate takes a mushroom without walking.
    static constexpr float BotReach = 0.9f;

    Mushroom(MushroomActivity& activity, MushroomKind kind);
    Mushroom(const Mushroom& other);
    ~Mushroom() override;

    /// Deleted the moment the mushroom is picked, or with it.
    Engine::Ref<Tech::Flow::Transient> Collected;
    bool CanCollect = false;
    /// Set once a magnet pulls it; never pulled again.
    bool IsSucked = false;

    MushroomKind Kind() const noexcept { return _kind; }
    bool IsSpecial() const noexcept { return _kind != MushroomKind::Generic; }
    /// What picking it adds to the collector's count: two for a magnet, one for the others.
    virtual int32_t Value() const { return 1; }
    glm::vec3 SpawnPosition() const noexcept { return _spawnPosition; }

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    float InteractRange() const override;
    bool FaceToInteract() const override { return false; }
    bool InteractionRequiresTapRelease() const override { return true; }
    /// A tap on a classmate standing over a mushroom picks the mushroom.
    int ColliderPriority() const override { return 1; }
    void Interact(Physicals::Actor& actor) override;
    /// When a pick-up's moves start and when it is counted, in ms from the pick-up, from the
    /// lengths of the mushroom's reaction (none without an animator) and the collector's grab:
    /// the reaction ends as the grab is half done, and the count comes then.
    struct PickUpTimes {
        std::optional<int32_t> ReactAt;
        int32_t GrabAt = 0;
        int32_t CountAt = 0;
    };
    static PickUpTimes TimePickUp(std::optional<int32_t> reactMs, int32_t grabMs);

    /// The pick-up: false, and the mushroom left as it is, while the collector is frozen or
    /// held; throws when it was picked already. A power-up gives its ability on a pick-up.
    virtual bool PickedUp(Physicals::Actor& student);
    bool IsBotCloseEnough(const Physicals::Actor& actor) const;
    /// Moves it to the world position linearly; the transient goes when it has arrived.
    Engine::Ref<Tech::Flow::Transient> MoveTo(glm::vec3 position, float seconds);

    /// Makes this run's master of every kind, replacing the previous run's.
    static void Prepare(MushroomActivity& activity);
    /// Where a ring's slot lies round a bed: slot 0 straight along +z from its middle.
    static glm::vec3 GetManagedRandomPos(glm::vec3 bedPosition, double angleStep, int32_t slot,
                                         bool firstRing);
    /// A copy of the race's master of the kind in a ring's slot round a bed, one of the race's
    /// live mushrooms from when it appears.
    static Engine::Ref<Mushroom> Spawn(MushroomActivity& race, MushroomKind kind, glm::vec3 bedPosition,
                                       double angleStep, int32_t slot, bool firstRing);

protected:
    void PostInstantiate() override;
    /// The entrance: pickable at once while it grows in with a sound.
    virtual void Appear();
    virtual void PlayPickupSound(Physicals::Actor& student);
    MushroomActivity* Activity() const { return _activity.Get(); }

    bool _useNormalAppear = true;
    glm::vec3 _spawnPosition{0.0f};

private:
    Tech::Flow::Routine Collect(Engine::Weak<Physicals::Actor> student);

    Engine::Weak<MushroomActivity> _activity;
    MushroomKind _kind;
};

/// The ordinary thing to pick; the celebration's still ones enter without growing in.
class GenericMushroom : public Tech::Vexel::CloneableWrapper<GenericMushroom, Mushroom> {
public:
    explicit GenericMushroom(MushroomActivity& activity)
        : CloneableWrapper(activity, MushroomKind::Generic) {}

protected:
    void Appear() override;
};

/// A power-up whose ability goes to whoever picks it, before the grab.
class PowerUpMushroom : public Mushroom {
public:
    using Mushroom::Mushroom;
    bool PickedUp(Physicals::Actor& student) override;

protected:
    /// The ability this kind gives, for the activity.
    virtual Engine::Ref<Ability> MakeAbility(MushroomActivity& activity) const = 0;
};

/// Faster for a while.
class BoostMushroom : public Tech::Vexel::CloneableWrapper<BoostMushroom, PowerUpMushroom> {
public:
    explicit BoostMushroom(MushroomActivity& activity) : CloneableWrapper(activity, MushroomKind::Boost) {}

protected:
    Engine::Ref<Ability> MakeAbility(MushroomActivity& activity) const override;
    void PlayPickupSound(Physicals::Actor& student) override;
};

/// Everybody else freezes.
class IceMushroom : public Tech::Vexel::CloneableWrapper<IceMushroom, PowerUpMushroom> {
public:
    explicit IceMushroom(MushroomActivity& activity) : CloneableWrapper(activity, MushroomKind::Ice) {}

protected:
    Engine::Ref<Ability> MakeAbility(MushroomActivity& activity) const override;
    void PlayPickupSound(Physicals::Actor& student) override;
};

/// A bomb goes off where it grew.
class BombMushroom : public Tech::Vexel::CloneableWrapper<BombMushroom, PowerUpMushroom> {
public:
    explicit BombMushroom(MushroomActivity& activity) : CloneableWrapper(activity, MushroomKind::Bomb) {}

protected:
    Engine::Ref<Ability> MakeAbility(MushroomActivity& activity) const override;
};

/// Worth two, and pulls the things nearby to its holder.
class MagnetMushroom : public Tech::Vexel::CloneableWrapper<MagnetMushroom, Mushroom> {
public:
    explicit MagnetMushroom(MushroomActivity& activity) : CloneableWrapper(activity, MushroomKind::Magnet) {}
    int32_t Value() const override;
    bool PickedUp(Physicals::Actor& student) override;

protected:
    void PlayPickupSound(Physicals::Actor& student) override;
};

} // namespace Client::Activities::MushroomCollector
