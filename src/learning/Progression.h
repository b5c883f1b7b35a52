#pragma once

#include "learning/CourseProgression.h"

namespace GameWorld::Quests::Core {

/// Room for the world's quests; the root keeps one so that they share its lifetime.
class QuestManager : public Engine::Object {};

class QuestVariable : public Engine::Object {};

} // namespace GameWorld::Quests::Core

namespace GameWorld::Core {

/// The one root of the learning model: the adaptive learning, the course progression, and
/// the level lock that keeps the first in step with the second. Re-initialised whenever the
/// world loads, so the unlocked levels always follow from the stored points.
class Progression : public Engine::Object {
public:
    using CourseList = GameWorld::Progression::Core::CourseList;

    /// The home edition's entry: a model over the courses and the store, whose Initialise
    /// must have finished, and a course progression over that model.
    static void Initialize(CourseList courses, Engine::Ref<Learning::Core::IAdaptiveLearningDataStore> store,
                           std::shared_ptr<const Learning::Core::CurriculumFilterHashSet> set);
    /// Installs a root over the two, then starts the chain and moves on past mastered levels.
    static void Initialize(Engine::Ref<Learning::Core::IAdaptiveLearning> adaptiveLearning,
                           Engine::Ref<GameWorld::Progression::Core::ICourseProgression> courseProgression);
    /// Throws InvalidOperationError before the first Initialize.
    static Progression& GetInstance();
    static Progression& Instance() { return GetInstance(); }
    static bool IsInitialised() noexcept;
    /// Forgets the root (tests and a full restart).
    static void Reset();

    Progression(Engine::Ref<Learning::Core::IAdaptiveLearning> adaptiveLearning,
                Engine::Ref<GameWorld::Progression::Core::ICourseProgression> courseProgression);

    const Engine::Ref<Learning::Core::IAdaptiveLearning>& AdaptiveLearning() const noexcept {
        return _adaptiveLearning;
    }
    const Engine::Ref<GameWorld::Progression::Core::ICourseProgression>& CourseProgression() const noexcept {
        return _courseProgression;
    }
    const Engine::Ref<Quests::Core::QuestManager>& Quests() const noexcept { return _quests; }

    /// Rebuilds the level lock over the installed root's course progression.
    void CourseProgressionStateChanged();

private:
    Engine::Ref<Learning::Core::IAdaptiveLearning> _adaptiveLearning;
    Engine::Ref<GameWorld::Progression::Core::ICourseProgression> _courseProgression;
    Engine::Ref<Quests::Core::QuestManager> _quests;
    Engine::Subscription _stateChanged;
};

} // namespace GameWorld::Core
