#pragma once

#include "activities/ActivityAnswers.h"
#include "activities/ActivityHost.h"

#include "learning/LearningElementResultRegistrar.h"

#include "app/services/Overlay.h"

#include "framework/general/RandomGenerator.h"

#include "engine/core/Event.h"

#include <any>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Client::Physicals {
class Player;
}

namespace Client::Activities {

/// What one run of a game works with, made with its main loop and reached from it (`Run()`)
/// and so from its beats and routines: the edition and the child through the host, where its
/// answers are registered, the overlay, the prompts, a random stream of its own and the events
/// of the run. A restart makes a new loop and so a new run. What a game keeps from one run to
/// the next on purpose is not here but in its ActivityMemory.
class ActivityRun {
public:
    using Registrar = GameWorld::Learning::Core::Services::LearningElementResultRegistrar;

    explicit ActivityRun(Engine::Ref<Registrar> registrar);

    /// The edition and the child in the world.
    ActivityHost& Host() const { return ActivityHost::Get(); }
    /// The child in the world; none where there is none (the classroom, a test).
    Physicals::Player* Child() const { return Host().Child(); }
    /// Where the answers go; none for a run without one (the classroom).
    Registrar* LearningRegistrar() const noexcept { return _registrar.Get(); }
    Client::Overlay& Overlay() const { return Client::Overlay::Get(); }
    ActivityPrompts& Prompts() const { return ActivityPrompts::Get(); }
    /// The run's own random stream: seeded from the run seed when the run is made, so a fixed
    /// seed plays it again and no other user of randomness moves it.
    Tech::General::RandomGenerator& Random() noexcept { return _random; }

    /// Raised for every answer the loop records, once it is recorded (and registered), with what
    /// the run's answers add up to now: what the HUDs show and the encouragement tutorials count.
    Engine::Event<const ActivityAnswer&, const ActivityAnswerCounts&> AnswerRecorded;
    /// Raised once, when the run reaches its end through the loop's Complete.
    Engine::Event<const ActivityEnd&> Ended;

private:
    Engine::Ref<Registrar> _registrar;
    Tech::General::RandomGenerator _random;
};

/// What a game keeps from one run to the next on purpose, in the process (memory match's
/// difficulty, the rhyme played last): one struct a game, made with its defaults at first use
/// and put back to them by a static reset. Nothing else of a run outlives it.
class ActivityMemory {
public:
    template <class TMemory>
    static TMemory& Of() {
        auto& slot = Slots()[std::type_index(typeid(TMemory))];
        if (!slot)
            slot = std::make_shared<TMemory>();
        return *std::static_pointer_cast<TMemory>(slot);
    }
    /// Every game's memory back to its defaults.
    static void ForgetAll();

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Slots();
};

} // namespace Client::Activities
