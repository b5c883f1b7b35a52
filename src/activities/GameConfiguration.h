#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityConfigurations.h"
#include "activities/ActivityMainLoop.h"
#include "activities/ActivityWowMoment.h"
#include "activities/SimpleWordListActivityConfiguration.h"
#include "activities/UITutorial.h"
#include "activities/WordListActivityData.h"

#include "curriculum/objects/CurriculumObjects.h"

#include <concepts>

namespace Client::Activities {

/// What a game is made of, named once in a struct of its own folder:
///
///     struct FishingGame {
///         static constexpr VexelActivityType Type = VexelActivityType::Fishing;
///         static constexpr int32_t MinimumLearningElements = 6;
///         using MainLoop = FishingActivity;               // built from an ActivityBlueprint
///         using Data = FishingActivityData;               // built from the chosen elements
///         using WowMoment = FishingWowSequence;           // optional, built from MainLoop&
///         using Tutorial = FishingTutorial;               // optional, built from MainLoop&
///         using VariationExecutor = FishingActivityVariantExecutor; // optional
///     };
///
/// Also optional: `using Element = ...` (the curriculum item the content is made of, a word by
/// default), `static Engine::Ref<RequirementCollection> Requirements()` (by default the words
/// of a word game, see WordGameRequirements), `static constexpr bool RequiresMicrophone`,
/// `static bool Enabled()` (whether the account may play it now; always by default),
/// `static void RegisterDataMakers()` (how a lesson entry's data source becomes the game's data,
/// registered with the game), `static void RegisterComponents()` (the component kinds of the
/// game's own templates, registered with the game), `using LessonData = ...` (the data a lesson entry makes
/// for the game, by default a word game's word list), `static constexpr std::array
/// AlsoRegisteredUnder` (more types whose entries are a configuration of this game, each a
/// distinct object that still answers the game's own `Type`).
///
/// How its answers count and its run ends, also optional: `static constexpr AnswerRegistration
/// Registration` (which answers reach the learning model; none by default), and either
/// `static constexpr RunEnding Ending` (Scored by default) or `static ActivityEnd End(const
/// MainLoop&)`, what the end sets derived from the loop's records, for a game whose result is
/// made of other numbers.
template <class TGame>
concept GameDescription =
    requires {
        { TGame::Type } -> std::convertible_to<Orvane::Curriculum::Data::VexelActivityType>;
        typename TGame::MainLoop;
        typename TGame::Data;
    } && std::derived_from<typename TGame::MainLoop, ActivityMainLoop> &&
    std::derived_from<typename TGame::Data, ActivityData>;

namespace Detail {
template <class TGame>
struct GameElement {
    using Type = Orvane::Curriculum::Data::Objects::CurriculumWord;
};
template <class TGame>
    requires requires { typename TGame::Element; }
struct GameElement<TGame> {
    using Type = typename TGame::Element;
};
} // namespace Detail

/// The registry's entry of a game, made from its description: no game writes a configuration
/// class of its own. The loop gets the blueprint with the game's own variation executor when
/// the launcher brought none, and the wow moment and the tutorial are made for the loop this
/// entry made, from the loop's own type, so no maker tests what kind of loop it was given.
template <GameDescription TGame>
class GameConfiguration : public Entities::ActivityLauncher::TypedActivityConfiguration<
                              typename Detail::GameElement<TGame>::Type> {
    using Base =
        Entities::ActivityLauncher::TypedActivityConfiguration<typename Detail::GameElement<TGame>::Type>;
    using MainLoop = typename TGame::MainLoop;

public:
    static constexpr Orvane::Curriculum::Data::VexelActivityType ActivityType = TGame::Type;

    /// The rules of the description, which every loop this entry makes plays by.
    static ActivityRules Rules() {
        ActivityRules rules;
        if constexpr (requires { TGame::Registration; })
            rules.Registration = TGame::Registration;
        if constexpr (requires(const MainLoop& loop) {
                          { TGame::End(loop) } -> std::convertible_to<ActivityEnd>;
                      }) {
            rules.End = [](const ActivityMainLoop& loop) {
                return TGame::End(static_cast<const MainLoop&>(loop));
            };
        } else if constexpr (requires { TGame::Ending; }) {
            rules.End = ActivityRules::Of(rules.Registration, TGame::Ending).End;
        }
        return rules;
    }

    Orvane::Curriculum::Data::VexelActivityType Type() const override { return TGame::Type; }
    std::type_index ActivityDataType() const override { return typeid(typename TGame::Data); }
    std::type_index LessonDataType() const override {
        if constexpr (requires { typename TGame::LessonData; })
            return typeid(typename TGame::LessonData);
        else if constexpr (std::derived_from<typename TGame::Data, WordListActivityData>)
            return typeid(WordListActivityData);
        else
            return typeid(typename TGame::Data);
    }
    bool Enabled() const override {
        if constexpr (requires { TGame::Enabled(); })
            return TGame::Enabled();
        else
            return true;
    }
    bool RequiresMicrophone() const override {
        if constexpr (requires { TGame::RequiresMicrophone; })
            return TGame::RequiresMicrophone;
        else
            return false;
    }
    Engine::Ref<Entities::ActivityLauncher::RequirementCollection> GetRequirements() const override {
        if constexpr (requires { TGame::Requirements(); })
            return TGame::Requirements();
        else
            return Entities::ActivityLauncher::WordGameRequirements(TGame::MinimumLearningElements);
    }
    Engine::Ref<ActivityVariationExecutor> CreateActivityVariationExecutor() const override {
        if constexpr (requires { typename TGame::VariationExecutor; })
            return Engine::New<typename TGame::VariationExecutor>();
        else
            return {};
    }
    Engine::Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        auto executor = blueprint.ActivityVariationExecutor ? blueprint.ActivityVariationExecutor
                                                            : CreateActivityVariationExecutor();
        auto loop =
            Engine::New<MainLoop>(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                                                    std::move(executor), blueprint.LearningElementRegistrar));
        loop->SetRules(Rules());
        ActivityMainLoop::Companions companions;
        const Engine::Weak<MainLoop> made(loop.Get());
        if constexpr (requires { typename TGame::WowMoment; })
            companions.WowMoment = [made]() -> Engine::Ref<ActivityWowMoment> {
                auto own = made.Lock();
                return own ? Engine::New<typename TGame::WowMoment>(*own) : Engine::Ref<ActivityWowMoment>();
            };
        if constexpr (requires { typename TGame::Tutorial; })
            companions.Tutorial = [made]() -> Engine::Ref<UITutorial> {
                auto own = made.Lock();
                return own ? Engine::New<typename TGame::Tutorial>(*own) : Engine::Ref<UITutorial>();
            };
        loop->SetCompanions(std::move(companions));
        return loop;
    }
    Engine::Ref<ActivityWowMoment> CreateActivityWowMoment(ActivityMainLoop& mainLoop) const override {
        if (auto own = mainLoop.MakeWowMoment())
            return own;
        return Base::CreateActivityWowMoment(mainLoop);
    }
    Engine::Ref<UITutorial> CreateActivityTutorial(ActivityMainLoop& mainLoop) const override {
        if (auto own = mainLoop.MakeTutorial())
            return own;
        return Base::CreateActivityTutorial(mainLoop);
    }

    /// Data for a fixed curriculum document (a book, a song), for a game whose data is made
    /// from one; the data refuses a document of another kind with NotImplementedError.
    Engine::Ref<ActivityData> CreateActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& curriculumObject)
        const override {
        if constexpr (std::constructible_from<
                          typename TGame::Data,
                          const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>&>)
            return Engine::New<typename TGame::Data>(curriculumObject);
        else
            return Base::CreateActivityData(curriculumObject);
    }
    using Base::CreateActivityData;

protected:
    Engine::Ref<ActivityData>
    CreateTypedActivityData(const typename Base::ElementList& elements) const override {
        // Data that no chosen content makes (an address a lesson gives) is refused as the base
        // refuses it.
        if constexpr (std::constructible_from<typename TGame::Data, const typename Base::ElementList&>)
            return Engine::New<typename TGame::Data>(elements);
        else
            return Base::CreateTypedActivityData(elements);
    }
};

namespace Detail {
template <class TGame>
void RegisterDataMakers() {
    if constexpr (requires { TGame::RegisterDataMakers(); })
        TGame::RegisterDataMakers();
}
template <class TGame>
void RegisterEntries() {
    using Factory = Client::Entities::ActivityLauncher::ActivityConfigurationsFactory;
    Factory::Register<GameConfiguration<TGame>>(TGame::Type);
    if constexpr (requires { TGame::AlsoRegisteredUnder; })
        for (auto type : TGame::AlsoRegisteredUnder)
            Factory::Register<GameConfiguration<TGame>>(type);
}
template <class TGame>
void RegisterComponents() {
    if constexpr (requires { TGame::RegisterComponents(); })
        TGame::RegisterComponents();
}
} // namespace Detail

} // namespace Client::Activities

/// Registers a game with the activity registry: one line in a .cpp of the game's folder,
/// naming the folder and the game's description. The catalogue calls it, in launcher order,
/// for every folder that declares itself a game with wrenfold_game in its CMakeLists.txt.
#define WRENFOLD_GAME(folder, Game)                                                                          \
    namespace Client::Activities::Games {                                                                    \
    void Register_##folder();                                                                                \
    }                                                                                                        \
    void Client::Activities::Games::Register_##folder() {                                                    \
        Client::Activities::Detail::RegisterEntries<Game>();                                                 \
        Client::Activities::Detail::RegisterDataMakers<Game>();                                              \
        Client::Activities::Detail::RegisterComponents<Game>();                                              \
    }
