#pragma once

#include "activities/ActivityConfiguration.h"

#include <functional>
#include <span>
#include <utility>

namespace Client::Entities::ActivityLauncher {

/// Makes the registry's entries. Each game adds itself with one Register line in the activity
/// catalogue; the registry holds them in the order of `Order()`, whatever order they came in,
/// which is the order launchers are placed in.
class ActivityConfigurationsFactory {
public:
    using Maker = std::function<Engine::Ref<ActivityConfiguration>()>;
    using Entries = std::vector<std::pair<VexelActivityType, Engine::Ref<ActivityConfiguration>>>;

    /// Every type the registry has a place for, in the registry's order. The five types without
    /// one (MatchThree, Flashcards, LetterFormation, Jigsaw, FindIt) are never registered.
    static std::span<const VexelActivityType> Order();
    /// Registers a maker under `type`; a second maker for the same type replaces the first.
    /// A type with no place in `Order()` is refused with InvalidArgumentError.
    static void Register(VexelActivityType type, Maker maker);
    template <class TConfiguration>
    static void Register(VexelActivityType type) {
        Register(type, [] { return Engine::Ref<ActivityConfiguration>(Engine::New<TConfiguration>()); });
    }
    static void ClearRegistrations();
    /// One new configuration for each registered type, in the order of `Order()`.
    static Entries Create();
};

/// The registry of every activity type's configuration.
class ActivityConfigurations : public Engine::Object {
public:
    /// Builds a fresh registry from the factory and makes it the current one.
    static void Initialise();
    static bool IsInitialised() noexcept;
    static ActivityConfigurations& GetInstance();
    /// Forgets the registry (tests).
    static void Reset();

    /// Throws InvalidOperationError for a type without an entry.
    const ActivityConfiguration& Get(VexelActivityType type) const;
    Engine::Ref<ActivityConfiguration> TryGet(VexelActivityType type) const;
    bool Contains(VexelActivityType type) const { return static_cast<bool>(TryGet(type)); }
    /// In the order of `ActivityConfigurationsFactory::Order()`.
    const ActivityConfigurationsFactory::Entries& Collection() const noexcept { return _collection; }

private:
    ActivityConfigurationsFactory::Entries _collection;
};

} // namespace Client::Entities::ActivityLauncher
